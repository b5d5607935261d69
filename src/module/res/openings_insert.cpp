#include "module/res/opening_layout.h"

using namespace ui;
using enum OpeningControls::Id;

namespace {

// The kinds up to arc windows stay pressed while their dialog is open; bay windows and holes are plain buttons.
Node KindTool(OpeningDlgKind kind, const char* icon, const wchar_t* tip) {
    const int id = kFirstKindTool + static_cast<int>(kind);
    if (kind > kDlgArcWindow) return Tool{id, icon, tip};
    return ToolRadio{id, icon, tip};
}

Node ModeToolbar() {
    return Toolbar{ToolRadio{kModeFree, "opening_free", L"自由插入，左鼠标点取的墙段位置插入"},
                   ToolRadio{kModeAlongWall, "opening_along", L"沿墙顺序插入"},
                   ToolRadio{kModeBetweenAxes, "opening_between_axes", L"依据点取位置两侧的轴线进行等分插入"},
                   ToolRadio{kModeEqualDivision, "opening_divide", L"在点取的墙段上等分插入"},
                   ToolRadio{kModePierDistance, "opening_pier", L"垛宽定距插入"},
                   ToolRadio{kModeAxisDistance, "opening_axis", L"轴线定距插入"},
                   ToolRadio{kModeArcAngle, "opening_angle", L"按角度插入弧墙上的门窗"},
                   ToolRadio{kModeCentred, "opening_centred", L"根据鼠标位置居中或定距插入门窗"},
                   ToolRadio{kModeFillSegment, "opening_fill", L"充满整个墙段插入门窗"},
                   ToolRadio{kModeUpper, "opening_upper", L"插入上层门窗"},
                   ToolRadio{kModeInHole, "opening_in_hole", L"在已有洞口插入多个门窗"},
                   ToolRadio{kModeReplace, "opening_replace", L"替换图中已经插入的门窗"},
                   Tool{kModePickParams, "pick", L"拾取门窗参数"},
                   ToolRadio{kModeDelete, "opening_delete", L"删除门窗"},
                   Separator{},
                   KindTool(kDlgDoor, "opening_door", L"插门"),
                   KindTool(kDlgWindow, "opening_window", L"插窗"),
                   KindTool(kDlgDoorWindow, "opening_door_window", L"插门连窗"),
                   KindTool(kDlgTwoDoor, "opening_two_leaves", L"插子母门"),
                   KindTool(kDlgArcWindow, "opening_arc", L"插弧窗"),
                   KindTool(kDlgBayWindow, "opening_bay", L"插凸窗"),
                   KindTool(kDlgHole, "opening_hole", L"插洞"),
                   Tool{kLibraryTool, "opening_library", L"标准构件库"}}
        .Id(kToolbar);
}

Template DoorOrWindowTemplate() {
    return OpeningTemplate(
        IDD_DOOR_OR_WINDOW, L"门窗参数",
        Row{StyleCanvas(kPlanStyle),
            Form{{Label{kLabelCaption, L"编号"}, Combo{kLabel}, Label{kWidthCaption, L"门  宽"}, Combo{kWidth}},
                 {Button{kLabelRules, L"类型"}, DropList{kSubKind}.Width(14), Label{kHeightCaption, L"门  高"},
                  Combo{kHeight}},
                 {Label{kCountCaption, L"个  数"}.KeepsSpace(), Combo{kCount}.KeepsSpace(),
                  Label{kSillCaption, L"门槛高"}, Combo{kSill}}},
            StyleCanvas(kSolidStyle)},
        {Check{kHigh, L"高窗"}});
}

const Registration kTemplates{DoorOrWindowTemplate};

}  // namespace

Template OpeningTemplate(int id, const CString& caption, const Node& fields, Nodes extra) {
    Node options = Row{Button{kLabelTable, L"查表"}, Button{kFavourites, L"收藏"}, Label{kDistanceCaption, L"距离"},
                       Combo{kDistance}, Check{kOneSide, L"单侧改宽"}};
    options.children.insert(options.children.end(), extra);
    options.children.push_back(Stretch{});
    return {id, caption,
            Column{Row{Column{fields, options}, CheckList{kParamList}.Width(12).Hidden()}, ModeToolbar(),
                   OkCancel{}.Id(kEditorButtons)}};
}

Node StyleCanvas(int id) {
    return Canvas{id, 100, 90};
}
