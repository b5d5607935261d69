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

XBayWindow Scaled(XBayWindow bay, double factor) {
    for (double* length : {&bay.projection, &bay.trapezoidWidth, &bay.frameWidth, &bay.slabThickness})
        *length *= factor;
    return bay;
}

}  // namespace

CBayWindowDlg::CBayWindowDlg(CWnd* parent)
    : CInsertOpeningDlg(IDD_BAY_WINDOW, OpeningKind::BayWindow, L"BayWindow", parent) {
    SetSizes({2400, kLargeWindowWidths}, {1500, kLargeWindowHeights}, {600, kWindowSills});
    m_params.insert(m_params.begin(), {kShape, L"型式"});
    m_params.push_back({kProjection, L"凸出宽"});
    m_params.push_back({kTrapezoidWidth, L"梯形宽"});

    const auto shapeChanged = [this] {
        UpdateData();
        UpdateShapeControls();
    };
    OnSelect(kShape, shapeChanged);
    OnClick({kLeftBoard, kRightBoard}, shapeChanged);
}

void CBayWindowDlg::OnInitDialog() {
    FillNumbers(kProjection, {400, 500, 600, 700, 800, 900, 1000, 1200, 1500});
    FillNumbers(kTrapezoidWidth, {0, 300, 400, 500, 600, 700, 800, 900});
    CInsertOpeningDlg::OnInitDialog();
}

void CBayWindowDlg::DoDataExchange(CDataExchange& dx) {
    DDX_Control(dx, kPreview, m_preview);
    DDX_Check(dx, kLeftBoard, g_bBayLeftBoard);
    DDX_Check(dx, kRightBoard, g_bBayRightBoard);
    if (dx.IsSaving()) {
        g_dBayBoardThick = GetNumber(kBoardThickness);
        m_bay.style = ShapeOfNumber(GetCurSel(kShape) + 1).value_or(m_bay.style);
    } else {
        SetNumber(kBoardThickness, g_dBayBoardThick);
        SetCurSel(kShape, static_cast<int>(m_bay.style) - 1);
    }
    CInsertOpeningDlg::DoDataExchange(dx);
    ExchangeLength(dx, kTrapezoidWidth, m_bay.trapezoidWidth);
    double projection = m_bay.projection;
    ExchangeLength(dx, kProjection, projection);
    if (!dx.IsSaving()) return UpdateShapeControls();
    if (projection <= 0) dx.Fail();
    m_bay.projection = projection;
}

void CBayWindowDlg::UpdateShapeControls() {
    const bool rectangle = m_bay.style == BayShape::Rectangle;
    m_preview.PaintSlide(Format(L"Ormak(%s)", kShapeSlides[static_cast<int>(m_bay.style) - 1]));
    Enable(kTrapezoidWidth, m_bay.style == BayShape::Trapezoid && (!IsReplaceMode() || Applies(kTrapezoidWidth)));
    Enable({kLeftBoard, kRightBoard}, rectangle);
    Enable(kBoardThickness, rectangle && (g_bBayLeftBoard || g_bBayRightBoard));
}

void CBayWindowDlg::WriteBoards(TDbOpening& opening, bool keepInsulation) const {
    const bool rectangle = m_bay.style == BayShape::Rectangle;
    opening.Set(OpeningFlag::LeftBoard, rectangle && g_bBayLeftBoard);
    opening.Set(OpeningFlag::RightBoard, rectangle && g_bBayRightBoard);
    if (opening.GetSideSlab() == SideSlab::None) return;
    opening.boardThickness = g_dBayBoardThick * DocGetUnitFactor();
    if (!keepInsulation) opening.boardInsulation = g_dProWinSlabInsuThick * DocGetUnitFactor();
}

void CBayWindowDlg::WriteKindValues(TDbOpening& opening) {
    opening.bay = Scaled(m_bay, DocGetUnitFactor());
    opening.boardThickness = g_dBayBoardThick * DocGetUnitFactor();
    WriteBoards(opening, false);
}

bool CBayWindowDlg::ReplaceKindValues(TDbOpening& opening) {
    const XBayWindow entered = Scaled(m_bay, DocGetUnitFactor());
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
    m_bay = opening.bay ? Scaled(*opening.bay, 1 / millimetre) : XBayWindow();
    m_bay.style = ShapeOfNumber(static_cast<int>(m_bay.style)).value_or(BayShape::Rectangle);
    g_bBayLeftBoard = opening.Has(OpeningFlag::LeftBoard);
    g_bBayRightBoard = opening.Has(OpeningFlag::RightBoard);
    if (g_bBayLeftBoard || g_bBayRightBoard) g_dBayBoardThick = opening.boardThickness / millimetre;
}

void CBayWindowDlg::LoadKindSettings(const TRegProperty& settings) {
    int shape = 0;
    if (settings.GetValue(L"BayWinStyle", shape) && settings.GetValue(L"Protrude", m_bay.projection) &&
        settings.GetValue(L"Trapezia", m_bay.trapezoidWidth))
        m_bay.style = ShapeOfNumber(shape).value_or(m_bay.style);
}

void CBayWindowDlg::SaveKindSettings(const TRegProperty& settings) {
    settings.SetValue(L"BayWinStyle", static_cast<int>(m_bay.style));
    settings.SetValue(L"Protrude", m_bay.projection);
    settings.SetValue(L"Trapezia", m_bay.trapezoidWidth);
}
