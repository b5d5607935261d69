#include "module/openings/insert/bay_window_dlg.h"

#include "module/openings/insert/door_or_win_dlg.h"
#include "module/openings/insert/kind_dlgs.h"

namespace {

// In the order of BayShape and of the shape list.
constexpr std::array kShapeSlides{L"trapezia", L"triangle", L"proarc", L"prorect"};

bool g_bBayLeftBoard = false;
bool g_bBayRightBoard = false;
double g_dBayBoardThick = 100;

std::optional<BayShape> ShapeOfNumber(int number) {
    if (number < 1 || number > std::ssize(kShapeSlides)) return std::nullopt;
    return static_cast<BayShape>(number);
}

}  // namespace

CBayWindowDlg::CBayWindowDlg(CWnd* parent)
    : CInsertOpeningDlg(IDD_BAY_WINDOW, OpeningKind::BayWindow, L"BayWindow", parent) {
    SetSizes({2400, kLargeWindowWidths}, {1500, kLargeWindowHeights}, {600, kWindowSills});
    params_.insert(params_.begin(), {kShape, L"型式"});
    params_.push_back({kProjection, L"凸出宽"});
    params_.push_back({kTrapezoidWidth, L"梯形宽"});

    const auto shapeChanged = [this] {
        UpdateData();
        UpdateShapeControls();
    };
    OnSelect(kShape, shapeChanged);
    OnClick({kLeftBoard, kRightBoard}, shapeChanged);
}

void CBayWindowDlg::OnInitDialog() {
    FillLengths(kProjection, {400, 500, 600, 700, 800, 900, 1000, 1200, 1500});
    FillLengths(kTrapezoidWidth, {0, 300, 400, 500, 600, 700, 800, 900});
    CInsertOpeningDlg::OnInitDialog();
}

void CBayWindowDlg::DoDataExchange(CDataExchange& dx) {
    DDX_Control(dx, kPreview, preview_);
    DDX_Check(dx, kLeftBoard, g_bBayLeftBoard);
    DDX_Check(dx, kRightBoard, g_bBayRightBoard);
    if (dx.IsSaving()) {
        bay_.style = ShapeOfNumber(GetCurSel(kShape) + 1).value_or(bay_.style);
        const CString board = GetText(kBoardThickness);
        if (TakesLength(kBoardThickness, board, ShownLength(g_dBayBoardThick))) {
            // A board of no thickness would be drawn inside out; one that no board uses is let go.
            const double thickness = TypedMillimetres(board);
            if (thickness > 0)
                g_dBayBoardThick = thickness;
            else if (bay_.style == BayShape::Rectangle && (g_bBayLeftBoard || g_bBayRightBoard))
                dx.Fail();
        }
    } else {
        SetText(kBoardThickness, ShownLength(g_dBayBoardThick));
        SetCurSel(kShape, static_cast<int>(bay_.style) - 1);
    }
    CInsertOpeningDlg::DoDataExchange(dx);
    double trapezoidWidth = bay_.trapezoidWidth;
    ExchangeLength(dx, kTrapezoidWidth, trapezoidWidth);
    double projection = bay_.projection;
    ExchangeLength(dx, kProjection, projection);
    if (!dx.IsSaving()) return UpdateShapeControls();
    if (projection <= 0) dx.Fail();
    bay_.projection = projection;
    // A trapezoid narrower than nothing would reach beyond the window; the other shapes do not read it.
    if (trapezoidWidth >= 0)
        bay_.trapezoidWidth = trapezoidWidth;
    else if (bay_.style == BayShape::Trapezoid)
        dx.Fail();
}

void CBayWindowDlg::UpdateShapeControls() {
    const bool rectangle = bay_.style == BayShape::Rectangle;
    preview_.PaintSlide(Format(L"Ormak(%s)", kShapeSlides[static_cast<int>(bay_.style) - 1]));
    Enable(kTrapezoidWidth, bay_.style == BayShape::Trapezoid && (!IsReplaceMode() || Applies(kTrapezoidWidth)));
    Enable({kLeftBoard, kRightBoard}, rectangle);
    Enable(kBoardThickness, rectangle && (g_bBayLeftBoard || g_bBayRightBoard));
}

void CBayWindowDlg::WriteBoards(TDbOpening& opening, bool keepInsulation) const {
    const bool rectangle = bay_.style == BayShape::Rectangle;
    opening.Set(OpeningFlag::LeftBoard, rectangle && g_bBayLeftBoard);
    opening.Set(OpeningFlag::RightBoard, rectangle && g_bBayRightBoard);
    if (opening.GetSideSlab() == SideSlab::None) return;
    opening.boardThickness = g_dBayBoardThick * DocGetUnitFactor();
    if (!keepInsulation) opening.boardInsulation = g_dProWinSlabInsuThick * DocGetUnitFactor();
}

void CBayWindowDlg::WriteKindValues(TDbOpening& opening) {
    opening.bay = bay_.Scaled(DocGetUnitFactor());
    opening.boardThickness = g_dBayBoardThick * DocGetUnitFactor();
    WriteBoards(opening, false);
}

bool CBayWindowDlg::ReplaceKindValues(TDbOpening& opening) {
    const XBayWindow entered = bay_.Scaled(DocGetUnitFactor());
    if (!opening.bay) opening.bay = entered;
    XBayWindow& bay = *opening.bay;
    const bool hadBoards = bay.style == BayShape::Rectangle && opening.GetSideSlab() != SideSlab::None;
    if (Applies(kShape)) bay.style = entered.style;
    if (Applies(kProjection)) bay.projection = entered.projection;
    if (Applies(kTrapezoidWidth)) bay.trapezoidWidth = entered.trapezoidWidth;
    WriteBoards(opening, hadBoards);
    return true;
}

void CBayWindowDlg::ReadKindValues(const TDbOpening& opening) {
    const double millimetre = DwgConfig(opening.database()).UnitFactor();
    bay_ = opening.BayIn(millimetre).Scaled(1 / millimetre);
    bay_.style = ShapeOfNumber(static_cast<int>(bay_.style)).value_or(BayShape::Rectangle);
    g_bBayLeftBoard = opening.Has(OpeningFlag::LeftBoard);
    g_bBayRightBoard = opening.Has(OpeningFlag::RightBoard);
    if (g_bBayLeftBoard || g_bBayRightBoard) g_dBayBoardThick = opening.boardThickness / millimetre;
}

void CBayWindowDlg::LoadKindSettings(const TRegProperty& settings) {
    int shape = 0;
    if (settings.GetValue(L"BayWinStyle", shape) && settings.GetValue(L"Protrude", bay_.projection) &&
        settings.GetValue(L"Trapezia", bay_.trapezoidWidth))
        bay_.style = ShapeOfNumber(shape).value_or(bay_.style);
}

void CBayWindowDlg::SaveKindSettings(const TRegProperty& settings) {
    settings.SetValue(L"BayWinStyle", static_cast<int>(bay_.style));
    settings.SetValue(L"Protrude", bay_.projection);
    settings.SetValue(L"Trapezia", bay_.trapezoidWidth);
}
