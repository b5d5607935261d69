/*
 * Builds the node trees that describe dialogs and finds finished templates by id. The constructors
 * and modifiers only fill in plain Node values; no window is made here. Each Registration puts
 * itself on one shared list for its lifetime and keeps the functions that make its templates. The
 * first lookup that reaches it runs them, and the results stay in place, so callers get pointers
 * that hold as long as the Registration does.
 */
#include "host/ui/template.h"

#include <algorithm>

namespace ui {
namespace {

// A static inside a function is made on first call, so Registration objects in other files can add
// themselves whatever the order of initialisation. It is complete before the first Registration
// is, and is therefore destroyed after it, which lets the destructor still use the list.
std::vector<const Registration*>& Registrations() {
    static std::vector<const Registration*> registrations;
    return registrations;
}

// Takes the node by value, so every modifier changes a copy and a node can be reused as a starting
// point for several others.
template <class Field, class Value>
Node With(Node node, Field Node::*field, Value value) {
    node.*field = std::move(value);
    return node;
}

Node WithItems(Kind kind, int id, std::vector<CString> items) {
    return With(Node(kind, id), &Node::items, std::move(items));
}

Node WithSize(Kind kind, int id, int width, int height) {
    return Node(kind, id).Width(width).Lines(height);
}

// A tool keeps the kind of an ordinary button, check or radio; only flat sets it apart.
Node AsTool(Kind kind, int id, std::string icon, const CString& tip) {
    return With(Node(kind, id).Icon(std::move(icon)).Tip(tip), &Node::flat, true);
}

}  // namespace

// Not explicit, so that a plain string can stand among nodes, as in Row{L"x", Edit{5}}.
Node::Node(const wchar_t* label) : Node(Kind::Label, kNoId, label) {}
Node::Node(Kind kind, int id, CString text, std::vector<Node> children)
    : kind(kind), id(id), text(std::move(text)), children(std::move(children)) {}

// The modifiers return a plain Node even when called on an Edit or a List. Nothing is lost,
// because the derived types add constructors but no fields.
Node Node::Id(int controlId) const {
    return With(*this, &Node::id, controlId);
}
Node Node::Tip(const CString& tooltip) const {
    return With(*this, &Node::tip, tooltip);
}
Node Node::Hidden() const {
    return With(*this, &Node::hidden, true);
}
Node Node::Disabled() const {
    return With(*this, &Node::disabled, true);
}
Node Node::KeepsSpace() const {
    return With(*this, &Node::keepsSpace, true);
}
Node Node::KeepsHeight() const {
    return With(*this, &Node::keepsHeight, true);
}
Node Node::ReadOnly() const {
    return With(*this, &Node::readOnly, true);
}
Node Node::Width(int characters) const {
    return With(*this, &Node::width, characters);
}
Node Node::Lines(int count) const {
    return With(*this, &Node::height, count);
}
// The breaking width is the ordinary width field, so a later Width call moves it:
// Wraps(30).Width(40) breaks at 40.
Node Node::Wraps(int characters) const {
    return With(Width(characters), &Node::wraps, true);
}
Node Node::Icon(std::string name) const {
    return With(*this, &Node::icon, std::move(name));
}
Node Node::PushLike() const {
    return With(*this, &Node::pushLike, true);
}
Node Node::StartsGroup() const {
    return With(*this, &Node::startsGroup, true);
}
Node Node::Sorted() const {
    return With(*this, &Node::sorted, true);
}
Node Node::Columns(std::vector<CString> titles) const {
    return With(*this, &Node::columns, std::move(titles));
}
Node Node::HeaderCheck() const {
    return With(*this, &Node::headerCheck, true);
}
Node Node::MultiSelect() const {
    return With(*this, &Node::multiSelect, true);
}
// The arrows get an id of their own, which HasControl finds along with the field's.
Node Node::WithSpin(int spin) const {
    return With(*this, &Node::spinId, spin);
}

Row::Row(Nodes nodes) : Node(Kind::Row, kNoId, {}, nodes) {}
Column::Column(Nodes nodes) : Node(Kind::Column, kNoId, {}, nodes) {}
Form::Form(std::initializer_list<Nodes> rows) : Node(Kind::Form, kNoId) {
    // Each inner list becomes a Row child: two lines of a label and an edit give two rows of two
    // cells.
    for (const Nodes& cells : rows)
        children.push_back(Row(cells));
}
Stretch::Stretch() : Node(Kind::Stretch, kNoId) {}
Separator::Separator() : Node(Kind::Separator, kNoId) {}
Group::Group(const CString& title, const Node& content) : Group(kNoId, title, content) {}
Group::Group(int id, const CString& title, const Node& content) : Node(Kind::Group, id, title, {content}) {}
FoldGroup::FoldGroup(int id, const CString& title, const Node& content) : Node(Kind::FoldGroup, id, title, {content}) {}
Page::Page(const CString& title, const Node& content) : Node(Kind::Page, kNoId, title, {content}) {}
Tabs::Tabs(int id, Nodes pages) : Node(Kind::Tabs, id, {}, pages) {}
Split::Split(const Node& first, const Node& second, int firstShare) : Node(Kind::Split, kNoId, {}, {first, second}) {
    // For a split the width field holds a percentage, so calling Width on one would change the
    // share.
    width = firstShare;
}
Buttons::Buttons(Nodes nodes) : Node(Kind::Row, kNoId, {}, nodes) {
    // The stretch in front takes the spare room and pushes the buttons right. The kind stays Row,
    // so nothing else has to know of Buttons.
    children.insert(children.begin(), Stretch());
}
OkCancel::OkCancel(Nodes extra) : Node(Kind::Row, kNoId, {}, extra) {
    // With one extra button the row reads: extra, stretch, OK, Cancel.
    children.insert(children.end(), {Stretch(), Button(IDOK, L"确定"), Button(IDCANCEL, L"取消")});
}

Label::Label(int id, const CString& text) : Node(Kind::Label, id, text) {}
Edit::Edit(int id, const CString& text) : Node(Kind::Edit, id, text) {}
TextArea::TextArea(int id) : Node(Kind::TextArea, id) {}
Combo::Combo(int id, std::vector<CString> items) : Node(WithItems(Kind::Combo, id, std::move(items))) {}
DropList::DropList(int id, std::vector<CString> items) : Node(WithItems(Kind::DropList, id, std::move(items))) {}
List::List(int id, std::vector<CString> items) : Node(WithItems(Kind::List, id, std::move(items))) {}
CheckList::CheckList(int id, std::vector<CString> items) : Node(WithItems(Kind::CheckList, id, std::move(items))) {}
Tree::Tree(int id) : Node(Kind::Tree, id) {}
Button::Button(int id, const CString& text) : Node(Kind::Button, id, text) {}
Check::Check(int id, const CString& text) : Node(Kind::Check, id, text) {}
Radio::Radio(int id, const CString& text) : Node(Kind::Radio, id, text) {}
// Width and height go through the same fields as digits and lines, but here they count pixels.
Canvas::Canvas(int id, int width, int height) : Node(WithSize(Kind::Canvas, id, width, height)) {}
Slot::Slot(int id, int width, int height) : Node(WithSize(Kind::Slot, id, width, height)) {}

Toolbar::Toolbar(Nodes tools) : Node(Kind::Toolbar, kNoId, {}, tools) {}
Tool::Tool(int id, std::string icon, const CString& tip) : Node(AsTool(Kind::Button, id, std::move(icon), tip)) {}
ToolCheck::ToolCheck(int id, std::string icon, const CString& tip)
    : Node(AsTool(Kind::Check, id, std::move(icon), tip)) {}
ToolRadio::ToolRadio(int id, std::string icon, const CString& tip)
    : Node(AsTool(Kind::Radio, id, std::move(icon), tip)) {}

// Stores only the functions and its own address; no template is made yet. The address on the list
// is also why a Registration cannot be copied.
Registration::Registration(std::initializer_list<Maker> makers) : makers_(makers) {
    Registrations().push_back(this);
}

// From here on its templates are no longer found, and pointers to them end with it.
Registration::~Registration() {
    std::erase(Registrations(), this);
}

const std::vector<Template>& Registration::Templates() const {
    // The empty vector marks that the makers have not run. Once filled it is not changed again, so
    // pointers into it stay valid.
    if (templates_.empty()) {
        for (const Maker make : makers_)
            templates_.push_back(make());
    }
    return templates_;
}

// The first match wins, in order of registration. That order can vary between files, so ids need
// to be unique. A miss has made every registered template by the end.
const Template* FindTemplate(int id) {
    for (const Registration* registration : Registrations()) {
        for (const Template& layout : registration->Templates()) {
            if (layout.id == id) return &layout;
        }
    }
    return nullptr;
}

// Makes all templates that have not been used yet, so it costs more than a single lookup.
std::vector<const Template*> AllTemplates() {
    std::vector<const Template*> all;
    for (const Registration* registration : Registrations()) {
        for (const Template& layout : registration->Templates())
            all.push_back(&layout);
    }
    return all;
}

// Searches the node itself and everything below it, arrangements with an id included.
// Edit{5}.WithSpin(6) answers to both 5 and 6. Do not ask for kNoId: it matches any node without
// arrows.
bool HasControl(const Node& node, int id) {
    return node.id == id || node.spinId == id ||
           std::ranges::any_of(node.children, [id](const Node& child) { return HasControl(child, id); });
}

}  // namespace ui
