// TRectRoof and TRectRoof2: rectangular roofs placed by three corners beside their dialog; and their editor.
#include <cmath>
#include <memory>

#include "host/editor/graphics.h"
#include "host/editor/jig.h"
#include "host/editor/prompts.h"
#include "host/ui/message_box.h"
#include "module/app/coordinates.h"
#include "module/app/number_fields.h"
#include "module/roofs/commands.h"
#include "module/roofs/mount_roof_dlg.h"
#include "package/services/config.h"
#include "package/services/layers.h"

namespace {

bool IsFilled(const CString& text) {
    return !text.Trimmed().IsEmpty();
}

// What TRectRoof2 remembers, in millimetres.
struct RectRoof2Memory {
    // Kept free of the drawing's unit: PlaceMountRoofs multiplies each length by the unit factor
    // on entry and divides again on storing. With a factor of 0.001, the 24000 is shown as 24 and
    // goes back as 24000.
    double eaves = 0;
    double baseElevation = 24000;
    double height = 3000;
    double gabletHeight = 1100;
    double gableOverhang = 0;
} g_rectRoof2;

// Drags one roof in two stages. Stage 0 moves second_, which gives the rotation and the length;
// stage 1 moves third_, which gives the width. The roof and the dialog are held by reference, so
// both must outlive the jig.
class CMountRoofJig : public AcEdJig {
public:
    CMountRoofJig(TDbMountRoof& roof, const AcGePoint3d& first, CMountRoofDlg& dialog)
        : roof_(roof), first_(first), second_(first), third_(first), dialog_(dialog) {}

    DragStatus sampler() override {
        setUserInputControls(kAccept3dCoordinates | kNullResponseAccepted);
        AcGePoint3d& point = stage_ == 0 ? second_ : third_;
        AcGePoint3d sampled;
        const DragStatus status = acquirePoint(sampled, stage_ == 0 ? first_ : second_);
        if (status != kNormal) return status;
        // An unmoved cursor reports no change, so the roof is not computed again for the same
        // point.
        if (sampled == point) return kNoChange;
        point = sampled;
        return status;
    }

    bool update() override {
        const MountRoofValues& values = CurrentMountRoofValues();
        // The shared values are read again on every update, so a value changed in the dialog
        // during the drag shows in the roof. The pyramid's slope is held back by the false below,
        // because the new length is set only further down.
        values.ApplyTo(roof_);
        values.ApplyTypeTo(roof_, false);
        if (stage_ == 0) {
            roof_.SetRotation(NormalizeAngle((second_.WithZ(0) - first_.WithZ(0)).Angle()));
            const double length = first_.Distance2d(second_);
            roof_.SetLength(length);
            // A provisional width of half the length gives the roof a shape before the third
            // corner is known: a length of 6000 is drawn 3000 wide.
            roof_.SetWidth(length * 0.5);
            // The pyramid's side slopes meet above the middle of the length, so the slope is the
            // height over half the length: 3000 over 6000 / 2 gives atan(1), 45 degrees. A length
            // of 0 would divide by zero.
            if (values.type == kPyramid && length > 0)
                roof_.SetSlopeAngle2(std::atan(roof_.GetRoofHeight() * 2 / length));
        } else {
            // Only the part of the third corner's distance that is square to the base edge counts.
            // A corner 5000 away at 30 degrees to the edge gives 5000 * 0.5 = 2500. A corner on
            // the edge or on its right gives zero or less, and the roof keeps the width it had.
            const double beta = NormalizeAngle((third_.WithZ(0) - second_.WithZ(0)).Angle() - roof_.GetRotation());
            const double width = second_.Distance2d(third_) * std::sin(beta);
            if (width > KyvGeLib::_DIST_SNAP) roof_.SetWidth(width);
        }
        return true;
    }

    // Nothing is drawn until the base edge is longer than the snap distance, as a roof without
    // length has no shape.
    AcDbEntity* entity() const override { return roof_.GetLength() > KyvGeLib::_DIST_SNAP ? &roof_ : nullptr; }

    int Run() {
        setDispPrompt(L"\n点取主坡墙外皮的右下角点<返回>: ");
        if (const int result = ResultCode(drag()); result != RTNORM) return result;
        stage_ = 1;
        // The second stage starts with the third corner on the second, so the provisional width
        // holds until the cursor moves away.
        third_ = second_;
        setDispPrompt(L"\n点取主坡墙外皮的右上角点<返回>: ");
        return ResultCode(drag());
    }

private:
    TDbMountRoof& roof_;
    int stage_ = 0;
    AcGePoint3d first_, second_, third_;
    CMountRoofDlg& dialog_;
};

// Places roofs in a loop until the first corner is refused. With ownValues the shared values are
// loaded from g_rectRoof2 first, and stored back after each roof placed.
void PlaceMountRoofs(bool ownValues) {
    MountRoofValues& values = CurrentMountRoofValues();
    const double unit = DocGetUnitFactor();
    if (ownValues) {
        // These are the values that the dialog's fields exchange with, so they must be loaded
        // before the dialog is created.
        values.eaves = g_rectRoof2.eaves * unit;
        values.baseElevation = g_rectRoof2.baseElevation * unit;
        values.height = g_rectRoof2.height * unit;
        values.gabletHeight = g_rectRoof2.gabletHeight * unit;
        values.gableOverhang = g_rectRoof2.gableOverhang * unit;
    }
    CMountRoofDlg dialog;
    if (!dialog.Create()) return;
    FocusDrawingView();
    AcGePoint3d first;
    while (acedGetPoint(nullptr, L"\n点取主坡墙外皮的左下角点<退出>:", first) == RTNORM) {
        auto roof = std::make_unique<TDbMountRoof>();
        roof->SetShowSide(false);
        roof->SetLocation(UcsToWcs(first));
        roof->SetThickness(120 * unit);
        roof->setLayer(InitLayer(LAY_ROOF));
        // Takes in what stands in a field that has not lost the focus yet, before the jig reads
        // the shared values.
        if (!ownValues) dialog.UpdateData();
        CMountRoofJig jig(*roof, UcsToWcs(first), dialog);
        // A drag broken off or an invalid roof drops this roof with its pointer and asks for a
        // first corner again. The roof enters the drawing only past this line.
        if (jig.Run() != RTNORM || !roof->IsValid()) continue;
        AddToMSpace(std::move(roof));
        if (ownValues)
            g_rectRoof2 = {values.eaves / unit, values.baseElevation / unit, values.height / unit,
                           values.gabletHeight / unit, values.gableOverhang / unit};
    }
}

}  // namespace

MountRoofValues& CurrentMountRoofValues() {
    // Set when first asked for, in the unit of the drawing current then.
    static MountRoofValues values = [] {
        const double unit = DocGetUnitFactor();
        MountRoofValues first;
        // The lengths not scaled here start at 0, which is the same in every unit, and the side
        // angle is in degrees.
        first.height *= unit;
        first.eaves *= unit;
        first.gabletHeight *= unit;
        return first;
    }();
    return values;
}

// Call it after ApplyTo: the pyramid's slope is computed from the height and the length already in
// the roof.
void MountRoofValues::ApplyTypeTo(TDbMountRoof& roof, bool pyramidSlope) const {
    switch (type) {
        case kHipAndGable:
            roof.SetMountHeight(gabletHeight);
            roof.SetSlopeAngle2(ToRadians(sideAngle));
            break;
        case kHip:
            roof.SetMountHeight(0);
            roof.SetSlopeAngle2(ToRadians(sideAngle));
            break;
        case kGable:
            roof.SetMountHeight(0);
            // A side slope of a right angle stands the end faces upright, which makes the gable.
            // MountRoofTypeOf recognises it by a cosine near 0.
            roof.SetSlopeAngle2(kHalfPi);
            roof.SetMountLen(gableOverhang);
            break;
        case kPyramid:
            roof.SetMountHeight(0);
            if (pyramidSlope && roof.GetLength() > 0)
                roof.SetSlopeAngle2(std::atan(2 * roof.GetRoofHeight() / roof.GetLength()));
            break;
    }
}

void MountRoofValues::ApplyTo(TDbMountRoof& roof) const {
    roof.SetElevation(baseElevation);
    roof.SetRoofHeight(height);
    roof.SetEavesLen(eaves);
}

// Reads the type back from the geometry, the gable first. Without a gablet, the run of the side
// slope decides: a height of 3000 at 45 degrees runs 3000, which is half of a length of 6000 and
// so a pyramid, while a length of 9000 leaves a ridge and makes a hip.
int MountRoofTypeOf(const TDbMountRoof& roof) {
    const double tolerance = KyvGeLib::_DIST_SNAP;
    const double h = roof.GetRoofHeight(), m = roof.GetMountHeight(), a = roof.GetSlopeAngle2();
    if (std::abs(h - m) < tolerance || std::abs(std::cos(a)) < 0.001) return kGable;
    if (m < tolerance) return std::abs(h / std::tan(a) - roof.GetLength() / 2) < tolerance ? kPyramid : kHip;
    return kHipAndGable;
}

CMountRoofDlg::CMountRoofDlg(TDbMountRoof* roof) : CModelessDialog(IDD_MOUNT_ROOF), roof_(roof) {
    OnSelect(kType, [this] {
        // LayOut reads the type from the shared values, so the new choice has to be stored there
        // first.
        UpdateData();
        LayOut();
    });
    On({kElevation, kHeight, kEaves, kSideAngle, kGablet, kOverhang}, ui::Event::KillFocus,
       [this](ui::EventArgs& args) { CheckField(args); });
}

void CMountRoofDlg::OnInitDialog() {
    CModelessDialog::OnInitDialog();
    if (!roof_) Show({IDOK, IDCANCEL}, false);
    LayOut();
}

void CMountRoofDlg::DoDataExchange(CDataExchange& dx) {
    MountRoofValues& values = CurrentMountRoofValues();
    DDX_Index(dx, kType, values.type);
    DDX_Text(dx, kElevation, values.baseElevation);
    DDX_Text(dx, kHeight, values.height);
    DDX_Text(dx, kEaves, values.eaves);
    DDX_Text(dx, kSideAngle, values.sideAngle);
    DDX_Text(dx, kGablet, values.gabletHeight);
    DDX_Text(dx, kOverhang, values.gableOverhang);
}

void CMountRoofDlg::LayOut() {
    const int type = CurrentMountRoofValues().type;
    Show({kGablet, kGabletLabel}, type == kHipAndGable || type == kPyramid);
    Show({kOverhang, kOverhangLabel}, type == kGable);
    Show({kSideAngle, kSideAngleLabel}, type != kPyramid);
    // A gable's side angle stays visible but locked, since ApplyTypeTo gives it a right angle
    // whatever the field says.
    Enable(kSideAngle, type != kGable);
}

void CMountRoofDlg::CheckField(ui::EventArgs& args) {
    // Leaving for 取消 or the close box keeps the values as they were, without a word.
    if (closing_ || args.otherId == IDCANCEL) return;
    const CString text = GetText(args.id);
    const double value = text.ToDouble();
    const double tolerance = KyvGeLib::_DIST_SNAP;
    // The previous values come back, with the reason.
    const auto refuse = [this](const CString& fault) {
        // Writes the stored values back over the fields, which undoes the refused text.
        UpdateData(false);
        MessageBox(fault, L"Varnel软件");
    };
    // Beyond a kilometre, or no number, makes no roof in any field.
    const CString fault = NumberFault(text, NumberRange::Any);
    // An empty field passes here, because what it means depends on the field: 0 for the elevation,
    // a refusal for the others.
    if (IsFilled(text) && !fault.IsEmpty()) return refuse(fault);
    switch (args.id) {
        case kElevation:
            if (!IsFilled(text) || std::abs(value) < tolerance) {
                CurrentMountRoofValues().baseElevation = 0;
                UpdateData(false);
                return;
            }
            break;
        case kEaves:
            if (!IsFilled(text)) return refuse(L"请输入≥0的数值！");
            // Anything below the snap distance, negative numbers included, becomes 0 here and is
            // not refused.
            if (value < tolerance) SetText(kEaves, L"0");
            break;
        default:
            if (!IsFilled(text) || value < tolerance) return refuse(L"请输入>0的数值！");
    }
    UpdateData();
}

void CMountRoofDlg::OnClose() {
    // Set before the base class closes the window, so that a focus change during closing already
    // finds it.
    closing_ = true;
    CModelessDialog::OnClose();
}

void CMountRoofDlg::OnOK() {
    if (!roof_ || !UpdateData()) return;
    const MountRoofValues& values = CurrentMountRoofValues();
    values.ApplyTo(*roof_);
    values.ApplyTypeTo(*roof_);
    // The roof has been changed by now. The dialog stays open for other values, and EditRectRoof
    // puts the old ones back if it is then cancelled.
    if (!roof_->IsValid()) {
        MessageBox(L"屋顶高和侧坡角不合理,无法生成屋顶!", L"Varnel软件");
        return;
    }
    EndDialog(IDOK);
}

void RectRoof() {
    PlaceMountRoofs(false);
}

void RectRoofAtElevation() {
    PlaceMountRoofs(true);
}

int EditRectRoof(AcDbObjectId id) {
    TAcDbObjectPtr<TDbMountRoof> roof(id, AcDb::kForWrite);
    if (!roof) return RTERROR;
    // OnOK writes straight into the open roof, even when it then finds the result invalid, so the
    // old state is copied before the dialog runs.
    const TDbMountRoof before = *roof;
    const double tolerance = KyvGeLib::_DIST_SNAP;
    MountRoofValues& values = CurrentMountRoofValues();
    const double h = roof->GetRoofHeight(), m = roof->GetMountHeight(), a = roof->GetSlopeAngle2();
    values.eaves = roof->GetEavesLen();
    values.height = h;
    // A roof without a gablet offers half its height, 1500 for 3000, so that a change to
    // kHipAndGable starts from a usable value.
    values.gabletHeight = std::abs(m) < tolerance ? h * 0.5 : m;
    // An upright side offers 45 degrees, as a right angle would be no slope for a hip. Other
    // angles are rounded to three decimals, 26.56505 to 26.565.
    values.sideAngle = std::abs(std::cos(a)) < 0.001 ? 45 : Format(L"%.3f", a * 180 / kPi).ToDouble();
    values.baseElevation = roof->GetElevation();
    // The overhang is the roof's own, so that OK does not hand it the last one typed for another roof.
    values.gableOverhang = roof->GetMountLen();
    values.type = MountRoofTypeOf(*roof);
    CMountRoofDlg dialog(roof.get());
    if (dialog.DoModal() != IDOK) {
        // These are the six properties that ApplyTo and ApplyTypeTo write between them; one added
        // there has to be restored here too.
        roof->SetElevation(before.GetElevation());
        roof->SetRoofHeight(before.GetRoofHeight());
        roof->SetMountHeight(before.GetMountHeight());
        roof->SetEavesLen(before.GetEavesLen());
        roof->SetSlopeAngle2(before.GetSlopeAngle2());
        roof->SetMountLen(before.GetMountLen());
    }
    roof.close();
    acedRedraw();
    return RTNORM;
}
