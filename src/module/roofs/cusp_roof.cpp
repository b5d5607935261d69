// TCuspRoof and TCuspRoof2: a pyramid roof dragged from its centre beside its dialog; and its editor.
#include <cmath>
#include <memory>

#include "host/editor/graphics.h"
#include "host/editor/jig.h"
#include "host/editor/prompts.h"
#include "host/ui/message_box.h"
#include "module/app/coordinates.h"
#include "module/app/number_fields.h"
#include "module/roofs/commands.h"
#include "module/roofs/cusp_roof_dlg.h"
#include "package/services/config.h"
#include "package/services/layers.h"

double g_dCuspRoofBaseElev = 0;

namespace {

// Remembered in millimetres while the module is loaded.
struct CuspRoofMemory {
    int sides = 6;
    double eaves;
    double baseElevation;  // TCuspRoof2 only
};
CuspRoofMemory g_cuspRoof{6, 600, 0};
CuspRoofMemory g_cuspRoof2{6, 0, 24000};
constexpr double kOfferedRadius = 10000;
double g_cuspRoofHeight = 3000;

bool IsFilled(const CString& text) {
    return !text.Trimmed().IsEmpty();
}

class CuspRoofJig : public AcEdJig {
public:
    CuspRoofJig(TDbCuspRoof& roof, const AcGePoint3d& center, CCuspRoofDlg& dialog)
        : roof_(roof), center_(center), dialog_(dialog) {}

    DragStatus sampler() override {
        setUserInputControls(kAccept3dCoordinates | kNullResponseAccepted);
        AcGePoint3d point;
        const DragStatus status = acquirePoint(point, center_);
        if (status != kNormal) return status;
        if (point == last_) return kNoChange;
        last_ = point;
        return status;
    }

    bool update() override {
        const double radius = center_.Distance2d(last_);
        roof_.SetRadius(radius);
        roof_.SetRotation((last_.WithZ(0) - center_.WithZ(0)).Angle());
        roof_.SetCenter(center_.WithZ(g_dCuspRoofBaseElev));
        if (dialog_.UpdateData()) roof_.SetEavesLen(dialog_.eaves_);
        roof_.SetElevation(g_dCuspRoofBaseElev);
        dialog_.ShowRadius(radius);
        return true;
    }

    AcDbEntity* entity() const override { return roof_.GetRadius() > KyvGeLib::_DIST_SNAP ? &roof_ : nullptr; }

    // RTNORM with a radius; a second point on the centre asks again.
    int Drag() {
        setDispPrompt(L"获得第二个点:");
        for (;;) {
            const int result = ResultCode(drag());
            if (result != RTNORM || roof_.GetRadius() > KyvGeLib::_DIST_SNAP) return result;
        }
    }

private:
    TDbCuspRoof& roof_;
    AcGePoint3d center_;
    AcGePoint3d last_;
    CCuspRoofDlg& dialog_;
};

void PlaceCuspRoof(CuspRoofMemory& memory, bool ownElevation) {
    const double unit = DocGetUnitFactor();
    auto roof = std::make_unique<TDbCuspRoof>();
    roof->SetRadius(kOfferedRadius * unit);
    roof->SetRotation(0);
    roof->SetHeight(g_cuspRoofHeight * unit);
    roof->SetSideNum(static_cast<unsigned char>(memory.sides));
    roof->SetThickness(120 * unit);
    roof->setLayer(InitLayer(LAY_ROOF));
    if (ownElevation) g_dCuspRoofBaseElev = memory.baseElevation * unit;

    CCuspRoofDlg dialog(roof.get(), memory.sides, kOfferedRadius * unit, g_cuspRoofHeight * unit, memory.eaves * unit,
                        false);
    if (!dialog.Create()) return;
    FocusDrawingView();
    AcGePoint3d center;
    if (acedGetPoint(nullptr, L"\n请输入屋顶中心位置<退出>:", center) != RTNORM) return;
    center = UcsToWcs(center);
    roof->SetCenter(center);
    roof->SetElevation(g_dCuspRoofBaseElev);
    roof->SetEavesLen(dialog.eaves_);
    roof->SetRadius(0);

    CuspRoofJig jig(*roof, center, dialog);
    if (jig.Drag() != RTNORM) return;
    memory.sides = roof->GetSideNum();
    g_cuspRoofHeight = roof->GetHeight() / unit;
    memory.eaves = dialog.eaves_ / unit;
    if (ownElevation) memory.baseElevation = g_dCuspRoofBaseElev / unit;
    AddToMSpace(std::move(roof));
}

double RoundTo2(double value) {
    return Format(L"%.2f", value).ToDouble();
}

}  // namespace

CCuspRoofDlg::CCuspRoofDlg(TDbCuspRoof* roof, int sides, double radius, double height, double eaves, bool editing)
    : CModelessDialog(IDD_CUSP_ROOF),
      sides_(sides),
      radius_(radius),
      height_(height),
      eaves_(eaves),
      roof_(roof),
      editing_(editing) {
    On({kSides, kHeight, kElevation, kRadius, kEaves}, ui::Event::KillFocus, [this](ui::EventArgs& args) {
        if (!closing_ && args.otherId != IDCANCEL) CheckField(args.id);
    });
    // The arrows step the count as typing does, and the roof takes it at once.
    OnSpin(kSidesSpin, [this](int delta) {
        CSpinButtonCtrl arrows = Item<CSpinButtonCtrl>(kSidesSpin);
        arrows.SetPos(arrows.GetPos() + delta);
        CheckField(kSides);
    });
}

void CCuspRoofDlg::OnInitDialog() {
    CModelessDialog::OnInitDialog();
    Item<CSpinButtonCtrl>(kSidesSpin).SetRange(TDbCuspRoof::kFewestSides, TDbCuspRoof::kMostSides);
    if (!editing_) {
        // The drag sets the radius, and the dialog's OK and Cancel have nothing to do.
        Show({IDOK, IDCANCEL}, false);
        Enable(kRadius, false);
    }
}

void CCuspRoofDlg::DoDataExchange(CDataExchange& dx) {
    DDX_Text(dx, kSides, sides_);
    DDX_Text(dx, kHeight, height_);
    DDX_Text(dx, kElevation, g_dCuspRoofBaseElev);
    DDX_Text(dx, kRadius, radius_);
    DDX_Text(dx, kEaves, eaves_);
}

void CCuspRoofDlg::OnOK() {
    // The fields were taken as they were left; one that is being edited is taken now.
    if (!UpdateData()) return;
    EndDialog(IDOK);
}

void CCuspRoofDlg::OnClose() {
    closing_ = true;
    CModelessDialog::OnClose();
}

void CCuspRoofDlg::ShowRadius(double radius) {
    // To two decimals, as the editor shows it: the field is too narrow for every digit of a dragged length.
    radius_ = RoundTo2(radius);
    UpdateData(false);
}

void CCuspRoofDlg::CheckField(int id) {
    const CString text = GetText(id);
    const double value = text.ToDouble();
    // The kind's own rules first; then no field takes what is no number or beyond a kilometre.
    // An empty elevation is 0.
    const CString fault = id == kElevation && !IsFilled(text) ? CString() : NumberFault(text, NumberRange::Any);
    CString refusal;
    switch (id) {
        case kEaves:
            if (value < 0 || !IsFilled(text)) refusal = L"出檐长不正确！";
            break;
        case kSides:
            if (value < TDbCuspRoof::kFewestSides || value > TDbCuspRoof::kMostSides) refusal = L"边数不正确！";
            break;
        case kHeight:
            if (value < KyvGeLib::_DIST_SNAP) refusal = L"高度不正确！";
            break;
        case kRadius:
            if (value < KyvGeLib::_DIST_SNAP) refusal = L"半径不正确！";
            break;
        case kElevation:
            if (fault.IsEmpty() && std::abs(value) < KyvGeLib::_DIST_SNAP) SetText(kElevation, L"0");
            break;
    }
    if (refusal.IsEmpty()) refusal = fault;
    if (!refusal.IsEmpty()) {
        UpdateData(false);
        MessageBox(refusal);
        Item(id).SetFocus();
        return;
    }
    if (!UpdateData() || !roof_) return;
    switch (id) {
        case kEaves:
            return roof_->SetEavesLen(eaves_);
        case kSides:
            return roof_->SetSideNum(static_cast<unsigned char>(sides_));
        case kHeight:
            return roof_->SetHeight(height_);
        case kRadius:
            return roof_->SetRadius(radius_);
        case kElevation:
            return roof_->SetElevation(g_dCuspRoofBaseElev);
    }
}

void CuspRoof() {
    PlaceCuspRoof(g_cuspRoof, false);
}

void CuspRoofAtElevation() {
    PlaceCuspRoof(g_cuspRoof2, true);
}

int EditCuspRoof(AcDbObjectId id) {
    TAcDbObjectPtr<TDbCuspRoof> roof(id, AcDb::kForWrite);
    if (!roof) return RTERROR;
    const TDbCuspRoof before = *roof;
    g_dCuspRoofBaseElev = roof->GetElevation();
    CCuspRoofDlg dialog(roof.get(), roof->GetSideNum(), RoundTo2(roof->GetRadius()), roof->GetHeight(),
                        RoundTo2(roof->GetEavesLen()), true);
    if (dialog.DoModal() != IDOK) {
        roof->SetElevation(before.GetElevation());
        roof->SetRadius(before.GetRadius());
        roof->SetHeight(before.GetHeight());
        roof->SetSideNum(static_cast<unsigned char>(before.GetSideNum()));
        roof->SetEavesLen(before.GetEavesLen());
    } else {
        roof->SetElevation(g_dCuspRoofBaseElev);
    }
    roof.close();
    acedRedraw();
    return RTNORM;
}
