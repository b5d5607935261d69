#include "module/settings/basic_page.h"

#include <array>

#include "host/geometry/point.h"
#include "module/app/input.h"
#include "module/rooms/room_options.h"
#include "package/services/config.h"
#include "package/services/globals.h"

namespace {

constexpr int kLabelModeBits = kSpaceCodeOnly | kSpaceCodeAndName | kSpaceNoCodeOrName;
constexpr int kOutOfCircle = 2;   // the index of 标注可出圈, kept as kOpenCircle
constexpr int kShowAllIndex = 3;  // 显示全部: automatic, with both forms of every object

CString ShortNumber(double value) {
    return Format(L"%.2lg", value);
}

int StyleIndex(int code) {
    return code == kOpenCircle ? kOutOfCircle : code == kOldCircle ? 1 : 0;
}

// The picture of a circled-text style by its index.
CString StyleSlide(int index) {
    return index == 0 ? L"Ormak(INDEXMK02)" : index == 1 ? L"Ormak(INDEXMK01)" : L"Ormak(INDEXMK03)";
}

int StyleCode(int index) {
    return index == kOutOfCircle ? kOpenCircle : index;
}

// A positive number, or nothing.
std::optional<double> Positive(const CString& text) {
    const auto value = text.ParseDouble();
    return value && *value > 0 ? value : std::nullopt;
}

}  // namespace

CKyvInitSet1Dlg::CKyvInitSet1Dlg() : CDialog(IDD_BASIC_SETTINGS) {
    LoadFromDrawing();
    m_loaded = m_snapshot = m_values;
    OnClick({kDoubleBreak, kSingleBreak, kUpperCase, kOldArcLength, kNewArcLength, kInsulation, kShowUnit},
            [this] { Modified(); });
    OnClick(kShowArea, [this] {
        Enable(kShowUnit, IsChecked(kShowArea));
        Modified();
    });
    OnSelect({kScale, kFloorHeight, kPrecision, kLabelMode, kDisplayMode}, [this] { Modified(); });
    OnSelect({kAxisStyle, kCircleStyle}, [this] {
        ShowPreviews();
        EnableIndexTextRatio();
        Modified();
    });
    OnChange({kScale, kFloorHeight, kTextToBase, kTriangleHeight, kDotDiameter, kLeaderDistance, kCrossLength,
              kIndexTextRatio},
             [this] { Modified(); });
    OnSelect(kUnits, [this] { OnUnitChange(); });
}

void CKyvInitSet1Dlg::LoadFromDrawing() {
    const TDbConfig& config = DwgConfig();
    m_values.scale = Format(L"%g", DocGetPScale());
    m_values.floorHeight = Format(L"%g", GetCurDwgFloorHeight());
    m_values.displayMode =
        g_bShowAll && config.displayMode == kDisplayAuto ? kShowAllIndex : std::clamp(config.displayMode - 1, 0, 2);
    m_values.insulation = config.proWinSlabInsu;
    m_values.upperCase = config.Has(kConfigUpperCaseLabels);
    m_values.stairBreak = config.Has(kConfigStairSingleBreak) ? 1 : 0;
    LoadSpaceLabelFlags(config.spaceDisplayFlags);
    m_values.precision = config.AreaDecimals();
    m_values.units = config.Has(kConfigMeterDrawing) ? 2 : config.Has(kConfigMeterAnnotation) ? 1 : 0;
    m_values.textToBase = Format(L"%g", config.textToBaseRatio);
    m_values.leaderDistance = ShortNumber(config.leaderTextDistance);
    m_values.dotDiameter = ShortNumber(config.dotRadius * 2);
    m_values.triangleHeight = ShortNumber(config.triangleHeight);
    m_values.crossLength = ShortNumber(config.crossLength);
    m_values.indexTextRatio = ShortNumber(config.indexTextRatio);
    m_values.axisStyle = StyleIndex(config.axisLabelStyle);
    m_values.circleStyle = StyleIndex(config.circleTextStyle);
    m_values.arcLength = config.oldArcLengthStyle ? 0 : 1;
}

void CKyvInitSet1Dlg::LoadSpaceLabelFlags(int flags) {
    switch (flags & kLabelModeBits) {
        case 0:
            m_values.labelMode = L"仅显示名称";
            break;
        case kSpaceCodeAndName:
            m_values.labelMode = L"显示编号和名称";
            break;
        case kSpaceNoCodeOrName:
            m_values.labelMode = L"不显示编号和名称";
            break;
        default:
            m_values.labelMode = L"仅显示编号";
            break;
    }
    m_values.showArea = flags & kSpaceShowArea;
    m_values.showUnit = flags & kSpaceShowUnit;
}

void CKyvInitSet1Dlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // The labels that explain themselves when pointed at stand out.
    constexpr COLORREF kTipBlue = RGB(0, 0, 255);
    for (const int label : {kTextToBaseLabel, kAreaPrecisionLabel})
        Item<CStatic>(label).SetTextColor(kTipBlue);
    Enable(kShowUnit, m_values.showArea);
    ShowPreviews();
    EnableIndexTextRatio();
}

void CKyvInitSet1Dlg::Reload() {
    LoadFromDrawing();
    m_loaded = m_values;
    if (!IsWindow()) return;
    UpdateData(false);
    Enable(kShowUnit, m_values.showArea);
    ShowPreviews();
    EnableIndexTextRatio();
    Modified();
}

void CKyvInitSet1Dlg::ShowPreviews() {
    m_axisPreview.PaintSlide(StyleSlide(GetCurSel(kAxisStyle)));
    m_circlePreview.PaintSlide(StyleSlide(GetCurSel(kCircleStyle)));
}

void CKyvInitSet1Dlg::EnableIndexTextRatio() {
    Enable(kIndexTextRatio, GetCurSel(kCircleStyle) != kOldCircle);
}

void CKyvInitSet1Dlg::DoDataExchange(CDataExchange& dx) {
    DDX_Control(dx, kAxisPreview, m_axisPreview);
    DDX_Control(dx, kCirclePreview, m_circlePreview);
    DDX_Text(dx, kScale, m_values.scale);
    DDX_Text(dx, kFloorHeight, m_values.floorHeight);
    DDX_Index(dx, kDisplayMode, m_values.displayMode);
    DDX_Check(dx, kInsulation, m_values.insulation);
    DDX_Check(dx, kUpperCase, m_values.upperCase);
    DDX_Radio(dx, kDoubleBreak, m_values.stairBreak);
    DDX_Text(dx, kLabelMode, m_values.labelMode);
    DDX_Check(dx, kShowArea, m_values.showArea);
    DDX_Check(dx, kShowUnit, m_values.showUnit);
    DDX_Index(dx, kPrecision, m_values.precision);
    DDX_Index(dx, kUnits, m_values.units);
    // A number, or the exchange stops here with the standard message.
    double textToBase = 0;
    if (!dx.IsSaving()) textToBase = m_values.textToBase.ToDouble();
    DDX_Text(dx, kTextToBase, textToBase);
    if (dx.IsSaving()) m_values.textToBase = GetText(kTextToBase).Trimmed();
    DDX_Text(dx, kLeaderDistance, m_values.leaderDistance);
    DDX_Text(dx, kDotDiameter, m_values.dotDiameter);
    DDX_Text(dx, kTriangleHeight, m_values.triangleHeight);
    DDX_Text(dx, kCrossLength, m_values.crossLength);
    DDX_Text(dx, kIndexTextRatio, m_values.indexTextRatio);
    DDX_Index(dx, kAxisStyle, m_values.axisStyle);
    DDX_Index(dx, kCircleStyle, m_values.circleStyle);
    DDX_Radio(dx, kOldArcLength, m_values.arcLength);
}

void CKyvInitSet1Dlg::OnUnitChange() {
    const int old = m_values.units;
    m_values.units = GetCurSel(kUnits);
    const bool toMetres = old != 2 && m_values.units == 2;
    const bool fromMetres = old == 2 && m_values.units != 2;
    if (toMetres || fromMetres) {
        const double scale = GetText(kScale).ToDouble();
        SetText(kScale, Format(L"%g", toMetres ? scale / 1000 : scale * 1000));
    }
    Modified();
}

int CKyvInitSet1Dlg::GetSpaceLabelFlags() const {
    int flags = m_values.labelMode == L"仅显示名称"         ? 0
                : m_values.labelMode == L"仅显示编号"       ? kSpaceCodeOnly
                : m_values.labelMode == L"不显示编号和名称" ? kSpaceNoCodeOrName
                                                            : kSpaceCodeAndName;
    if (m_values.showArea) flags |= kSpaceShowArea;
    if (m_values.showUnit) flags |= kSpaceShowUnit;
    return flags;
}

bool CKyvInitSet1Dlg::ApplySettings() {
    if (IsWindow() && !UpdateData()) return false;
    const BasicSettings& was = m_loaded;
    const BasicSettings& now = m_values;
    if (auto config = GetDwgGlobal(AcDb::kForWrite)) {
        config->Set(kConfigMeterDrawing, now.units == 2);
        config->Set(kConfigMeterAnnotation, now.units >= 1);
        KyvGeLib::_DIST_SNAP = 0.001 * config->UnitFactor();
        config->Set(kConfigStairSingleBreak, now.stairBreak == 1);
        config->Set(kConfigUpperCaseLabels, now.upperCase);
        config->areaDecimals = now.precision;
        config->proWinSlabInsu = now.insulation;
        if (now.textToBase != was.textToBase) config->textToBaseRatio = now.textToBase.ToDouble();
        config->axisLabelStyle = StyleCode(now.axisStyle);
        config->circleTextStyle = StyleCode(now.circleStyle);
        config->oldArcLengthStyle = now.arcLength == 0;
        // Only a changed text is stored: the page shows these rounded.
        if (now.leaderDistance != was.leaderDistance) config->leaderTextDistance = now.leaderDistance.ToDouble();
        if (now.dotDiameter != was.dotDiameter) config->dotRadius = now.dotDiameter.ToDouble() / 2;
        if (now.triangleHeight != was.triangleHeight) config->triangleHeight = now.triangleHeight.ToDouble();
        if (now.crossLength != was.crossLength) config->crossLength = now.crossLength.ToDouble();
        if (now.indexTextRatio != was.indexTextRatio) config->indexTextRatio = now.indexTextRatio.ToDouble();
    }
    // The floor height shows with six digits, so it too is stored only when its text changed.
    if (const auto height = Positive(now.floorHeight);
        height && now.floorHeight != was.floorHeight && *height > KyvGeLib::_DIST_SNAP)
        DocSetFloorHeight(*height);
    if (const auto scale = Positive(now.scale); scale && now.scale != was.scale) DocSetPScale(*scale);
    g_bShowAll = now.displayMode == kShowAllIndex;
    DocSetDisplayMode(g_bShowAll ? kDisplayAuto : now.displayMode + 1);
    ShowAllRoomsWith(GetSpaceLabelFlags());

    // A changed settings record has every object of its drawing drawn anew; only a change of the display mode needs a
    // REGEN, for the views that show 3D.
    if (now.displayMode != m_snapshot.displayMode) SendCommandToExecute(L"REGEN\n");
    m_loaded = m_snapshot = m_values;
    return true;
}
