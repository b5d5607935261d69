// An evacuation path: the walk from a point of a room or walkway to its exit, drawn as a wide polyline with an arrow at
// the exit and its length in metres beside it. A path longer than its code limit is drawn red and names the limit.
#pragma once

#include "package/entities/entity_base.h"

class TDbEvacuationPath : public AcDbClass<TDbEvacuationPath, TDbEntity> {
public:
    static constexpr const wchar_t* kDxfName = L"KYV_EVACUATION_PATH";

    void Draw(DrawSink& sink) const override;
    void Fields(FieldVisitor& fields) override;
    void transformBy(const AcGeMatrix3d& matrix) override;
    // The vertices, then the label.
    std::vector<AcGePoint3d> getGripPoints() const override;
    // A vertex reshapes the path; the label's grip places the label by hand.
    bool moveGripPointsAt(const std::vector<int>& indices, const AcGeVector3d& offset) override;
    AcDbExtents geomExtents() const override;
    bool IsValid() const override { return path_.Length() >= 2; }
    CString GetDefaultLayer() const override;
    TGGePoly2D GetPathPoly() const override { return path_; }

    // Open, with its bulges ignored: vertex 0 is the exit end, the last vertex where the walk starts.
    TGGePoly2D GetPoly2D() const { return path_; }
    void SetPoly2D(const TGGePoly2D& path);
    // Along the path, in metres.
    double GetLengthInMeters() const;
    // The walking distance that the code allows, in metres; 0 or less for none.
    double GetCodeLimit() const { return codeLimit_; }
    void SetCodeLimit(double meters) { codeLimit_ = meters; }
    bool IsOverLimit() const;
    // In drawing units.
    double GetLineWidth() const { return lineWidth_; }
    void SetLineWidth(double width) { lineWidth_ = width; }
    void SetTextStyle(AcDbObjectId style) { textStyle_ = style; }
    double GetTextHeight() const { return textHeight_; }
    void SetTextHeight(double height) { textHeight_ = height; }

    // Where the label stands. A label that was not placed by hand follows the path.
    AcGePoint3d GetTextLocation() const;
    void SetTextLocation(const AcGePoint3d& point, bool placedByHand);
    bool IsTextPlaced() const { return textPlaced_; }
    void SetTextPlaced(bool placed) { textPlaced_ = placed; }
    // Beside the middle of the path's labelled segment, on its left seen from the lower end to the greater.
    AcGePoint3d GetDefaultTextLocation() const;
    // The distance label.
    bool IsShowText() const { return showText_; }
    void SetShowText(bool on) { showText_ = on; }
    // A marked path is drawn wide with its arrow; an unmarked one as a thin line.
    bool IsPathMarked() const { return pathMark_; }
    void SetPathMarked(bool on) { pathMark_ = on; }
    // "25.30m", and with the limit when it is exceeded.
    CString GetLabelText() const;

private:
    void DrawArrowAndLine(DrawSink& sink) const;

    TGGePoly2D path_;
    double lineWidth_ = 200;
    double codeLimit_ = 0;
    AcDbObjectId textStyle_;
    double textHeight_ = 350;
    AcGePoint3d textPosition_;
    bool textPlaced_ = false;
    bool showText_ = true;
    bool pathMark_ = true;
};

// The segment of an open path of at least two vertices whose middle carries the label: of an odd number of segments
// the middle one; of an even number, the longer of the two that meet at the middle vertex (the later one on a tie).
int LabelledSegment(const TGGePoly2D& path);
