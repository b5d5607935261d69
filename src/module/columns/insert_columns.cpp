// TInsColu with its modes that need no dragging, and TPolyColu.
#include "host/editor/view.h"
#include "module/app/coordinates.h"
#include "module/app/wall_snap.h"
#include "module/columns/add_column.h"
#include "module/columns/axis_angles.h"
#include "module/columns/column_dlg.h"
#include "module/columns/commands.h"
#include "module/columns/point_placement.h"
#include "package/services/config.h"
#include "package/services/drawing.h"
#include "package/services/pick_sets.h"
#include "package/services/prompting.h"
#include "package/services/scoped.h"

namespace {

constexpr wchar_t kPolylines[] = L"POLYLINE,LWPOLYLINE";

void InsertColumnsAlongAxis(CColumnDlg& dialog) {
    constexpr double kLeastSine = 0.1;  // axes that meet at a flatter angle make no crossing
    AcDbObjectId id;
    while (SelectEntity(L"\n请选择一轴线<退出>:", id, AxisFilter()) == RTNORM) {
        const ColumnValues& values = dialog.Values();
        TGGeCurveSegment axis = TAcDbObjectPtr<AcDbEntity>(id)->segments().front();
        // A circular axis is taken as the whole circle instead of its first segment, so that
        // crossings all round it count.
        if (const TAcDbObjectPtr<AcDbCircle> circle(id); circle) axis = TGGeCircle(circle->center, circle->radius);
        // The cross product of the tangents is the sine of their angle, so axes 5 degrees apart
        // give 0.087 and get no column, while 6 degrees give 0.105 and do. Curves that merely
        // touch give zero.
        for (const TGGeCurveSegment& other : AxisCurvesIn(axis.GetExtend().Grown(KyvGeLib::_DIST_SNAP)))
            for (const AcGePoint3d& point : axis.Intersection(other))
                if (std::abs(axis.Tangent(point).Cross2d(other.Tangent(point))) >= kLeastSine)
                    AddColumnToDrawing(values.ColumnAt(point, GetCrossingAngle(axis, other, point)));
    }
}

void InsertColumnsInRegion(CColumnDlg& dialog) {
    AcGePoint3d first;
    AcGePoint3d second;
    while (acedGetPoint(nullptr, L"\n第一个角点<退出>:", first) == RTNORM &&
           KyvExport2::GetCornerPoint(first, second) == RTNORM) {
        // This window stays in the UCS and is shrunk slightly, so that crossings on its border do
        // not count.
        const AcDbExtents window = AcDbExtents(first, second).Grown(-KyvGeLib::_DIST_SNAP);
        AcDbExtents inWorld(first, second);
        inWorld.transformBy(CurrentUcs());
        const std::vector<TGGeCurveSegment> axes = AxisCurvesIn(inWorld);
        if (axes.empty()) acutPrintf(L"\n没有选中轴线!");
        const ColumnValues& values = dialog.Values();
        // The world box is larger than the window when the UCS is turned: at 45 degrees a square
        // of 1000 needs a box of 1414. So each crossing is tested again in the UCS.
        for (const auto& [point, angle] : CollectAxisCrossings(axes))
            if (window.Contains2d(WcsToUcs(point))) AddColumnToDrawing(values.ColumnAt(point, angle));
    }
}

void Replace(TDbColumn& column, const ColumnValues& values) {
    const AcDbExtents box = column.GetOutline().GetExtend();
    AcGePoint3d point = box.Center();
    // A 500 by 300 column looks for a crossing within 250 of its centre. If there is one, the
    // column moves there in plan and keeps its height; otherwise the old centre serves.
    if (const auto crossing = NearestAxisCrossing(point, std::max(box.Width(), box.Height()) / 2))
        point = crossing->point.WithZ(point.z);
    double angle = GetAxisAngleAtPoint(point).value_or(0);
    if (std::abs(angle) < KyvGeLib::_DIST_SNAP) angle = UcsAngleToWcs(0);

    const AcGePoint3d before = column.GetLocation();
    column.SetLocation(point + values.Offset().Rotated(angle));
    // The column already has its new location when FillColumn runs, so a failure has to put the
    // old one back, or the column would move without taking the new values.
    if (!values.FillColumn(column, angle)) column.SetLocation(before);
}

void ReplaceColumns(CColumnDlg& dialog) {
    const TPushAcadVar snaps(L"OSMODE", 0);
    acedSSSetFirst({});
    // A mode button pressed in the middle of a selection ends only that selection.
    while (dialog.GetMode() == kColumnsReplaced) {
        TPickEntSet set;
        if (SelectEntities(L"\n选择被替换的柱子:", set, TRBList::Type(L"KYV_COLUMN")) != RTNORM) return;
        for (const AcDbObjectId id : set)
            if (const TAcDbObjectPtr<TDbColumn> column(id, AcDb::kForWrite); column) Replace(*column, dialog.Values());
    }
}

TGGePoly2D ClosedOutlineOf(AcDbObjectId polyline) {
    TGGePoly2D outline = PathOfCurve(polyline);
    outline.SetClosed();
    outline.Compress();
    return outline;
}

struct Tally {
    int made = 0;
    int failed = 0;
};

// A polyline is erased only once its column exists, so a failed one stays in the drawing. Outlines
// with a Length below 2 count as neither made nor failed, so the two numbers can add up to less
// than the selection.
Tally TurnIntoColumns(const TPickEntSet& polylines, const ColumnMaterial& material, double height) {
    Tally tally;
    for (const AcDbObjectId id : polylines) {
        const TGGePoly2D outline = ClosedOutlineOf(id);
        if (outline.Length() < 2) continue;
        const bool made = CreateColumnFromOutline(outline, material, outline.Center(), height);
        if (made) acdbEntDel(id);
        ++(made ? tally.made : tally.failed);
    }
    return tally;
}

void PolylinesToColumns(CColumnDlg& dialog) {
    TPickEntSet polylines;
    if (SelectEntities(L"\n请选择作为柱子的封闭多段线:", polylines, TRBList::Type(kPolylines)) != RTNORM) return;
    const ColumnValues& values = dialog.Values();
    const Tally tally = TurnIntoColumns(polylines, ColumnMaterialAt(values.material), values.Height());
    MessageBox(Format(L"\n所选PLine线转化为柱子:\n成功 %d 个\n失败 %d 个", tally.made, tally.failed), L"Varnel软件");
    // The change of mode makes the loop in InsertColumns go on with dragging. The early return
    // above leaves the mode alone, which ends the command unless another button was pressed
    // meanwhile.
    dialog.SetMode(kColumnsAtPoints);
}

void PickColumnShape(CColumnDlg& dialog) {
    AcDbObjectId id;
    const TRBList filter = TRBList::Type(L"POLYLINE,LWPOLYLINE,KYV_COLUMN");
    if (SelectEntity(L"\n请选择封闭的多段线或柱子 <退出>:", id, filter) != RTNORM) return;
    const int material = dialog.Values().material;
    if (const TAcDbObjectPtr<TDbColumn> column(id); column) {
        dialog.TakeShapeOf(*column);
    } else {
        AcGePoint3d base;
        if (acedGetPoint(nullptr, L"\n请选择基点 <退出>:", base) != RTNORM) return;
        // The model is not added to the drawing. It carries the polyline's outline, the base point
        // as its location and the dialog's material to TakeShapeOf, the same route that a picked
        // column takes.
        TDbColumn model;
        model.SetLocation(UcsToWcs(base));
        model.SetOutlinePoly(ClosedOutlineOf(id));
        model.SetSectionShape(TColumnData::kIrregular);
        SetColumnMaterial(model, ColumnMaterialAt(material));
        dialog.TakeShapeOf(model);
    }
    dialog.SetMode(kColumnsAtPoints);
}

void RunMode(int mode, CColumnDlg& dialog) {
    switch (mode) {
        case kColumnsAtPoints:
            return InsertColumnsAtPoint(dialog);
        case kColumnsAlongAxis:
            return InsertColumnsAlongAxis(dialog);
        case kColumnsInWindow:
            return InsertColumnsInRegion(dialog);
        case kColumnsReplaced:
            return ReplaceColumns(dialog);
        case kColumnsFromPolylines:
            return PolylinesToColumns(dialog);
        case kColumnShapeFromDrawing:
            return PickColumnShape(dialog);
    }
}

std::optional<int> AskMaterial() {
    while (true) {
        int index = 0;
        // AutoCAD applies such settings to the next input call only, so they are set anew on each
        // pass.
        KyvExport::InitGetBegin(RSG_NONEG, L"0 1 2 3 4 5 6");
        const int status =
            acedGetInt(L"\n柱子材料:[钢筋砼(0)/混凝土(1)/砖(2)/耐火砖(3)/石材(4)/毛石(5)/金属(6)]<0>: ", index);
        if (status == RTKWORD) return acedGetInput().ToInt();
        // Enter gives RTNONE and leaves the index at 0, the default shown in the prompt; a cancel
        // gives no material.
        if (status != RTNORM && status != RTNONE) return std::nullopt;
        if (index < std::ssize(ColumnMaterialNames())) return index;
        acutPrintf(L"\n请正确输入!");
    }
}

}  // namespace

// A mode that ends while its own button is still down ends the command.
void InsertColumns() {
    CColumnDlg dialog;
    dialog.Create();
    // Starting from 0 lets the first mode run. After that the loop repeats while the mode at the
    // end of a run differs from the one it began with: pressing the axis button during dragging
    // gives another pass, cancelling gives none.
    for (int mode = 0; mode != dialog.GetMode();) {
        mode = dialog.GetMode();
        RunMode(mode, dialog);
    }
}

void PolylineToColumnCmd() {
    TPickEntSet polylines;
    if (SelectEntities(L"\n请选择封闭的多段线<退出>:", polylines, TRBList::Type(kPolylines)) != RTNORM) return;
    if (const std::optional<int> material = AskMaterial())
        TurnIntoColumns(polylines, ColumnMaterialAt(*material), GetCurDwgFloorHeight());
}
