/*
 * Lets the user choose the size of a column and its place in the parallelogram where walls cross,
 * and shows the result in the dialog's preview and over the drawing. Clicks and edited sizes go
 * into the members first, then Refresh writes the members back to the controls and draws from
 * them. BuildOutline turns sizes and choices into four corners, so what is drawn and what a caller
 * gets come from one calculation. Sizes in millimetres are multiplied by DocGetUnitFactor before
 * they meet the frame's lengths.
 */
#include "module/columns/fortify_column_dlg.h"

#include <algorithm>

#include "host/base/number_bound.h"
#include "host/db/surfaces.h"
#include "host/editor/graphics.h"
#include "host/editor/prompts.h"
#include "module/app/coordinates.h"
#include "module/columns/column_values.h"
#include "package/services/config.h"

namespace {

constexpr int kStandardSizes[] = {180, 200, 240, 250, 300, 360, 370};  // millimetres
constexpr double kSlack = 0.001;

std::vector<CString> SizesUpTo(double room) {
    std::vector<CString> sizes;
    for (const int size : kStandardSizes)
        if (size - room / DocGetUnitFactor() < kSlack) sizes.push_back(LengthText(size * DocGetUnitFactor()));
    return sizes;
}

// A side of 200 gets a column that fills it; any other side below 240 the smallest size, the rest 240.
CString FirstSize(double room) {
    constexpr double kExactFit = 200;  // millimetres
    constexpr double kSmallest = 180;
    constexpr double kUsual = 240;
    const double unit = DocGetUnitFactor();
    // The test for 200 has to come first, or such a side would fall below 240 and get 180. A side
    // of 210 gives 180 and one of 370 gives 240.
    if (std::abs(room - kExactFit * unit) <= KyvGeLib::_DIST_SNAP) return LengthText(kExactFit * unit);
    return LengthText((room / unit < kUsual - kSlack ? kSmallest : kUsual) * unit);
}

int ColorOfSide(int side) {
    return side + 1;
}

}  // namespace

int FortifyFrame::WallCount() const {
    return static_cast<int>(sideWalls.size() - std::ranges::count(sideWalls, nullptr));
}

// The wall count picks the opening position. One wall leaves A-C midway and sets the column
// against D; two put it in the corner of A and D; three or more centre it against A, midway
// between D and B.
CFortifyColumnDlg::CFortifyColumnDlg(const FortifyFrame& frame, CWnd* parent)
    : ZudCAcUiDialog(IDD_FORTIFY_COLUMN, parent),
      frame_(frame),
      sizeAC_(FirstSize(frame.SizeAC())),
      sizeBD_(FirstSize(frame.SizeBD())),
      choiceAC_(frame.WallCount() >= 2 ? kNear : kNeither),
      choiceDB_(frame.WallCount() >= 3 ? kNeither : kNear),
      centred_(frame.WallCount() >= 3) {
    OnClick({kSideA, kSideC}, [this] { OnSideClicked(choiceDB_); });
    OnClick({kSideD, kSideB}, [this] { OnSideClicked(choiceAC_); });
    OnClick(kCentred, [this] { OnCentreClicked(); });
    OnKillFocus({kSizeAC, kSizeBD}, [this] { TakeSizes(); });
    OnSelect({kSizeAC, kSizeBD}, [this] { TakeSizes(); });
}

void CFortifyColumnDlg::OnInitDialog() {
    ZudCAcUiDialog::OnInitDialog();
    Enable(kCentred, frame_.WallCount() >= 3);
    Enable({kSideA, kSideC}, frame_.WallCount() >= 2);
    ComboBox(kSizeAC).SetItems(SizesUpTo(frame_.SizeAC()));
    ComboBox(kSizeBD).SetItems(SizesUpTo(frame_.SizeBD()));
    Refresh();
}

// The sizes come in through TakeSizes, which checks them.
void CFortifyColumnDlg::DoDataExchange(CDataExchange& dx) {
    DDX_Control(dx, kPreview, preview_);
    // DDX_Radio stores the index of the pressed button within its group, and -1 for none, so the
    // values of Choice are tied to the order of the buttons.
    DDX_Radio(dx, kSideA, choiceAC_);
    DDX_Radio(dx, kSideD, choiceDB_);
    DDX_Check(dx, kCentred, centred_);
    if (dx.IsSaving()) return;
    DDX_Text(dx, kSizeAC, sizeAC_);
    DDX_Text(dx, kSizeBD, sizeBD_);
}

void CFortifyColumnDlg::OnOK() {
    if (TakeSizes()) ZudCAcUiDialog::OnOK();
}

// A centred column lies against one side only.
void CFortifyColumnDlg::OnSideClicked(int& otherChoice) {
    UpdateData();
    if (centred_) otherChoice = kNeither;
    Refresh();
}

void CFortifyColumnDlg::OnCentreClicked() {
    UpdateData();
    // When centring starts, a choice on A-C wins and D-B is dropped. When it ends, a choice left
    // at kNeither becomes kNear, so near and neither turn into near and near.
    if (centred_ && choiceAC_ != kNeither) choiceDB_ = kNeither;
    if (!centred_ && choiceAC_ == kNeither) choiceAC_ = kNear;
    if (!centred_ && choiceDB_ == kNeither) choiceDB_ = kNear;
    Refresh();
}

bool CFortifyColumnDlg::TakeSize(int id, CString& size, double room, const CString& sides) {
    const CString text = GetText(id);
    if (text == size) return true;
    // The first test that applies gives the message. Emptiness is tested before the sign, so that
    // a blank field gets its own message. On a 240 mm side, 240 passes and 241 is refused.
    const CString refusal = IsNumberBeyondBound(text)                              ? CString(kNumberTooLarge)
                            : text.ToDouble() > room + kSlack * DocGetUnitFactor() ? L"柱子不能超出墙体" + sides
                            : text.IsEmpty()                                       ? L"未选定尺寸" + sides
                            : text.ToDouble() <= 0 ? L"尺寸不能为零或负值" + sides
                                                   : CString();
    if (refusal.IsEmpty()) size = text;
    // The field gets the accepted text or the last good size before the alert appears. If the
    // alert makes the field lose the focus again, the text matches the size and no second alert
    // follows.
    SetText(id, size);
    if (refusal.IsEmpty()) return true;
    acedAlert(refusal);
    // The size put back keeps the focus, so that the Enter which left the field does not make the column with it.
    Item(id).SetFocus();
    return false;
}

bool CFortifyColumnDlg::TakeSizes() {
    const bool taken =
        TakeSize(kSizeAC, sizeAC_, frame_.SizeAC(), L"(A-C)") && TakeSize(kSizeBD, sizeBD_, frame_.SizeBD(), L"(B-D)");
    Refresh();
    return taken;
}

TGGePoly2D CFortifyColumnDlg::BuildOutline() const {
    // The part of the free width that is left on the near side. A 240 column in a 370 frame has
    // 130 to spare: near gives 0, far 130, neither 65.
    const auto margin = [](int choice, double spare) {
        return choice == kNear ? 0 : choice == kFar ? spare : spare / 2;
    };
    const auto& corners = frame_.corners;
    // The outline follows the frame's own directions, so in a skew crossing the column is a
    // parallelogram too. Margins count from corner 0, where A and D meet, which is why kNear means
    // those sides.
    const AcGeVector3d towardsB = (corners[1] - corners[0]).normal();
    const AcGeVector3d towardsC = (corners[3] - corners[0]).normal();
    const AcGeVector3d across = towardsB * sizeBD_.ToDouble();
    const AcGeVector3d along = towardsC * sizeAC_.ToDouble();
    const AcGePoint3d first = corners[0] + towardsB * margin(choiceDB_, frame_.SizeBD() - sizeBD_.ToDouble()) +
                              towardsC * margin(choiceAC_, frame_.SizeAC() - sizeAC_.ToDouble());
    return TGGePoly2D({first, first + across, first + across + along, first + along});
}

// A lone wall passes through sides A and C, and is shown in their two colours.
std::vector<std::pair<TGGeCurveSegment, int>> CFortifyColumnDlg::ColoredFaces() const {
    constexpr int kOppositeOfA = 2;
    std::vector<std::pair<TGGeCurveSegment, int>> faces;
    for (int side = 0; side < std::ssize(frame_.sideWalls); ++side) {
        if (!frame_.sideWalls[side]) continue;
        for (const TGGeCurveSegment& face : frame_.sideWalls[side]->GetSideCurve()) {
            const double middle = face.PathDistance(frame_.corners[0].MidPoint(frame_.corners[2]));
            const bool lone = frame_.WallCount() == 1;
            faces.emplace_back(lone ? face.SubCurve(0, middle) : face, ColorOfSide(side));
            if (lone) faces.emplace_back(face.SubCurve(middle, face.GetLength()), ColorOfSide(kOppositeOfA));
        }
    }
    return faces;
}

void CFortifyColumnDlg::Refresh() {
    UpdateData(false);
    UpdatePreview();
    // The redraw wipes the temporary graphics of the previous state, so it has to come before the
    // new ones.
    acedRedraw();
    const TGGePoly2D outline = BuildOutline();
    auto fill = std::make_unique<AcDbSolid>();
    // A solid takes its corners in zigzag order, so the last two of the outline change places; in
    // outline order the fill would be a bow tie.
    fill->corners = {outline[0], outline[1], outline[3], outline[2]};
    fill->setColorIndex(AcCmColor::kForeground);
    DrawTemporary(std::move(fill));
    for (const auto& [face, color] : ColoredFaces())
        DrawTemporaryCurve(face, color);
    acedUpdateDisplay();
}

void CFortifyColumnDlg::UpdatePreview() {
    constexpr double kSurroundings = 130;
    constexpr double kLabelDistance = 60;
    const auto& corners = frame_.corners;
    const AcGePoint3d centre = corners[0].MidPoint(corners[2]);
    // Half the longer side of the frame plus a strip of wall around it: a 240 by 370 mm frame
    // gives 185 + 130 = 315 mm each way from the centre.
    const double reach = std::max(frame_.SizeAC(), frame_.SizeBD()) / 2 + kSurroundings * DocGetUnitFactor();

    preview_.SetMargin(1.05);
    preview_.ShowDrawing([&](DrawSink& sink) {
        sink.Transform(AcGeMatrix3d::rotation(-UcsAngleToWcs(0)));
        sink.SetColor(AcCmColor::kForeground);
        sink.Fill({ToPath(BuildOutline())});
        for (const auto& [face, color] : ColoredFaces()) {
            const auto within = [&](double along) { return std::clamp(along, 0.0, face.GetLength()); };
            sink.SetColor(color);
            sink.Curve(
                face.SubCurve(within(face.PathDistance(centre) - reach), within(face.PathDistance(centre) + reach)));
        }
        for (int side = 0; side < std::ssize(corners); ++side) {
            const AcGePoint3d middle = corners[side].MidPoint(corners[(side + 1) % corners.size()]);
            sink.SetColor(ColorOfSide(side));
            DrawLetter(sink, side, middle + (middle - centre).normal() * (kLabelDistance * DocGetUnitFactor()),
                       reach / 6);
        }
    });
}
