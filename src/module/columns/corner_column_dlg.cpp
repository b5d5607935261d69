/*
 * Lets the user set the length and width of each leg by typing, by choosing or by picking a point,
 * and shows the result both in a preview and on the walls in the drawing. The legs belong to the
 * caller and are changed in place, so Cancel does not restore them. A handler stores the new value
 * in its leg and calls Rebuild, which builds all outlines again and redraws. Building may change a
 * length, so the handlers for widths and picked points write the lengths back to their fields
 * afterwards.
 */
#include "module/columns/corner_column_dlg.h"

#include "host/base/number_bound.h"
#include "host/editor/graphics.h"
#include "module/app/coordinates.h"
#include "module/columns/column_values.h"
#include "package/services/config.h"
#include "package/services/prompting.h"
#include "package/services/scoped.h"

namespace {

constexpr int kWallColor = 3;
constexpr int kLabelColor = 4;
constexpr int kPickingColor = 8;
// Of the wall's width: the band along each face, twice as wide on the wall whose leg is being picked.
constexpr double kBandShare = 0.1;
constexpr double kPickingBandShare = 0.2;

// The leg's outline is drawn twice as thick as the wall's faces, so that it stands out where it
// runs along them.
void HighlightWall(const CornerLeg& leg, double bandShare, int wallColor, int legColor) {
    const double band = leg.wall->GetWidth() * bandShare;
    for (const TGGeCurveSegment& face : leg.wall->GetSideCurve())
        DrawTemporaryCurve(face, wallColor, band);
    for (const TGGeCurveSegment& piece : leg.outline)
        DrawTemporaryCurve(piece, legColor, 2 * band);
}

}  // namespace

CCornColumnDlg::CCornColumnDlg(std::vector<CornerLeg>& legs, CWnd* parent)
    : ZudCAcUiDialog(IDD_CORNER_COLUMN, parent), legs_(legs) {
    // The bound is inclusive because the shared row has a pick button and a width too. Each
    // handler keeps its own copy of the row number.
    for (int row = 0; row <= kSharedRow; ++row) {
        OnClick(kRows[row].pick, [this, row] { PickLegLength(row); });
        OnChange(kRows[row].width, [this, row] { OnWidthChanged(row, false); });
        OnKillFocus(kRows[row].width, [this, row] { OnWidthChanged(row, true); });
        // In the shared row this list chooses a leg and holds no length, so it gets a handler of
        // its own below.
        if (row == kSharedRow) continue;
        OnChange(kRows[row].length, [this, row] { OnLengthChanged(row); });
        OnSelect(kRows[row].length, [this, row] { OnLengthChanged(row); });
    }
    OnSelect(kRows[kSharedRow].length, [this] { OnSelectExtraLeg(); });
    OnClick(kPreview, [this] {
        showsWalls_ = !showsWalls_;
        UpdatePreview();
    });
}

void CCornColumnDlg::DoDataExchange(CDataExchange& dx) {
    DDX_Control(dx, kPreview, preview_);
    DDX_Index(dx, kMaterial, material_);
}

void CCornColumnDlg::OnInitDialog() {
    ZudCAcUiDialog::OnInitDialog();
    for (int row = 0; row < kSharedRow; ++row)
        ShowOfferedLengths(ComboBox(kRows[row].length));
    for (int row = 0; row <= kSharedRow; ++row)
        SetUpRow(row);
    // Letters go on from the rows above: leg 4, the first in this list, is E.
    for (int leg = kSharedRow; leg < std::ssize(legs_); ++leg)
        ComboBox(kRows[kSharedRow].length).AddString(Format(L"长度%c", L'A' + leg));
    SetCurSel(kRows[kSharedRow].length, 0);
    // With four legs or fewer the shared row stands for no leg, and LegOf would read past the end
    // of the list.
    if (std::ssize(legs_) > kSharedRow) OnSelectExtraLeg();
    ShowLengths();
    Rebuild();
}

void CCornColumnDlg::SetUpRow(int row) {
    const LegRow& ids = kRows[row];
    const std::vector<int> all{ids.lengthLabel, ids.length, ids.pick, ids.widthLabel, ids.width};
    // With two legs, the third and fourth rows are greyed and the shared row is hidden.
    if (row >= std::ssize(legs_)) return row == kSharedRow ? Show(all, false) : Enable(all, false);
    if (row != kSharedRow)
        for (const int id : all)
            Item(id).SetTextColor(acedGetRGB(legs_[row].color));
    ShowWidth(row);
}

void CCornColumnDlg::OnLengthChanged(int row) {
    CornerLeg& leg = LegOf(row);
    const CString text = GetText(kRows[row].length);
    const double length = text.ToDouble();
    // The field refuses such a number itself as it is left.
    if (IsNumberBeyondBound(text) || std::abs(length - leg.length) <= KyvGeLib::g_fZero) return;
    // The leg keeps its last length while the refused text stays in the field for correction.
    if (length >= leg.axis.GetLength()) {
        ShowCornerHint(Format(L"墙体的长度为:%.1f\n柱子不能超出墙体!", leg.axis.GetLength()));
        Item(kRows[row].length).SetFocus();
        return;
    }
    // The field is not rewritten here, even if building settles on another length, so typing is
    // not disturbed.
    leg.length = length;
    Rebuild();
}

// Called at every change of the text and once more as the field is left. In a millimetre drawing,
// typing 2500 takes 2, 25 and 250 in turn; 2500 is over the limit, so the message appears and the
// field goes back to 250.
void CCornColumnDlg::OnWidthChanged(int row, bool leaving) {
    constexpr double kWidest = 2000;  // millimetres
    const CString text = GetText(kRows[row].width);
    // ShowWidth sets the flag while it writes, which keeps its own text from coming back here as
    // an entry.
    if (filling_ || IsNumberBeyondBound(text)) return;  // refused by the field as it is left
    const double width = text.ToDouble();
    const bool taken = width > 0 && width <= kWidest * DocGetUnitFactor();
    // A width that is typed key by key may begin as nothing or "0.", as every width below one unit of a metre drawing
    // does: it is refused only when the field is left so. Leaving a width that was taken changes nothing.
    if (!leaving && width <= 0) return;
    // After this, leaving goes on only with a width of zero or less; anything else was dealt with
    // while it was typed.
    if (leaving && (taken || width > 0)) return;
    if (taken) {
        LegOf(row).width = width;
    } else {
        AfxMessageBox(L"输入数据不合理,请重新输入！");
        // Puts back the width that the leg still has, the last one taken.
        ShowWidth(row);
        CEdit edit = Item<CEdit>(kRows[row].width);
        // Refused as the field is left, the width keeps the focus, so that Enter or OK does not go on without it.
        if (leaving) edit.SetFocus();
        edit.SetSel(0, -1);
    }
    Rebuild();
    // Other widths move the faces, so a leg may have been built at another length than the one
    // shown.
    ShowLengths();
}

void CCornColumnDlg::OnSelectExtraLeg() {
    const LegRow& ids = kRows[kSharedRow];
    // Set before ShowWidth, which finds the leg through it.
    extraLeg_ = kSharedRow + GetCurSel(ids.length);
    SetText(ids.pick, Format(L"取点%c<", L'A' + extraLeg_));
    SetText(ids.widthLabel, Format(L"宽度%c：", L'A' + extraLeg_));
    ShowWidth(kSharedRow);
}

void CCornColumnDlg::PickLegLength(int row) {
    // Hides the dialog until the end of this method, so that the drawing can be reached.
    const XPushAutoHide hidden(this);
    CornerLeg& leg = LegOf(row);
    HighlightWall(leg, kPickingBandShare, kPickingColor, kPickingColor);
    AcGePoint3d point;
    // The axis is in world coordinates, so the picked point is converted before it is measured. A
    // cancelled pick, or one at the corner itself, keeps the old length.
    if (KyvExport::GetPickPoint(nullptr, L"\n请点取一点", point) == RTNORM)
        if (const double length = leg.axis.PathDistance(UcsToWcs(point)); length > KyvGeLib::g_fZero)
            leg.length = length;
    // Needed after a cancelled pick too, since its redraw replaces the picking highlight with the
    // usual ones.
    Rebuild();
    ShowLengths();
}

void CCornColumnDlg::ShowLengths() {
    // Stops before the shared row, whose list must keep its leg names, and earlier when there are
    // fewer legs.
    for (int row = 0; row < std::min<int>(kSharedRow, std::ssize(legs_)); ++row)
        SetText(kRows[row].length, LengthText(legs_[row].length));
}

void CCornColumnDlg::ShowWidth(int row) {
    const TPushValue filling(filling_, true);
    SetText(kRows[row].width, LengthText(LegOf(row).width));
}

void CCornColumnDlg::Rebuild() {
    BuildColumnOutline(legs_);
    UpdatePreview();
    // Wipes the earlier highlights first; otherwise those of the old outlines would stay under the
    // new ones.
    acedRedraw();
    for (const CornerLeg& leg : legs_)
        HighlightWall(leg, kBandShare, kWallColor, leg.color);
    acedUpdateDisplay();
}

void CCornColumnDlg::UpdatePreview() {
    const auto shownLength = [this](const CornerLeg& leg) { return showsWalls_ ? leg.axis.GetLength() : leg.length; };
    // The largest length or width shown sets the scale of pens and letters: at 6300 the outline is
    // 90 thick and a letter's size is 700.
    double size = 0;
    for (const CornerLeg& leg : legs_)
        size = std::max({size, shownLength(leg), leg.width});

    preview_.SetMargin(1.1);
    preview_.ShowDrawing([&](DrawSink& sink) {
        // Turns the world coordinates back by the angle of the user's axes, so that the preview
        // lies as the user sees the drawing.
        sink.Transform(AcGeMatrix3d::rotation(-UcsAngleToWcs(0)));
        for (int i = 0; i < std::ssize(legs_); ++i) {
            const CornerLeg& leg = legs_[i];
            sink.SetColor(kWallColor);
            if (showsWalls_) {
                // Each wall as a U, closed at its far end.
                const WallSides faces = leg.wall->GetSideCurve();
                for (const TGGeCurveSegment& face : faces)
                    sink.Curve(face);
                const AcGePoint3d& farEnd = leg.axis.EndPoint();
                sink.Line(faces[kLeftSide].NearPoint(farEnd), faces[kRightSide].NearPoint(farEnd));
            }
            sink.SetColor(leg.color);
            for (const TGGeCurveSegment& piece : leg.outline)
                sink.Curve(piece, size / 70);
            sink.Curve(leg.axis.SubCurve(0, leg.length));
            sink.SetColor(kLabelColor);
            DrawLetter(sink, i, leg.axis.PointAt(shownLength(leg) / 2), size / 9);
        }
        sink.SetColor(kWallColor);
        // All axes start at the corner, so the first leg's start marks it.
        sink.Point(legs_.front().axis.StartPoint());
    });
}
