// The chooser and the drop list of colour indices.
#include <algorithm>
#include <array>

#include "host/db/color.h"
#include "host/ui/choosers.h"
#include "host/ui/dialog.h"
#include "host/ui/template.h"

using namespace ui;

namespace {

enum { kIndex = 100, kPalette, kSample, kByLayer, kByBlock };

constexpr int kCell = 18;  // pixels
constexpr int kHues = 24;
constexpr int kShades = 10;
constexpr int kFirstHue = 10;
constexpr int kFirstGrey = 250;
constexpr int kLastColor = 255;
constexpr int kOtherColor = -1;

// A column for each hue; below them the nine basic colours and the greys.
CRect CellOf(int index) {
    const bool hue = index >= kFirstHue && index < kFirstGrey;
    const int basicColumn = index < kFirstHue ? index - 1 : kHues - 1 - (kLastColor - index);
    const double left = kCell * (hue ? (index - kFirstHue) / kShades : basicColumn);
    const double top = kCell * (hue ? index % kShades : kShades + 0.5);
    return {left, top, left + kCell, top + kCell};
}

Template ColorTemplate() {
    return {kNoId, L"选择颜色",
            Column{Canvas{kPalette, kHues * kCell, (kShades + 1) * kCell + kCell / 2},
                   Row{L"颜色：", Edit{kIndex}, Canvas{kSample, 48, 24}, Button{kByLayer, L"ByLayer"},
                       Button{kByBlock, L"ByBlock"}},
                   OkCancel{}}};
}

class ColorDialog : public CDialog {
public:
    ColorDialog(int initial, bool allowByLayer)
        : CDialog(ColorTemplate()), index(initial), allowByLayer_(allowByLayer) {
        OnDraw(kPalette, [this](CDC& dc) { DrawPalette(dc); });
        OnDraw(kSample, [this](CDC& dc) { dc.FillRect(dc.Bounds(), acedGetRGB(ShownIndex())); });
        On(kPalette, Event::Click, [this](EventArgs& click) { PickAt(click.point); });
        OnDoubleClick(kPalette, [this] { OnOK(); });
        OnClick(kByLayer, [this] { SetNumber(kIndex, AcCmColor::kByLayer); });
        OnClick(kByBlock, [this] { SetNumber(kIndex, AcCmColor::kByBlock); });
        OnChange(kIndex, [this] { Invalidate(); });
    }

    int index;

private:
    void DoDataExchange(CDataExchange& dx) override {
        DDX_Text(dx, kIndex, index);
        DDV_MinMax(dx, index, allowByLayer_ ? AcCmColor::kByBlock : 1,
                   allowByLayer_ ? AcCmColor::kByLayer : kLastColor);
        Enable({kByLayer, kByBlock}, allowByLayer_);
    }

    int ShownIndex() const { return std::clamp(GetInt(kIndex), AcCmColor::kByBlock, AcCmColor::kByLayer); }

    void DrawPalette(CDC& dc) const {
        dc.SetPen(RGB(255, 255, 255), 2);
        for (int color = 1; color <= kLastColor; ++color) {
            dc.FillRect(CellOf(color).Deflated(1), acedGetRGB(color));
            if (color == ShownIndex()) dc.Rectangle(CellOf(color));
        }
    }

    void PickAt(CPoint point) {
        for (int color = 1; color <= kLastColor; ++color) {
            const CRect cell = CellOf(color);
            if (point.x >= cell.left && point.x < cell.right && point.y >= cell.top && point.y < cell.bottom)
                SetNumber(kIndex, color);
        }
    }

    bool allowByLayer_;
};

CString ColorName(int index) {
    constexpr std::array kNames = {L"ByBlock", L"红", L"黄", L"绿", L"青", L"蓝", L"洋红", L"白"};
    if (index == AcCmColor::kByLayer) return L"ByLayer";
    return index >= 0 && index < int(kNames.size()) ? kNames[index] : Format(L"颜色 %d", index);
}

// The entry of a colour, added above the last entry when it is new.
int EntryFor(CComboBox& combo, int color) {
    const int found = combo.FindStringExact(ColorName(color));
    if (found >= 0) return found;
    const int entry = combo.InsertString(combo.GetCount() - 1, ColorName(color));
    combo.SetItemData(entry, color);
    combo.SetItemColor(entry, acedGetRGB(color));
    return entry;
}

}  // namespace

bool acedSetColorDialog(int& colorIndex, bool allowByLayer) {
    ColorDialog dialog(colorIndex, allowByLayer);
    if (dialog.DoModal() != IDOK) return false;
    colorIndex = dialog.index;
    return true;
}

void CAcUiTrueColorComboBox::OnAttach() {
    SetItems({L"选择颜色..."});
    SetItemData(0, kOtherColor);
    EntryFor(*this, AcCmColor::kByLayer);
    for (int color = AcCmColor::kByBlock; color <= AcCmColor::kForeground; ++color)
        EntryFor(*this, color);
    SetCurrentColorIndex(colorIndex_);
    Listen(Event::Select, [this](EventArgs&) { TakeSelection(); });
}

void CAcUiTrueColorComboBox::SetCurrentColorIndex(int colorIndex) {
    colorIndex_ = colorIndex;
    SetCurSel(EntryFor(*this, colorIndex));
}

void CAcUiTrueColorComboBox::TakeSelection() {
    const int chosen = int(GetItemData(GetCurSel()));
    if (chosen == kOtherColor)
        acedSetColorDialog(colorIndex_);
    else
        colorIndex_ = chosen;
    SetCurrentColorIndex(colorIndex_);
}
