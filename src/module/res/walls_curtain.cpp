/*
 * Lays out the pages for a curtain wall's division, its mullions and its transoms, and the panel
 * for settings of a wall part. Two helpers hold what is common: one builds the same group for rows
 * and for columns from a set of ids, the other builds the mullion or the transom page from a flag.
 * A change in a helper therefore shows in both of its uses.
 */
#include "host/ui/template.h"
#include "module/walls/curtain/curtain_ids.h"

using namespace ui;

namespace {

Node DivisionGroup(const CString& title, const wchar_t* totalLabel, const Node& total, const wchar_t* sizesLabel,
                   const curtain_division::Ids& ids) {
    return Group{title,
                 Column{Form{{totalLabel, total},
                             {L"格数", Edit{ids.count}.Width(5).WithSpin(ids.countSpin), Check{ids.equal, L"均分"}}},
                        sizesLabel, Slot{ids.sizes, 200, 190}}};
}

Template DivisionTemplate() {
    using namespace curtain_division;
    // The two groups differ in their ids, their labels and the total: the wall height can be
    // typed, while the wall length is read only.
    return {
        IDD_CURTAIN_DIVISION, L"基本参数",
        Column{Row{L"玻璃图层", Combo{kGlassLayer}.Width(16), Stretch{}, Check{kTopFrame, L"置顶框"},
                   Check{kBottomFrame, L"置底框"}},
               Row{DivisionGroup(L"横向分格", L"墙高度", Edit{kRows.total}, L"分格高度:", kRows),
                   DivisionGroup(L"竖向分格", L"墙长度", Edit{kColumns.total}.ReadOnly(), L"分格宽度:", kColumns)}}};
}

// Both pages use the same control ids, so code that handles one finds the same controls in the
// other; the flag selects texts and whether the alignment row is usable.
Node FramePage(bool mullion) {
    using namespace curtain_frame;
    const std::vector<CString> sizes{L"30", L"50", L"100", L"200", L"300", L"400", L"500"};
    const Node alignmentLabel = L"基线位置";
    const Node alignment = DropList{kAlignment, {L"竖挺内侧", L"竖挺中心", L"竖挺外侧"}};
    // The transom page keeps the alignment list, hidden and disabled, instead of leaving it out,
    // so kAlignment exists on both pages.
    const Node values =
        Form{{L"图层", Combo{kLayer}.Width(12)},
             {L"截面宽(u)", Combo{kSectionWidth, sizes}},
             {L"截面长(v)", Combo{kSectionLength, sizes}},
             {mullion ? alignmentLabel : alignmentLabel.Hidden(), mullion ? alignment : alignment.Hidden().Disabled()},
             {mullion ? L"玻璃偏移" : L"横框偏移", Edit{kOffset}.WithSpin(kOffsetSpin)},
             {Check{kHidden, mullion ? L"垂直隐框幕墙" : L"水平隐框幕墙"}}};
    return Column{Row{Column{values, Stretch{}},
                      Group{mullion ? L"横截面图" : L"竖截面图", Row{Canvas{kPreview, 190, 190}, L"墙外侧"}}},
                  mullion ? L"注：右图中，红线为偏移基准线，竖挺截面为黄色，玻璃截面为蓝色。"
                          : L"注：右图中，红线为偏移基准线，横框截面为黄色，玻璃截面为蓝色。"};
}

Template MullionTemplate() {
    return {IDD_CURTAIN_MULLION, L"竖挺", FramePage(true)};
}

Template TransomTemplate() {
    return {IDD_CURTAIN_TRANSOM, L"横框", FramePage(false)};
}

Template WallPartTemplate() {
    using namespace wall_part;
    // Each value down to the purpose has a check of its own beside it, with an id ending in On, so
    // a value can be switched on apart from the others.
    return {
        IDD_WALL_PART, L"墙体分段设置",
        Column{Form{{Row{Check{kLeftOn, L""}, Label{kLeftLabel, L"左宽："}}, Edit{kLeftWidth}.WithSpin(kLeftSpin)},
                    {Row{Check{kRightOn, L""}, Label{kRightLabel, L"右宽："}}, Edit{kRightWidth}.WithSpin(kRightSpin)},
                    {Check{kHeightOn, L"高度："}, Combo{kHeight}},
                    {Check{kElevationOn, L"底高："}, Combo{kElevation}},
                    {Check{kMaterialOn, L"材料："}, DropList{kMaterial}},
                    {Check{kUsageOn, L"用途："}, DropList{kUsage}}},
               FoldGroup{kInsulationGroup, L"保温层",
                         Form{{Check{kLeftInsulated, L"左侧保温   厚："}, Edit{kLeftInsulation}.Width(5)},
                              {Check{kRightInsulated, L"右侧保温   厚："}, Edit{kRightInsulation}.Width(5)},
                              {Check{kEndsInsulated, L"墙端保温"}}}}}};
}

const Registration kTemplates{DivisionTemplate, MullionTemplate, TransomTemplate, WallPartTemplate};

}  // namespace
