// The chooser and the drop list of colour indices.
#include <algorithm>
#include <array>

#include "host/db/color.h"
#include "host/ui/choosers.h"
#include "host/ui/color_palette.h"
#include "host/ui/dialog.h"
#include "host/ui/template.h"

using namespace ui;

namespace {

enum { kIndex = 100, kPalette, kSample, kByLayer, kByBlock };

// Item data of the entry that opens a chooser; the other entries hold a colour's raw value.
constexpr int kOtherColor = -1;

Template ColorTemplate() {
    return {kNoId, L"选择颜色",
            Column{Canvas{kPalette, kPaletteWidth, kPaletteHeight},
                   Row{L"颜色：", Edit{kIndex}, Canvas{kSample, 48, 24}, Button{kByLayer, L"ByLayer"},
                       Button{kByBlock, L"ByBlock"}},
                   OkCancel{}}};
}

// The number field holds the state while the dialog is open: palette and buttons write to it, and
// both canvases draw from it. `index` is the starting value and, after OK, the result.
class ColorDialog : public CDialog {
public:
    ColorDialog(int initial, bool allowByLayer)
        : CDialog(ColorTemplate()), index(initial), allowByLayer_(allowByLayer) {
        OnDraw(kPalette, [this](CDC& dc) { DrawPalette(dc, ShownIndex()); });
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
        // The limits are 0 to 256 with by layer and by block, otherwise 1 to 255.
        DDV_MinMax(dx, index, allowByLayer_ ? AcCmColor::kByBlock : 1,
                   allowByLayer_ ? AcCmColor::kByLayer : kLastColorIndex);
        Enable({kByLayer, kByBlock}, allowByLayer_);
    }

    // The field can hold an unfinished or excessive number while the user types, so drawing clamps
    // it: 999 is shown as 256.
    int ShownIndex() const { return std::clamp(GetInt(kIndex), AcCmColor::kByBlock, AcCmColor::kByLayer); }

    void PickAt(CPoint point) {
        // Index 0 means that the point hit no colour, and the number stays.
        if (const int color = PaletteIndexAt(point)) SetNumber(kIndex, color);
    }

    bool allowByLayer_;
};

// The names stand at their index: 3 gives 绿, while 8 is past the end and gives 颜色 8. By layer,
// 256, is tested first for the same reason. EntryFor finds entries by this text, so different
// colours need different names.
CString ColorName(const AcCmColor& color) {
    constexpr std::array kNames = {L"随块", L"红", L"黄", L"绿", L"青", L"蓝", L"洋红", L"白"};
    if (color.isTrueColor()) return Format(L"%d,%d,%d", color.red(), color.green(), color.blue());
    const int index = color.colorIndex();
    if (index == AcCmColor::kByLayer) return L"随层";
    return index >= 0 && index < int(kNames.size()) ? kNames[index] : Format(L"颜色 %d", index);
}

// The entry of a colour, added above the last entry when it is new. Its data is the colour's raw value.
int EntryFor(CComboBox& combo, const AcCmColor& color) {
    const int found = combo.FindStringExact(ColorName(color));
    if (found >= 0) return found;
    // Inserting before the last entry keeps the chooser's entry at the bottom. With that entry
    // alone, the count is 1 and the new one goes to 0.
    const int entry = combo.InsertString(combo.GetCount() - 1, ColorName(color));
    combo.SetItemData(entry, std::intptr_t(color.color()));
    combo.SetItemColor(
        entry, color.isTrueColor() ? RGB(color.red(), color.green(), color.blue()) : acedGetRGB(color.colorIndex()));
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
    // The chooser's entry must come first, since EntryFor inserts above the last entry.
    SetItems({L"选择颜色..."});
    SetItemData(0, kOtherColor);
    if (offersByLayer_) EntryFor(*this, AcCmColor(AcCmColor::kByLayer));
    for (int index = offersByLayer_ ? AcCmColor::kByBlock : 1; index <= AcCmColor::kForeground; ++index)
        EntryFor(*this, AcCmColor(index));
    SetColor(color_);
    Listen(Event::Select, [this](EventArgs&) { TakeSelection(); });
}

// A colour not yet in the list gets an entry here, which stays for later use.
void CAcUiTrueColorComboBox::SetColor(const AcCmColor& color) {
    color_ = color;
    SetCurSel(EntryFor(*this, color));
}

void CAcUiTrueColorComboBox::RemoveByLayerAndByBlock() {
    // TakeSelection passes this flag on, so the choosers stop offering the two as well.
    offersByLayer_ = false;
    for (const int index : {AcCmColor::kByLayer, AcCmColor::kByBlock})
        if (const int entry = FindStringExact(ColorName(AcCmColor(index))); entry >= 0) DeleteString(entry);
    if (color_.isByLayer() || color_.isByBlock()) color_ = AcCmColor(AcCmColor::kForeground);
    // Selects again by colour, as deleting entries shifts the positions of those below.
    SetColor(color_);
}

void CAcUiTrueColorComboBox::TakeSelection() {
    const auto chosen = GetItemData(GetCurSel());
    if (chosen == kOtherColor) {
        if (offersTrueColors_) {
            acedSetTrueColorDialog(color_, offersByLayer_);
        } else if (int index = color_.colorIndex(); acedSetColorDialog(index, offersByLayer_)) {
            color_ = AcCmColor(index);
        }
    } else {
        color_.setColor(std::uint32_t(chosen));
    }
    // Needed after a cancelled chooser too: color_ is then unchanged, and this moves the selection
    // from the chooser's entry back to the colour.
    SetColor(color_);
}
