// Changing columns that stand: the editor, and alignment to a wall's face.
#include "module/app/coordinates.h"
#include "module/columns/column_dlg.h"
#include "module/columns/commands.h"
#include "package/entities/walls/wall.h"
#include "package/services/pick_sets.h"
#include "package/services/scoped.h"

namespace {

bool HasSameOutline(const ColumnValues& a, const ColumnValues& b) {
    return a.shape == b.shape && a.width == b.width && a.depth == b.depth && a.rotation == b.rotation &&
           a.irregularOutline.Points() == b.irregularOutline.Points();
}

std::optional<TGGeCurveSegment> PickWallFace() {
    PickedEntity picked;
    if (SelectEntity(L"\n请点取墙边<退出>: ", picked, TRBList::Type(L"KYV_WALL,KYV_CURTAIN_WALL")) != RTNORM)
        return std::nullopt;
    const TAcDbObjectPtr<TDbWall> wall(picked.id);
    const bool left = wall->OffsetGeomCenter().OnWhichSide(UcsToWcs(picked.point)) == kLeftSide;
    return wall->UntrimmedFace(left ? kLeftSide : kRightSide);
}

// False when the user has had enough.
bool AlignToFace(const TGGeCurveSegment& face) {
    const TRBList filter = TRBList::Type(L"KYV_COLUMN");
    TPickEntSet columns;
    if (face.IsLine() && SelectEntities(L"\n选择对齐方式相同的多个柱子<退出>:", columns, filter) != RTNORM)
        return false;
    PickedEntity edge;
    if (SelectEntity(L"\n请点取柱边<退出>: ", edge, filter) != RTNORM) return false;
    columns.Add(edge.id);

    const AcGePoint3d from = TAcDbObjectPtr<TDbColumn>(edge.id)->GetOutline().ClosestPoint(UcsToWcs(edge.point));
    TransformEntities(columns, from.GetMoveMatrix(face.ProjectToMe(from).WithZ(from.z)));
    return true;
}

}  // namespace

int EditColumn(AcDbObjectId id) {
    const TPushAcadVar echo(L"CMDECHO", 0);
    TAcDbObjectPtr<TDbColumn> column(id);
    if (!column) return RTNORM;
    CColumnDlg dialog;
    const double axisAngle = dialog.LoadFromColumn(*column);
    const ColumnValues before = g_columnValues;
    if (dialog.DoModal() != IDOK || !column.upgradeOpen()) return RTNORM;

    // The shown values are rounded, so what the user left alone is not built anew from them.
    const ColumnValues& values = g_columnValues;
    const TGGePoly2D outline = column->GetOutline();
    const double height = column->GetHeight();
    if (!values.FillColumn(*column, values.IsIrregular() ? 0 : axisAngle)) return RTNORM;
    if (HasSameOutline(values, before)) column->SetOutlinePoly(outline);
    if (values.height == before.height) column->SetHeight(height);
    column->transformBy(AcGeMatrix3d::translation((values.Offset() - before.Offset()).Rotated(axisAngle)));
    return RTNORM;
}

// Along a curved wall each column moves its own way, so they are picked one by one.
void AlignColumns() {
    while (const std::optional<TGGeCurveSegment> face = PickWallFace()) {
        do {
            if (!AlignToFace(*face)) return;
        } while (!face->IsLine());
    }
}
