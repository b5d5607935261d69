/*
 * Keeps g_localSpray in step with the controls; there is no OK step, and the command reads the
 * values through the getters when it needs them. Mode, colour, pattern and a valid angle are taken
 * at once, while area and scale are checked as their fields lose the focus and fall back to the
 * last accepted value. Changes to the hatch also redraw the preview.
 */
#include "module/fire/local_spray_dlg.h"

#include "host/db/curves.h"
#include "host/editor/prompts.h"
#include "host/ui/message_box.h"
#include "module/app/input.h"
#include "package/library/browser.h"
#include "package/services/config.h"
#include "package/services/pick_sets.h"
#include "package/services/prompting.h"

namespace {

constexpr int kFullTurn = 360;
constexpr double kMillimetersInAMeter = 1000;

// Digits and points; an empty text is no area, which takes the local system away.
bool IsAreaText(const CString& text) {
    for (int i = 0; i < text.GetLength(); ++i)
        if ((text[i] < L'0' || text[i] > L'9') && text[i] != L'.') return false;
    return true;
}

// The area of a closed polyline, or of one that ends where it starts, or of a circle; none for anything else.
std::optional<double> ClosedCurveArea(AcDbObjectId id) {
    if (const TAcDbObjectPtr<AcDbCircle> circle(id); circle) return circle->getArea();
    const TAcDbObjectPtr<AcDbPolyline> polyline(id);
    if (!polyline) return std::nullopt;
    if (!polyline->isClosed() && !polyline->startPoint().isEqualTo(polyline->endPoint())) return std::nullopt;
    return polyline->getArea();
}

}  // namespace

LocalSprayDlg::LocalSprayDlg(CWnd* parent) : CModelessDialog(IDD_LOCAL_SPRAY, parent) {
    OnClick(kAreaOnly, [this] { SetMode(kSprayAreaOnly); });
    OnClick(kMarkRegion, [this] { SetMode(kSprayMarkRegion); });
    OnClick(kDeleteRegion, [this] { SetMode(kSprayDeleteRegion); });
    OnClick(kPickArea, [this] { PickArea(); });
    // Kept so that OnAreaLeft can put the text back when the typed one is refused.
    OnSetFocus(kArea, [this] { shownArea_ = GetText(kArea); });
    OnKillFocus(kArea, [this] { OnAreaLeft(); });
    OnKillFocus(kScale, [this] { OnScaleLeft(); });
    OnKillFocus(kAngle, [this] { hatchFields_.Take(kAngle); });
    OnChange(kAngle, [this] {
        // Half typed, the angle is no number yet: it is checked as it is left.
        if (!IsInitialized() || !NumberFault(GetText(kAngle), NumberRange::Any).IsEmpty()) return;
        g_localSpray.angle = GetText(kAngle).ToDouble();
        UpdatePreview();
    });
    OnSelect(kColor, [this] {
        g_localSpray.color = color_.GetColor();
        UpdatePreview();
    });
    OnClick(kPreview, [this] {
        if (PickHatchPattern(g_localSpray.pattern)) UpdatePreview();
    });
}

// Destroying the window here, and not in the base destructor, lets OnDestroy of this class still
// run while preview_ exists.
LocalSprayDlg::~LocalSprayDlg() {
    DestroyWindow();
}

void LocalSprayDlg::OnDestroy() {
    preview_.clearAll();
}

// The format itself is built first: decimals_ of 2 makes "%.2f", which turns "500" into "500.00".
CString LocalSprayDlg::Reformatted(const CString& area) const {
    return Format(Format(L"%%.%df", decimals_), area.ToDouble());
}

CString LocalSprayDlg::FormatArea(double drawingArea) const {
    // Drawing units in a metre; an area is divided by it twice. With a unit factor of 1, 25000000
    // becomes 25.
    const double meter = kMillimetersInAMeter * DocGetUnitFactor();
    return Reformatted(Format(L"%f", drawingArea / meter / meter));
}

void LocalSprayDlg::OnInitDialog() {
    CModelessDialog::OnInitDialog();
    preview_.SubclassDlgItem(kPreview, this);
    color_.SubclassDlgItem(kColor, this);
    color_.SetColor(g_localSpray.color);
    Item<CSpinButtonCtrl>(kAngleSpin).SetRange(0, kFullTurn);
    SetText(kAngle, FormatAngleByAuprec(g_localSpray.angle));
    // Area() returns the unrounded measurement only while both texts are equal, so they must be
    // reformatted together. A measured 12.364 shown as "12.36" becomes "12.4" in both at one
    // decimal, and Area() still gives 12.364.
    const bool measuredShown = g_localSpray.area == g_localSpray.measuredText;
    g_localSpray.area = Reformatted(g_localSpray.area);
    if (measuredShown) g_localSpray.measuredText = g_localSpray.area;
    shownScale_ = g_localSpray.scale;
    EnableByMode();
    UpdateData(false);
    UpdatePreview();
    hatchFields_.Remember();
}

void LocalSprayDlg::DoDataExchange(CDataExchange& dx) {
    DDX_Text(dx, kArea, g_localSpray.area);
    // The radio index counts from kAreaOnly through its group, so the order of the buttons must
    // match LocalSprayMode.
    DDX_Radio(dx, kAreaOnly, g_localSpray.mode);
    DDX_Text(dx, kScale, g_localSpray.scale);
}

void LocalSprayDlg::EnableByMode() {
    const int mode = g_localSpray.mode;
    Enable({kArea, kPickArea}, mode == kSprayAreaOnly);
    Enable({kScaleLabel, kScale, kAngleLabel, kAngle, kAngleSpin, kColorLabel, kColor, kPreview},
           mode == kSprayMarkRegion);
}

void LocalSprayDlg::SetMode(int mode) {
    g_localSpray.mode = mode;
    SetCheck(kAreaOnly, mode == kSprayAreaOnly);
    SetCheck(kMarkRegion, mode == kSprayMarkRegion);
    SetCheck(kDeleteRegion, mode == kSprayDeleteRegion);
    EnableByMode();
    // Set before the Esc is posted, so that the flag is already there when the prompt returns.
    modeChanged_ = true;
    // Ends the waiting prompt; the command sees the flag and asks again in the new mode.
    KyvExport::PostCommand(L"\x1b");
}

void LocalSprayDlg::PickArea() {
    std::optional<double> area;
    {
        // Hides the dialog for the picks only; the block ends before the fields are refreshed.
        const XPushAutoHide hidden(this);
        for (;;) {
            AcDbObjectId picked;
            const int status = SelectEntity(L"请拾取闭合多段线或圆:", picked, TRBList::Type(L"LWPOLYLINE,CIRCLE"));
            if (status != RTNORM) break;
            // A curve that is not closed is asked for again; any status but RTNORM leaves the loop
            // and the old area stands.
            if ((area = ClosedCurveArea(picked))) break;
        }
    }
    if (area) {
        const double meter = kMillimetersInAMeter * DocGetUnitFactor();
        g_localSpray.area = FormatArea(*area);
        g_localSpray.measured = *area / meter / meter;
        g_localSpray.measuredText = g_localSpray.area;
    }
    UpdateData(false);
    // The pick's own prompt has taken the place of the command's, so that one is written again.
    // Its wording fits because the pick button is enabled only in kSprayAreaOnly.
    acutPrintf(L"\n请选择需设置局部喷淋的防火分区对象<退出>:");
}

void LocalSprayDlg::OnAreaLeft() {
    const CString typed = GetText(kArea);
    if (!IsAreaText(typed)) {
        MessageBox(L"请输入≥0的数值。", {}, MB_OK);
        g_localSpray.area = shownArea_;
    } else if (typed != g_localSpray.area) {
        // An empty text stays empty, where Reformatted would make a zero of it. Text equal to the
        // stored one is left alone, so a measured area keeps its full precision.
        g_localSpray.area = typed.IsEmpty() ? typed : Reformatted(typed);
    }
    UpdateData(false);
}

void LocalSprayDlg::OnScaleLeft() {
    if (!hatchFields_.Take(kScale)) return;
    // A scale that the exchange refuses is replaced by the last good one, which UpdateData(false)
    // then writes back to the field.
    if (!UpdateData()) g_localSpray.scale = shownScale_;
    shownScale_ = g_localSpray.scale;
    UpdateData(false);
    UpdatePreview();
}

void LocalSprayDlg::UpdatePreview() {
    g_localSpray.ShowIn(preview_);
}

void LocalSprayDlg::OnClose() {
    if (!IsModeless()) return CModelessDialog::OnClose();
    // Without the mode-changed flag the command ends at the Esc, and destroys the dialog.
    KyvExport::PostCommand(L"\x1b");
}
