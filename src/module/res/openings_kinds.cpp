/*
 * Lays out the insert dialogs for six kinds of opening. Each function hands OpeningTemplate a
 * dialog id, a caption and a tree of controls, and some add a trailing list of check boxes. Fields
 * that the kinds have in common, such as label, width, height and sill, use the same ids
 * throughout, so only captions and extra fields differ. The functions are reached through the
 * Registration object at the end.
 */
#include "module/openings/insert/bay_window_dlg.h"
#include "module/openings/insert/kind_dlgs.h"
#include "module/openings/insert/rect_hole_dlg.h"
#include "module/res/opening_layout.h"

using namespace ui;
using enum OpeningControls::Id;

namespace {

// The two style canvases flank the form. It asks for the total width and the door width; the
// window's own width has no field.
Template DoorWindowTemplate() {
    using enum CTwoPartDoorDlg::Control;
    return OpeningTemplate(IDD_DOOR_WINDOW, L"门连窗",
                           Row{StyleCanvas(kFirstStyle),
                               Form{{L"编号", Combo{kLabel}.Width(12), L"门高", Combo{kHeight}},
                                    {L"总宽", Combo{kWidth}, L"窗高", Combo{kWindowHeight}},
                                    {L"门宽", Combo{kDoorWidth}, Label{kSillCaption, L"门槛高"}, Combo{kSill}}},
                               StyleCanvas(kSecondStyle)});
}

// Uses the same control enum as the door-with-window layout, but has no kWindowHeight field, so
// code serving both dialogs cannot count on that control.
Template TwoDoorTemplate() {
    using enum CTwoPartDoorDlg::Control;
    return OpeningTemplate(IDD_TWO_DOOR, L"子母门",
                           Row{Column{L"大门样式：", StyleCanvas(kFirstStyle)},
                               Form{{L"编号", Combo{kLabel}},
                                    {L"总门宽", Combo{kWidth}, L"门高", Combo{kHeight}},
                                    {L"大门宽", Combo{kDoorWidth}, Label{kSillCaption, L"门槛高"}, Combo{kSill}}},
                               Column{L"小门样式：", StyleCanvas(kSecondStyle)}});
}

Template ArcWindowTemplate() {
    // The type caption is itself a button, and the kSubKind list beside it gets no items here.
    // Caption and combo of the count both carry KeepsSpace, so the pair is laid out alike.
    return OpeningTemplate(
        IDD_ARC_WINDOW, L"弧窗",
        Form{{L"编号", Combo{kLabel}.Width(14), L"窗  宽", Combo{kWidth}},
             {Button{kArcLabelRules, L"类型"}, DropList{kSubKind}.Width(14), L"窗高", Combo{kHeight}},
             {Label{kCountCaption, L"个  数"}.KeepsSpace(), Combo{kCount}.KeepsSpace(), Label{kSillCaption, L"窗台高"},
              Combo{kSill}}},
        {Check{kHigh, L"高窗"}});
}

Template BayWindowTemplate() {
    using enum CBayWindowDlg::Control;
    // The tip sits on the caption, and fixes where the projection is measured: from the wall's
    // structural layer to the outer face of the sill board, or to the side board's structural
    // layer.
    const Node projection = Label{kProjectionCaption, L"出挑长A"}.Tip(L"墙体结构层到窗台板外侧(或挡板结构层)距离");
    // The thickness is that of the board's structural layer alone, whether or not insulation is
    // added.
    const Node thickness =
        Label{kBoardThicknessCaption, L"挡板厚"}.Tip(L"无论挡板是否加保温，此厚度仅为挡板结构层的厚度");
    // Shapes take list positions 0 to 3 in the order written, so the arc is 2 and moving one
    // renumbers others. The blank caption fills the first cell of the last row, which puts both
    // board checks in the second.
    return OpeningTemplate(IDD_BAY_WINDOW, L"凸窗",
                           Row{StyleCanvas(kPreview),
                               Form{{L"编号", Combo{kLabel}, L"宽度 W", Combo{kWidth}, projection, Combo{kProjection}},
                                    {L"型式", DropList{kShape, {L"梯形凸窗", L"三角凸窗", L"圆弧凸窗", L"矩形凸窗"}},
                                     L"高度", Combo{kHeight}, L"梯形宽B", Combo{kTrapezoidWidth}},
                                    {L"", Row{Check{kLeftBoard, L"左侧挡板"}, Check{kRightBoard, L"右侧挡板"}},
                                     Label{kSillCaption, L"窗台高"}, Combo{kSill}, thickness, Edit{kBoardThickness}}}});
}

Template RectHoleTemplate() {
    using enum CRectHoleDlg::Control;
    // Width and height captions have ids of their own, so they can be addressed at run time,
    // unlike the plain text captions.
    return OpeningTemplate(
        IDD_RECT_HOLE, L"洞口",
        Row{StyleCanvas(kPreview),
            Form{{L"编号", Combo{kLabel}, Label{kHoleWidthCaption, L"洞宽"}, Combo{kWidth}},
                 {L"型式", DropList{kShape, {L"矩形洞口", L"圆形洞口"}}, Label{kHoleHeightCaption, L"洞高"},
                  Combo{kHeight}},
                 {L"洞深", Combo{kDepth, {L"50", L"80", L"100", L"120", L"150", L"180", L"200", L"240"}},
                  Label{kSillCaption, L"底高"}, Combo{kSill}}}},
        {Check{kThrough, L"穿透墙体"}});
}

Template GroupOpeningTemplate() {
    return OpeningTemplate(
        IDD_GROUP_OPENING, L"组合门窗",
        Row{StyleCanvas(kSolidStyle), Form{{L"编号", Combo{kLabel}, L"宽度", Combo{kWidth}},
                                           {Label{kSillCaption, L"底高"}, Combo{kSill}, L"高度", Combo{kHeight}}}});
}

// Takes the functions, not finished templates. They are local to this file, so one left off the
// list cannot be reached.
const Registration kTemplates{DoorWindowTemplate, TwoDoorTemplate,  ArcWindowTemplate,
                              BayWindowTemplate,  RectHoleTemplate, GroupOpeningTemplate};

}  // namespace
