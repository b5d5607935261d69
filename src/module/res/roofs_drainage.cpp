/*
 * Lays out the roof drainage dialog. Radio buttons at the top choose between draining to an outlet
 * and draining along a slope; below them the slope and arrow settings stand beside a preview.
 */
#include "host/ui/template.h"
#include "module/roofs/roof_drain_dlg.h"

using namespace ui;

namespace {

Template RoofDrainTemplate() {
    using Dlg = CRoofFoutletDlg;
    // The slope is given either by height or by angle, and each radio button heads the row with
    // its own fields. The percent sign is a label with an id, so it can follow the state of the
    // slope text.
    const Node slope = Group{
        L"排水坡度",
        Form{{Radio{Dlg::kByHeight, L"坡高"}, Combo{Dlg::kSlopeHeight}.Width(7), Edit{Dlg::kSpacing}.Width(7),
              Button{Dlg::kPickLength, L"坡高<"}},
             {Radio{Dlg::kByAngle, L"夹角"}, Label{Dlg::kAngleLabel, L"夹角："}, Combo{Dlg::kAngle}.Width(7)},
             {Check{Dlg::kSlopeTextShown, L"   坡度："}, Edit{Dlg::kSlopeText}.Width(7), Label{Dlg::kPercent, L"%"}}}};
    // Arrow styles and alignments are stored by the order written: full arrow is item 0 and half
    // arrow is item 1.
    const Node arrows =
        Group{L"箭头与文字", Form{{L"箭头长度：", Combo{Dlg::kArrowLength}.Width(7)},
                                  {L"箭头大小：", Combo{Dlg::kArrowSize}.Width(7)},
                                  {L"箭头样式：", DropList{Dlg::kArrowStyle, {L"全箭头", L"半箭头"}}},
                                  {Button{Dlg::kPickTextHeight, L"字高<"}, Combo{Dlg::kTextHeight}.Width(7)},
                                  {Label{Dlg::kTextStyleLabel, L"文字样式："}, DropList{Dlg::kTextStyle}},
                                  {Label{Dlg::kAlignmentLabel, L"对齐方式："},
                                   DropList{Dlg::kAlignment, {L"齐线端", L"齐线中", L"在线端"}}}}};
    return {IDD_ROOF_DRAIN, L"屋面排水",
            Column{Row{Radio{Dlg::kOutlet, L"落水口排水"}, Radio{Dlg::kSlope, L"坡面排水"}},
                   Row{Column{slope, arrows}, Canvas{Dlg::kPreview, 150, 150}}, OkCancel{}}};
}

const Registration kTemplates{RoofDrainTemplate};

}  // namespace
