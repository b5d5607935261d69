#include "module/settings/basic_page.h"

#include <algorithm>
#include <array>
#include <tuple>

#include "host/geometry/point.h"
#include "module/app/input.h"
#include "module/app/number_fields.h"
#include "module/rooms/room_options.h"
#include "module/settings/unit_set_dlg.h"
#include "package/services/config.h"
#include "package/services/globals.h"

namespace {

// The label bits of each of kRoomLabelModes.
constexpr std::array<int, kRoomLabelModes.size()> kRoomLabelFlags{kSpaceCodeOnly, 0, kSpaceCodeAndName,
                                                                  kSpaceNoCodeOrName};
constexpr int kRoomLabelBits = kSpaceCodeOnly | kSpaceCodeAndName | kSpaceNoCodeOrName;

CString ShortNumber(double value) {
    return Format(L"%.2lg", value);
}

// An unknown style shows as the first.
int StyleIndex(int code) {
    return code == kOpenCircle  ? BasicSettings::kOutOfCircle
           : code == kOldCircle ? BasicSettings::kOldCircles
                                : BasicSettings::kInCircle;
}

// The picture of a circled-text style by its entry.
CString StyleSlide(int entry) {
    return entry == BasicSettings::kInCircle     ? L"Ormak(INDEXMK02)"
           : entry == BasicSettings::kOldCircles ? L"Ormak(INDEXMK01)"
                                                 : L"Ormak(INDEXMK03)";
}

// A positive number, or nothing.
std::optional<double> Positive(const CString& text) {
    const auto value = text.ParseDouble();
    return value && *value > 0 ? value : std::nullopt;
}

// Ends the exchange at a text that makes no value, with the message and the field's old text back.
void Refuse(CDataExchange& dx, int id, const CString& old, const CString& fault) {
    if (fault.IsEmpty()) return;
    dx.Dialog().SetText(id, old);
    dx.Fail(fault);
}

}  // namespace

int CircleStyleCode(int entry) {
    return entry == BasicSettings::kOutOfCircle ? kOpenCircle : entry;
}

CKyvInitSet1Dlg::CKyvInitSet1Dlg() : CSettingsPage(IDD_BASIC_SETTINGS) {
    LoadFromDrawing();
    loaded_ = snapshot_ = values_;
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
    values_.scale = Format(L"%g", DocGetPScale());
    values_.floorHeight = Format(L"%g", GetCurDwgFloorHeight());
    values_.displayMode =
        g_bShowAll && config.displayMode == kDisplayAuto
            ? BasicSettings::kShowAll
            // The display modes count from 1 in the order of the entries.
            : std::clamp(config.displayMode - 1, int(BasicSettings::k2D), int(BasicSettings::kAutomatic));
    values_.insulation = config.proWinSlabInsu;
    values_.upperCase = config.Has(kConfigUpperCaseLabels);
    values_.stairBreak =
        config.Has(kConfigStairSingleBreak) ? BasicSettings::kSingleBreak : BasicSettings::kDoubleBreak;
    LoadSpaceLabelFlags(config.spaceDisplayFlags);
    values_.precision = config.AreaDecimals();
    values_.units = config.Has(kConfigMeterDrawing)      ? BasicSettings::kMetres
                    : config.Has(kConfigMeterAnnotation) ? BasicSettings::kMetreAnnotation
                                                         : BasicSettings::kMillimetres;
    values_.textToBase = Format(L"%g", config.textToBaseRatio);
    values_.leaderDistance = ShortNumber(config.leaderTextDistance);
    values_.dotDiameter = ShortNumber(config.dotRadius * 2);
    values_.triangleHeight = ShortNumber(config.triangleHeight);
    values_.crossLength = ShortNumber(config.crossLength);
    values_.indexTextRatio = ShortNumber(config.indexTextRatio);
    values_.axisStyle = StyleIndex(config.axisLabelStyle);
    values_.circleStyle = StyleIndex(config.circleTextStyle);
    values_.arcLength = config.oldArcLengthStyle ? BasicSettings::kOldArcLength : BasicSettings::kNewArcLength;
}

int RoomLabelMode(int flags) {
    const auto mode = std::ranges::find(kRoomLabelFlags, flags & kRoomLabelBits);
    return mode == kRoomLabelFlags.end() ? 0 : int(mode - kRoomLabelFlags.begin());
}

int WithRoomLabelMode(int flags, int mode) {
    const int bits = mode >= 0 && mode < int(kRoomLabelFlags.size()) ? kRoomLabelFlags[mode] : kSpaceCodeAndName;
    return (flags & ~kRoomLabelBits) | bits;
}

void CKyvInitSet1Dlg::LoadSpaceLabelFlags(int flags) {
    values_.labelMode = kRoomLabelModes[RoomLabelMode(flags)];
    values_.showArea = flags & kSpaceShowArea;
    values_.showUnit = flags & kSpaceShowUnit;
}

void CKyvInitSet1Dlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // The labels that explain themselves when pointed at stand out.
    constexpr COLORREF kTipBlue = RGB(0, 0, 255);
    for (const int label : {kTextToBaseLabel, kAreaPrecisionLabel})
        Item<CStatic>(label).SetTextColor(kTipBlue);
    Enable(kShowUnit, values_.showArea);
    ShowPreviews();
    EnableIndexTextRatio();
}

void CKyvInitSet1Dlg::Reload() {
    LoadFromDrawing();
    loaded_ = values_;
    if (!IsWindow()) return;
    UpdateData(false);
    Enable(kShowUnit, values_.showArea);
    ShowPreviews();
    EnableIndexTextRatio();
    Modified();
}

void CKyvInitSet1Dlg::ShowPreviews() {
    axisPreview_.PaintSlide(StyleSlide(GetCurSel(kAxisStyle)));
    circlePreview_.PaintSlide(StyleSlide(GetCurSel(kCircleStyle)));
}

void CKyvInitSet1Dlg::EnableIndexTextRatio() {
    Enable(kIndexTextRatio, GetCurSel(kCircleStyle) != BasicSettings::kOldCircles);
}

void CKyvInitSet1Dlg::DoDataExchange(CDataExchange& dx) {
    DDX_Control(dx, kAxisPreview, axisPreview_);
    DDX_Control(dx, kCirclePreview, circlePreview_);
    // Kept as texts, for the apply stores only a changed text; a text that is no number stops the exchange as a
    // number's would, with the old text back, so that 应用 stays for a good value. A scale or floor height of 0 or
    // below is not stored; one beyond a kilometre would leave nothing drawable.
    for (const auto& [id, text, old] : {std::tuple{kScale, &values_.scale, loaded_.scale},
                                        std::tuple{kFloorHeight, &values_.floorHeight, loaded_.floorHeight}}) {
        DDX_Text(dx, id, *text);
        if (!dx.IsSaving()) continue;
        const auto number = text->Trimmed().ParseDouble();
        Refuse(dx, id, old, !number ? CString(L"请输入一个数。") : NumberFault(*text, NumberRange::Any));
    }
    DDX_Index(dx, kDisplayMode, values_.displayMode);
    DDX_Check(dx, kInsulation, values_.insulation);
    DDX_Check(dx, kUpperCase, values_.upperCase);
    DDX_Radio(dx, kDoubleBreak, values_.stairBreak);
    DDX_Text(dx, kLabelMode, values_.labelMode);
    DDX_Check(dx, kShowArea, values_.showArea);
    DDX_Check(dx, kShowUnit, values_.showUnit);
    DDX_Index(dx, kPrecision, values_.precision);
    DDX_Index(dx, kUnits, values_.units);
    // A number, or the exchange stops here with the standard message.
    double textToBase = 0;
    if (!dx.IsSaving()) textToBase = values_.textToBase.ToDouble();
    DDX_Text(dx, kTextToBase, textToBase);
    if (dx.IsSaving()) {
        values_.textToBase = GetText(kTextToBase).Trimmed();
        Refuse(dx, kTextToBase, loaded_.textToBase, NumberFault(values_.textToBase, NumberRange::NotNegative));
    }
    // The sizes of the symbols: a triangle and an index text must have a height; a dot, a cross or a gap may be none.
    for (const auto& [id, text, old, range] :
         {std::tuple{kLeaderDistance, &values_.leaderDistance, loaded_.leaderDistance, NumberRange::NotNegative},
          std::tuple{kDotDiameter, &values_.dotDiameter, loaded_.dotDiameter, NumberRange::NotNegative},
          std::tuple{kTriangleHeight, &values_.triangleHeight, loaded_.triangleHeight, NumberRange::Positive},
          std::tuple{kCrossLength, &values_.crossLength, loaded_.crossLength, NumberRange::NotNegative},
          std::tuple{kIndexTextRatio, &values_.indexTextRatio, loaded_.indexTextRatio, NumberRange::Positive}}) {
        DDX_Text(dx, id, *text);
        // A field that is hidden or greyed out follows from others.
        const CWnd field = Item(id);
        if (dx.IsSaving() && field.IsWindowVisible() && field.IsWindowEnabled())
            Refuse(dx, id, old, NumberFault(*text, range));
    }
    DDX_Index(dx, kAxisStyle, values_.axisStyle);
    DDX_Index(dx, kCircleStyle, values_.circleStyle);
    DDX_Radio(dx, kOldArcLength, values_.arcLength);
}

void CKyvInitSet1Dlg::OnUnitChange() {
    const int old = values_.units;
    values_.units = GetCurSel(kUnits);
    const bool wasMetres = old == BasicSettings::kMetres;
    const bool metres = values_.units == BasicSettings::kMetres;
    // The floor height stays: like every length of the drawing, TUnionScale is what converts it.
    if (wasMetres != metres)
        SetText(kScale, Format(L"%g", ScaleForUnits(GetText(kScale).ToDouble(), wasMetres, metres)));
    Modified();
}

int CKyvInitSet1Dlg::GetSpaceLabelFlags() const {
    const auto mode = std::ranges::find(kRoomLabelModes, values_.labelMode);
    int flags = WithRoomLabelMode(0, int(mode - kRoomLabelModes.begin()));
    if (values_.showArea) flags |= kSpaceShowArea;
    if (values_.showUnit) flags |= kSpaceShowUnit;
    return flags;
}

bool CKyvInitSet1Dlg::ApplySettings() {
    if (IsWindow() && !UpdateData()) return false;
    const BasicSettings& was = loaded_;
    const BasicSettings& now = values_;
    // A change of unit goes into the header too, by which the drawing is scaled when it is inserted into another.
    if (const bool metres = now.units == BasicSettings::kMetres; metres != (was.units == BasicSettings::kMetres))
        DocSetCurMeterUnitDraw(metres);
    if (auto config = GetDwgGlobal(AcDb::kForWrite)) {
        config->Set(kConfigMeterAnnotation, now.units >= BasicSettings::kMetreAnnotation);
        config->Set(kConfigStairSingleBreak, now.stairBreak == BasicSettings::kSingleBreak);
        config->Set(kConfigUpperCaseLabels, now.upperCase);
        config->areaDecimals = now.precision;
        config->proWinSlabInsu = now.insulation;
        if (now.textToBase != was.textToBase) config->textToBaseRatio = now.textToBase.ToDouble();
        config->axisLabelStyle = CircleStyleCode(now.axisStyle);
        config->circleTextStyle = CircleStyleCode(now.circleStyle);
        config->oldArcLengthStyle = now.arcLength == BasicSettings::kOldArcLength;
        // Only a changed text is stored: the page shows these rounded.
        if (now.leaderDistance != was.leaderDistance) config->leaderTextDistance = now.leaderDistance.ToDouble();
        if (now.dotDiameter != was.dotDiameter) config->dotRadius = now.dotDiameter.ToDouble() / 2;
        if (now.triangleHeight != was.triangleHeight) config->triangleHeight = now.triangleHeight.ToDouble();
        if (now.crossLength != was.crossLength) config->crossLength = now.crossLength.ToDouble();
        if (now.indexTextRatio != was.indexTextRatio) config->indexTextRatio = now.indexTextRatio.ToDouble();
    }
    FitToleranceToUnits();
    // The floor height shows with six digits, so it too is stored only when its text changed.
    if (const auto height = Positive(now.floorHeight);
        height && now.floorHeight != was.floorHeight && *height > KyvGeLib::_DIST_SNAP)
        DocSetFloorHeight(*height);
    if (const auto scale = Positive(now.scale); scale && now.scale != was.scale) DocSetPScale(*scale);
    g_bShowAll = now.displayMode == BasicSettings::kShowAll;
    DocSetDisplayMode(g_bShowAll ? kDisplayAuto : now.displayMode + 1);
    ShowAllRoomsWith(GetSpaceLabelFlags());

    // A changed settings record has every object of its drawing drawn anew; only a change of the display mode needs a
    // REGEN, for the views that show 3D.
    if (now.displayMode != snapshot_.displayMode) SendCommandToExecute(L"REGEN\n");
    loaded_ = snapshot_ = values_;
    return true;
}
