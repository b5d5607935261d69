// Dialog templates: nested expressions that look like the dialog, and their registration by id.
//
//     using namespace ui;
//     Template OffsetTemplate() {
//         return {IDD_OFFSET, L"偏移", Column{Form{{L"距离：", Edit{kDistance}}}, OkCancel{}}};
//     }
//     const Registration kTemplates{OffsetTemplate};
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "host/base/wide_string.h"
#include "host/ui/ids.h"

namespace ui {

enum class Kind {
    // Arrangements
    Row,
    Column,
    Form,
    Stretch,
    Separator,
    Toolbar,
    Group,
    FoldGroup,
    Tabs,
    Page,
    Split,
    // Controls
    Label,
    Edit,
    TextArea,
    Spin,
    Combo,
    DropList,
    List,
    CheckList,
    Tree,
    Button,
    Check,
    Radio,
    Canvas,
    Slot,
    // The window of a dialog; never part of a template
    Dialog
};

// One control or arrangement. A plain text converts to a label. Each modifier returns the changed node.
struct Node {
    Node(const wchar_t* label);
    Node(Kind kind, int id, CString text = {}, std::vector<Node> children = {});

    Node Id(int controlId) const;  // lets a group, row or toolbar be shown, hidden or disabled as a whole
    Node Tip(const CString& tooltip) const;
    Node Hidden() const;
    Node Disabled() const;
    Node KeepsSpace() const;                          // the layout does not close up while the control is hidden
    Node KeepsHeight() const;                         // a list, tree, text area or canvas takes no spare height
    Node ReadOnly() const;                            // edits
    Node Width(int characters) const;                 // least width, in digits
    Node Lines(int count) const;                      // least height of a list, tree or text area
    Node Wraps(int characters) const;                 // a long label, broken at this width in digits
    Node Icon(std::string name) const;                // buttons and labels: data/icons/NAME.svg
    Node PushLike() const;                            // a check or radio that looks like a button that stays down
    Node StartsGroup() const;                         // a radio that does not belong with those before it
    Node Sorted() const;                              // lists and combos: AddString keeps them in order
    Node Columns(std::vector<CString> titles) const;  // lists: rows under a header; a tab parts an entry's columns
    Node WithSpin(int spinId) const;                  // edits and combos: arrows beside the field
    // Check lists under columns: a box in the header ticks or clears every row and shows whether all are ticked.
    Node HeaderCheck() const;
    // Lists: Ctrl+click, Shift+click and Shift with the arrow keys select several rows.
    Node MultiSelect() const;

    Kind kind;
    int id;
    CString text;
    std::vector<Node> children;
    std::vector<CString> items;
    std::vector<CString> columns;
    CString tip;
    std::string icon;
    int width = 0;   // digits; pixels for a canvas or slot
    int height = 0;  // lines; pixels for a canvas or slot
    int spinId = kNoId;
    bool hidden = false;
    bool disabled = false;
    bool keepsSpace = false;
    bool keepsHeight = false;
    bool readOnly = false;
    bool wraps = false;
    bool pushLike = false;
    bool flat = false;
    bool startsGroup = false;
    bool sorted = false;
    bool headerCheck = false;
    bool multiSelect = false;
};

using Nodes = std::initializer_list<Node>;

// ---- Arrangements. Spare room goes to lists, previews and Stretch; hidden controls take none.

struct Row : Node {
    Row(Nodes nodes);
};
struct Column : Node {
    Column(Nodes nodes);
};
// Rows whose cells line up, any number a row. The last cell of a short row spans the rest; L"" leaves a gap.
struct Form : Node {
    Form(std::initializer_list<Nodes> rows);
};
struct Stretch : Node {
    Stretch();
};
// A thin line across a row, column or toolbar.
struct Separator : Node {
    Separator();
};
// A titled frame around its content.
struct Group : Node {
    Group(const CString& title, const Node& content);
    Group(int id, const CString& title, const Node& content);
};
// A group that a click on its title folds and unfolds. It counts as checked while it is open, as it starts.
struct FoldGroup : Node {
    FoldGroup(int id, const CString& title, const Node& content);
};
struct Page : Node {
    Page(const CString& title, const Node& content);
};
// Pages given here belong to the dialog itself; CTabCtrl::AddPage adds dialogs of their own.
struct Tabs : Node {
    explicit Tabs(int id, Nodes pages = {});
};
// Two panes side by side, parted by a divider that the user drags. The first takes `firstShare` percent of the width
// at first; neither shrinks below a few characters.
struct Split : Node {
    Split(const Node& first, const Node& second, int firstShare = 50);
};
// A row of buttons at the right edge.
struct Buttons : Node {
    Buttons(Nodes nodes);
};
// The usual last row: `extra` at the left, "确定" and "取消" at the right.
struct OkCancel : Node {
    OkCancel(Nodes extra = {});
};

// ---- Controls

struct Label : Node {
    explicit Label(int id, const CString& text = {});
};
struct Edit : Node {
    explicit Edit(int id, const CString& text = {});
};
// A multi-line edit. Its text has CR LF between lines.
struct TextArea : Node {
    explicit TextArea(int id);
};
// A combo box that also takes typed text.
struct Combo : Node {
    explicit Combo(int id, std::vector<CString> items = {});
};
struct DropList : Node {
    explicit DropList(int id, std::vector<CString> items = {});
};
struct List : Node {
    explicit List(int id, std::vector<CString> items = {});
};
struct CheckList : Node {
    explicit CheckList(int id, std::vector<CString> items = {});
};
struct Tree : Node {
    explicit Tree(int id);
};
struct Button : Node {
    Button(int id, const CString& text);
};
struct Check : Node {
    Check(int id, const CString& text);
};
// The radios of one Group, Page or Toolbar (else of the dialog) exclude each other; see StartsGroup.
struct Radio : Node {
    Radio(int id, const CString& text);
};
// A control that its owner paints: previews, sketches, colour patches. The least size is in pixels.
struct Canvas : Node {
    explicit Canvas(int id, int width = 160, int height = 140);
};
// Room for a grid (WDGrid::Create). The least size is in pixels.
struct Slot : Node {
    explicit Slot(int id, int width = 240, int height = 160);
};

// ---- Toolbars. A tool is a button like any other: OnClick, SetCheck and Enable take its command id.

struct Toolbar : Node {
    Toolbar(Nodes tools);
};
// Also serves outside a toolbar, as a small icon button.
struct Tool : Node {
    Tool(int id, std::string icon, const CString& tip);
};
struct ToolCheck : Node {
    ToolCheck(int id, std::string icon, const CString& tip);
};
// Of the radio tools between two separators, one is down at a time.
struct ToolRadio : Node {
    ToolRadio(int id, std::string icon, const CString& tip);
};

struct Template {
    int id;
    CString caption;
    Node content;
    bool resizable = false;  // pass kResizable; otherwise the window always fits its content
};
inline constexpr bool kResizable = true;

// Makes templates known by their ids for as long as it lives: define one at namespace scope beside them.
class Registration {
public:
    using Maker = Template (*)();
    Registration(std::initializer_list<Maker> makers);
    ~Registration();
    Registration(const Registration&) = delete;
    Registration& operator=(const Registration&) = delete;

    const std::vector<Template>& Templates() const;

private:
    std::vector<Maker> makers_;
    mutable std::vector<Template> templates_;  // made on first use, which keeps the start quick
};

// Null when no template has the id.
const Template* FindTemplate(int id);
std::vector<const Template*> AllTemplates();
bool HasControl(const Node& node, int id);

}  // namespace ui
