#include "module/columns/column_dlg.h"

#include "host/base/home.h"
#include "module/app/coordinates.h"
#include "module/app/input.h"
#include "module/app/wall_kinds.h"
#include "module/columns/axis_angles.h"
#include "module/openings/insert/style_libraries.h"
#include "package/services/config.h"

namespace {

int g_nColumnMode = kColumnsAtPoints;
CString g_strColumnLibItem;

TGGePoly2D OutlineAboutOrigin(const TDbColumn& column) {
    TGGePoly2D outline = column.GetOutline();
    outline.TransformBy(AcGeMatrix3d::translation(-column.GetLocation().asVector()));
    return outline;
}

void TakeSizes(ColumnValues& values, const TDbColumn& column) {
    values.width = FormatLengthByLuprec(column.GetParameters().x);
    values.depth = FormatLengthByLuprec(column.GetParameters().y);
}

double WithoutDust(double value) {
    return std::abs(value) < KyvGeLib::_DIST_SNAP ? 0 : value;
}

}  // namespace

CColumnDlg::CColumnDlg(CWnd* parent) : CModelessDialog(IDD_COLUMN, parent) {
    g_columnValues.ToDrawingUnits();

    const auto refresh = [this] {
        UpdateData();
        UpdatePreview();
    };
    OnKillFocus({kOffsetX, kOffsetY, kWidth, kDepth, kHeight}, refresh);
    OnSelect({kWidth, kDepth, kHeight, kMaterial}, refresh);
    OnSelect(kShape, [this] { OnShapeChanged(); });
    OnSelect(kRotation, [this] { OnRotationChanged(); });
    OnKillFocus(kRotation, [this] { OnRotationChanged(); });
    OnClick(kLibrary, [this] { PickLibraryColumn(); });
    for (const int mode : {kColumnsAtPoints, kColumnsAlongAxis, kColumnsInWindow, kColumnsReplaced,
                           kColumnsFromPolylines, kColumnShapeFromDrawing})
        OnClick(mode, [this, mode] { SwitchMode(mode); });
}

void CColumnDlg::OnInitDialog() {
    CModelessDialog::OnInitDialog();
    Show({IDOK, IDCANCEL}, !IsModeless());
    Show(kToolbar, IsModeless());
    Enable({kOffsetX, kOffsetY}, IsModeless() || onCrossing_);
    for (const int size : {kWidth, kDepth})
        ComboBox(size).SetItems(InDrawingUnits(ColumnSizeChoices()));
    ComboBox(kHeight).SetItems(InDrawingUnits(HeightChoices()));
    ShowValues();
}

void CColumnDlg::DoDataExchange(CDataExchange& dx) {
    DDX_Control(dx, kPreview, preview_);
    DDX_Index(dx, kShape, g_columnValues.shape);
    DDX_Index(dx, kMaterial, g_columnValues.material);
    DDX_Text(dx, kWidth, g_columnValues.width);
    DDX_Text(dx, kDepth, g_columnValues.depth);
    DDX_Text(dx, kHeight, g_columnValues.height);
    DDX_Text(dx, kOffsetX, g_columnValues.offsetX);
    DDX_Text(dx, kOffsetY, g_columnValues.offsetY);
    DDX_Text(dx, kRotation, g_columnValues.rotation);
}

ColumnValues& CColumnDlg::Values() {
    UpdateData();
    return g_columnValues;
}

void CColumnDlg::ShowValues() {
    shownShape_ = g_columnValues.shape;
    shownRotation_ = g_columnValues.rotation.ToDouble();
    UpdateData(false);
    SetCheck(g_nColumnMode);
    ShowSizeControls();
    UpdatePreview();
}

int CColumnDlg::GetMode() const {
    return g_nColumnMode;
}

void CColumnDlg::SetMode(int mode) {
    g_nColumnMode = mode;
    ShowValues();
}

// Enter ends the prompt of the running mode, and the command goes on with the new one.
void CColumnDlg::SwitchMode(int mode) {
    if (mode == g_nColumnMode) return;
    UpdateData();
    SetMode(mode);
    SendCommandToExecute(L"\n");
}

void CColumnDlg::ShowSizeControls() {
    const int mode = IsModeless() ? g_nColumnMode : kColumnsAtPoints;
    const int code = ColumnShapeAt(g_columnValues.shape).code;
    const bool sized =
        code != TColumnData::kIrregular && mode != kColumnsFromPolylines && mode != kColumnShapeFromDrawing;
    SetText(kWidthLabel, code == TColumnData::kRectangle ? L"横向" : code == TColumnData::kCircle ? L"直径" : L"边长");
    Show({kWidthLabel, kWidth}, sized);
    Show({kDepthLabel, kDepth}, sized && code == TColumnData::kRectangle);
    Show(kPlacingGroup, mode != kColumnsFromPolylines);
    Enable({kShape, kLibrary}, mode != kColumnsFromPolylines);
}

void CColumnDlg::OnShapeChanged() {
    const int before = shownShape_;
    if (Values().IsIrregular() && !PickLibraryColumn()) g_columnValues.shape = before;
    ShowValues();
}

// The offsets turn with the column.
void CColumnDlg::OnRotationChanged() {
    ColumnValues& values = Values();
    const double turn = values.rotation.ToDouble() - shownRotation_;
    if (turn != 0) values.SetOffset(values.Offset().Rotated(ToRadians(turn)));
    ShowValues();
}

bool CColumnDlg::PickLibraryColumn() {
    UpdateData();
    const XPushAutoHide hidden(this);
    const std::unique_ptr<AcDbEntity> picked = PickLibraryEntity(LibraryDir() + L"Column.MBQ", g_strColumnLibItem);
    const TDbColumn* column = TDbColumn::cast(picked.get());
    if (column) {
        picked->transformBy(AcGeMatrix3d::scaling(DocGetUnitFactor()));  // the library is in millimetres
        TakeShapeOf(*column);
    }
    if (picked && !column) MessageBox(L"请选择柱构件!", L"Varnel软件");
    return column;
}

void CColumnDlg::TakeShapeOf(const TDbColumn& column) {
    g_columnValues.shape = ShapeIndexOf(column);
    g_columnValues.material = MaterialIndexOf(column);
    g_columnValues.irregularOutline = OutlineAboutOrigin(column);
    if (!g_columnValues.IsIrregular()) TakeSizes(g_columnValues, column);
    ShowValues();
}

double CColumnDlg::LoadFromColumn(const TDbColumn& column) {
    ColumnValues& values = g_columnValues;
    values.shape = ShapeIndexOf(column);
    values.material = MaterialIndexOf(column);
    values.height = FormatLengthByLuprec(column.GetHeight());

    const std::optional<ColumnOnAxes> onAxes = FindColumnAxisOffset(column);
    onCrossing_ = onAxes.has_value();
    values.offsetX = onAxes ? FormatLengthByLuprec(WithoutDust(onAxes->offset.x)) : L"0";
    values.offsetY = onAxes ? FormatLengthByLuprec(WithoutDust(onAxes->offset.y)) : L"0";
    const double axisAngle = onAxes ? onAxes->angle : UcsAngleToWcs(0);

    values.rotation = L"0";
    if (values.IsIrregular()) {
        values.irregularOutline = OutlineAboutOrigin(column);
        return axisAngle;
    }
    const double rotation = ToDegrees(std::remainder(column.GetRotation() - axisAngle, kTwoPi));
    if (column.GetSectionShape() != TColumnData::kCircle) values.rotation = FormatAngleByAuprec(WithoutDust(rotation));
    TakeSizes(values, column);
    return axisAngle;
}

void CColumnDlg::UpdatePreview() {
    constexpr int kCrossColor = 1;
    TDbColumn column;
    column.setColorIndex(AcCmColor::kForeground);
    column.SetLocation(AcGePoint3d() + g_columnValues.Offset());
    if (!g_columnValues.FillColumn(column)) return preview_.ShowError();
    preview_.ShowDrawing([&](DrawSink& sink) {
        sink.Entity(column);
        if (!IsModeless() && !onCrossing_) return;
        const AcDbExtents box = column.GetOutline().GetExtend();
        sink.SetColor(kCrossColor);
        sink.Line({-box.Width(), 0}, {box.Width(), 0});
        sink.Line({0, -box.Height()}, {0, box.Height()});
    });
}
