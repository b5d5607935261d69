// What doors, windows, holes, corner windows and band windows share: a label, and the layers of their pieces.
#pragma once

#include "package/entities/openings/glazing.h"
#include "package/entities/openings/label_rules.h"
#include "package/entities/walls/wall_insert.h"

class TDbOpeningBase : public AcDbClass<TDbOpeningBase, TDbWallInsert> {
public:
    void Fields(FieldVisitor& fields) override;
    // An override calls this one, which moves the label.
    void transformBy(const AcGeMatrix3d& matrix) override;

    // Gives the layers, the text style and the line type below their usual values where they are null, making them in
    // its own drawing, or in the current one while it is in none. Call it before a new one is shown or added.
    void InitHardPointerId();

    // What the label rules make of its kind and sizes.
    virtual AutoLabel GetAutoLabel() const = 0;
    // True when the label is one that the rules give: the size label, or the prefix and a running number.
    bool IsAutoLabelRule() const;
    virtual AcGePoint3d GetDefaultLabPos() const = 0;
    // Puts the label at its default place, which it then follows through changes of size and side.
    void UpdateLabelPos() { labelPos.reset(); }
    // Takes the label to the same place on the other side of the wall.
    virtual void MirrorLabel() = 0;

    // None for a door or a hole.
    virtual std::optional<UnfoldedFrame> ExpandFrame() const = 0;
    // Bars in the coordinates of ExpandFrame; none restores the default frame.
    virtual void SetFrameCurves(FrameCurves curves) = 0;

    CString label;
    std::optional<AcGePoint3d> labelPos;  // the middle of a moved label; read it through GetLabelPos
    AcGePoint3d GetLabelPos() const { return labelPos ? *labelPos : GetDefaultLabPos(); }

    // A null layer is the entity's own.
    AcDbObjectId labelLayer;  // also called the dimension layer
    AcDbObjectId frameLayer;  // in 3D, like the next
    AcDbObjectId glassLayer;
    AcDbObjectId textStyle;
    AcDbObjectId dashedLinetype;

protected:
    virtual CString GetDefaultLabelLayer() const;
    double LabelHeight() const;
    // From the edge of what is drawn to the middle of the label.
    double LabelGap() const;
    // Along the direction or against it, whichever reads upright.
    void DrawLabel(DrawSink& sink, double direction, double z) const;
};
