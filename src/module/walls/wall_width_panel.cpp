/*
 * Runs the group of controls for a wall's left and right width inside a host dialog. The buttons
 * and the list share one path: read the edits into `widths`, work out the new pair, write it back
 * and tell the dialog. That path relies on the dialog calling Exchange during its data exchange.
 */
#include "module/walls/wall_width_panel.h"

#include "host/db/color.h"
#include "host/ui/template.h"

namespace {

COLORREF ColorOf(int index) {
    const AcCmColor color(index);
    return RGB(color.red(), color.green(), color.blue());
}

}  // namespace

void DDX_LenientNumber(CDataExchange& dx, int id, double& value) {
    CString text = Format(L"%g", value);
    DDX_Text(dx, id, text);
    if (dx.IsSaving()) value = text.ToDouble();
}

// The edit ids must be the ones given to the constructor, which Exchange and Enable use.
ui::Node WallWidthPanel::Layout(int leftEdit, int rightEdit) {
    using namespace ui;
    return Column{
        Row{Label{kLeftLabel, L"左宽"}, Edit{leftEdit}.Width(5), Label{kRightLabel, L"右宽"}, Edit{rightEdit}.Width(5)},
        List{kList}.Lines(5).Tip(L"按Delete键删除墙厚数据"),
        Row{Button{kAllLeft, L"左"}.Width(3), Button{kCentre, L"中"}.Width(3), Button{kAllRight, L"右"}.Width(3),
            Button{kSwap, L"交换"}.Width(3)}};
}

WallWidthPanel::WallWidthPanel(CDialog& dialog, int leftEdit, int rightEdit, const CDialog::Handler& changed)
    : dialog_(dialog), leftEdit_(leftEdit), rightEdit_(rightEdit) {
    // The handlers hold `this`, so the panel must stay where it is while the dialog can call them;
    // `changed` is copied.
    const auto setTo = [this, changed](std::function<selMaterial(double total)> newWidths) {
        return [this, changed, newWidths] {
            // Without this read, a width just typed would be missing from the total.
            dialog_.UpdateData();
            widths = newWidths(widths.left + widths.right);
            dialog_.UpdateData(false);
            if (changed) changed();
        };
    };
    dialog.OnClick(kAllLeft, setTo([](double total) { return selMaterial{total, 0}; }));
    // Keeps the total: 240 and 120 become 180 and 180.
    dialog.OnClick(kCentre, setTo([](double total) { return selMaterial{total / 2, total / 2}; }));
    dialog.OnClick(kAllRight, setTo([](double total) { return selMaterial{0, total}; }));
    dialog.OnClick(kSwap, setTo([this](double) { return widths.Swapped(); }));
    dialog.OnSelect(kList, setTo([this](double) {
                        const int line = dialog_.GetCurSel(kList);
                        // With no line selected the widths stay as they are, though `changed`
                        // still runs.
                        if (line < 0) return widths;
                        // Pairs are scaled to the dialog's unit: with a `listUnit` of 0.001, 240
                        // becomes 0.24.
                        return selMaterial{pairs_[line].left * listUnit, pairs_[line].right * listUnit};
                    }));
}

void WallWidthPanel::Exchange(CDataExchange& dx) {
    DDX_LenientNumber(dx, leftEdit_, widths.left);
    DDX_LenientNumber(dx, rightEdit_, widths.right);
    // The label colours matter only when the dialog is being filled.
    if (dx.IsSaving()) return;
    dialog_.Item(kLeftLabel).SetTextColor(ColorOf(kLeftColor));
    dialog_.Item(kRightLabel).SetTextColor(ColorOf(kRightColor));
}

void WallWidthPanel::Enable(bool enable) {
    dialog_.Enable({leftEdit_, rightEdit_, kList, kAllLeft, kCentre, kAllRight, kSwap}, enable);
}

void WallWidthPanel::SetPairs(std::vector<selMaterial> pairs) {
    // Pairs and lines are replaced together and in the same order, because a selected line's
    // number is used as the index into `pairs_`.
    pairs_ = std::move(pairs);
    std::vector<CString> lines;
    for (const selMaterial& pair : pairs_)
        lines.push_back(pair.ListLine());
    dialog_.ListBox(kList).SetItems(lines);
}
