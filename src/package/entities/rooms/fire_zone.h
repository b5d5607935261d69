// A fire compartment, or one piece of it: a room of its own class with the compartment's data, its sprinkler regions
// and a label of its own.
#pragma once

#include "package/entities/rooms/space.h"

// Whether and how a compartment is protected by automatic extinguishing.
enum ExtinguishingSystem : int { kExtinguishingNone = 0, kExtinguishingWhole = 1, kExtinguishingLocal = 2 };

// What a compartment says about itself, and which of it its label shows. Areas are square metres.
class TFireZoneData {
public:
    void Fields(FieldVisitor& fields);

    const CString& GetFireZoneName() const { return number_; }
    void SetFireZoneName(const CString& number) { number_ = number; }
    const CString& GetSubFireZoneName() const { return subNumber_; }
    void SetSubFireZoneName(const CString& number) { subNumber_ = number; }
    bool HasSubFireZoneName() const { return hasSubNumber_; }
    void SetHasSubFireZoneName(bool on) { hasSubNumber_ = on; }
    const CString& GetFireZoneFunction() const { return function_; }
    void SetFireZoneFunction(const CString& function) { function_ = function; }
    // The largest area that the code allows; 0 for none given.
    double GetStandardRange() const { return limit_; }
    void SetStandardRange(double area) { limit_ = area; }
    int GetAutoExtinguishingSys() const { return extinguishing_; }
    void SetAutoExtinguishingSys(int system) { extinguishing_ = system; }
    double GetLocalSprayArea() const { return sprayArea_; }
    void SetLocalSprayArea(double area) { sprayArea_ = area; }
    // Of all pieces with this number, as the last total-area update found it.
    double GetFireZoneSumArea() const { return sumArea_; }
    void SetFireZoneSumArea(double area) { sumArea_ = area; }

    bool IsDimFireZoneName() const { return showNumber_; }
    void SetDimFireZoneName(bool on) { showNumber_ = on; }
    bool IsDimSumArea() const { return showSumArea_; }
    void SetDimSumArea(bool on) { showSumArea_ = on; }
    bool IsDimSubNameAndArea() const { return showSub_; }
    void SetDimSubNameAndArea(bool on) { showSub_ = on; }
    bool IsDimFunction() const { return showFunction_; }
    void SetDimFunction(bool on) { showFunction_ = on; }
    bool IsDimAutoExtinguishingSys() const { return showExtinguishing_; }
    void SetDimAutoExtinguishingSys(bool on) { showExtinguishing_ = on; }
    bool IsDimTextFrame() const { return frame_; }
    void SetDimTextFrame(bool on) { frame_ = on; }
    bool IsDimFireZoneMask() const { return mask_; }
    void SetDimFireZoneMask(bool on) { mask_ = on; }
    bool IsDimFireZoneUint() const { return unit_; }
    void SetDimFireZoneUint(bool on) { unit_ = on; }
    // Of the outline, in millimetres of the building; 0 draws a thin line.
    double GetOutLineWidth() const { return outlineWidth_; }
    void SetOutLineWidth(double width) { outlineWidth_ = width; }
    // Decimals of the areas in the label.
    int GetAreaAccuracy() const { return decimals_; }
    void SetAreaAccuracy(int decimals) { decimals_ = decimals; }

private:
    CString number_;
    CString subNumber_;
    bool hasSubNumber_ = false;
    CString function_;
    double limit_ = 0;
    int extinguishing_ = kExtinguishingNone;
    double sprayArea_ = 0;
    double sumArea_ = 0;
    bool showNumber_ = true;
    bool showSumArea_ = true;
    bool showSub_ = true;
    bool showFunction_ = true;
    bool showExtinguishing_ = true;
    bool frame_ = false;
    bool mask_ = true;
    bool unit_ = true;
    double outlineWidth_ = 300;
    int decimals_ = 2;
};

class TDbFireZone : public AcDbClass<TDbFireZone, TDbSpace>, public TFireZoneData {
public:
    static constexpr const wchar_t* kDxfName = L"KYV_FIREZONE";

    TDbFireZone();
    explicit TDbFireZone(const TFireZoneData& data);

    void Draw(DrawSink& sink) const override;
    void Fields(FieldVisitor& fields) override;
    void transformBy(const AcGeMatrix3d& matrix) override;
    AcDbExtents geomExtents() const override;
    // The region hatches, which a copy takes along.
    AcDbObjectIdArray companions() const override { return GetSprayHatchIds(); }
    void afterDeepCopy(const AcDbIdMapping& copies) override;
    CString GetDefaultLayer() const override;

    TFireZoneData& GetFireZoneData() { return *this; }
    const TFireZoneData& GetFireZoneData() const { return *this; }
    // Of this piece, in square metres, less its holes.
    double GetSubFireZoneArea() const { return GetArea(); }

    // Regions where local sprinklers protect the compartment. Adding one makes the system local and the sprinkler
    // area the regions' sum; removing the last leaves the system local. A region without area is not added.
    const std::vector<TGGePoly2D>& GetLocalSprays() const { return sprays_; }
    bool AddLocalSpray(const TGGePoly2D& region);
    void RemoveLocalSpray(int index);
    // The region that holds the point, in the world.
    std::optional<int> ptInLocalSpray(const AcGePoint3d& point) const;
    // The hole that holds the point, in the world.
    std::optional<int> ptInHole(const AcGePoint3d& point) const;
    // The hatches that show the regions, which follow the compartment when it is moved, turned, scaled, copied or
    // erased.
    AcDbObjectIdArray GetSprayHatchIds() const;
    void LinkSprayHatch(AcDbObjectId hatch);
    // How the compartment was transformed in the drawing since the last call, for its hatches to follow.
    std::optional<AcGeMatrix3d> TakeMove() const { return std::exchange(move_.matrix, std::nullopt); }

    double GetTextHeight() const { return textHeight_; }
    void SetTextHeight(double height) { textHeight_ = height; }

    // The lines of the label, as it shows them.
    std::vector<CString> LabelLines() const;

private:
    double SprayRegionsArea() const;
    void DrawZoneHatch(DrawSink& sink) const;
    void DrawZoneOutline(DrawSink& sink) const;
    void DrawZoneLabel(DrawSink& sink) const;

    // Not copied: a copy or an undone state has not been moved.
    struct PendingMove {
        PendingMove() = default;
        PendingMove(const PendingMove&) {}
        PendingMove& operator=(const PendingMove&) { return *this; }
        std::optional<AcGeMatrix3d> matrix;
    };

    std::vector<TGGePoly2D> sprays_;
    AcDbObjectIdArray sprayHatches_;
    double textHeight_;
    mutable PendingMove move_;
};

// The hole of a room or compartment that holds a world point.
std::optional<int> HoleAtPoint(const TDbSpace& space, const AcGePoint3d& point);
