// Turns the arrangements of a template into Qt layouts.
#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QSplitter>
#include <QTabWidget>
#include <QToolButton>
#include <algorithm>

#include "host/ui/internal.h"

namespace ui {
namespace {

// Walks the template's tree of nodes and builds widgets from it, from the top down. Build gives a
// node its Peer, gets the widget from Arrange or MakeControl, and returns the frame that the
// caller puts into its layout; Arrange comes back to Build for the children. Spare room is shared
// out by Grows, Widens and IsStretch, which look at the nodes and not at the widgets. The dialogs
// on tabs come later: ShowPage creates one when its tab is first shown.
constexpr int kSpacing = 6;
constexpr int kBlockSpacing = 10;  // between columns and groups that stand side by side
constexpr int kMargin = 10;
constexpr int kGroupMargin = 8;

// Relies on the order of Kind: whatever stands before Label is an arrangement, so a new kind has
// to be put on the right side of it.
bool IsArrangement(const Node& node) {
    return node.kind < Kind::Label;
}

// Searches the node and everything below it. A node that keeps its height ends the search there,
// so a list inside a group of fixed height does not make the group grow.
bool Holds(const Node& node, std::initializer_list<Kind> kinds) {
    if (node.keepsHeight) return false;
    return std::ranges::find(kinds, node.kind) != kinds.end() ||
           std::ranges::any_of(node.children, [kinds](const Node& child) { return Holds(child, kinds); });
}

// Whether it has a use for more room in both directions.
bool Grows(const Node& node) {
    // Tabs without children in the template leave the search nothing to find, so they count as
    // growing by themselves.
    if (node.kind == Kind::Tabs && node.children.empty()) return true;
    return Holds(node, {Kind::TextArea, Kind::List, Kind::CheckList, Kind::Tree, Kind::Canvas, Kind::Slot});
}

bool Widens(const Node& node) {
    return Holds(node, {Kind::Edit, Kind::Combo, Kind::DropList, Kind::Group});
}

bool IsStretch(const Node& node) {
    return node.kind == Kind::Stretch;
}

QBoxLayout* NewBox(QWidget* widget, QBoxLayout::Direction direction, int spacing, int margin = 0) {
    auto* box = new QBoxLayout(direction, widget);
    box->setSpacing(spacing);
    box->setContentsMargins(margin, margin, margin, margin);
    return box;
}

QWidget* NewSeparator(bool upright) {
    auto* line = new QFrame;
    line->setFrameShape(upright ? QFrame::VLine : QFrame::HLine);
    line->setForegroundRole(QPalette::Mid);
    return line;
}

class Builder {
public:
    explicit Builder(Peer& dialog) : dialog_(dialog) {}

    // Lays `content` out as the only thing in `holder`.
    void Fill(QWidget* holder, const Node& content, int margin) {
        QBoxLayout* box = NewBox(holder, QBoxLayout::TopToBottom, 0, margin);
        // An arrangement takes the whole height even if nothing in it grows, and shares it out
        // itself. A lone control that does not grow stays at the top, above a stretch.
        const bool fills = Grows(content) || IsArrangement(content);
        box->addWidget(Build(content), fills ? 1 : 0);
        if (!fills) box->addStretch();
    }

private:
    Peer& NewPeer(Kind kind, int id) {
        // The dialog's list holds shared pointers, so this reference stays good while nested calls
        // to Build add more peers.
        Peer& peer = *dialog_.controls.emplace_back(std::make_shared<Peer>());
        peer.kind = kind;
        peer.id = id;
        peer.dialog = dialog_.dialog;
        return peer;
    }

    QWidget* Build(const Node& node) {
        Peer& peer = NewPeer(node.kind, node.id);
        // This must come before the radio takes its number, so that a radio which starts a group
        // belongs to the new one.
        if (node.startsGroup) StartRadioGroup();
        if (node.kind == Kind::Radio) peer.radioGroup = radioGroup_;
        peer.sorted = node.sorted;
        peer.widget = IsArrangement(node) ? Arrange(node, peer) : MakeControl(node, peer);
        // A fold group has set its own frame by now, and that one is kept. The frame is what lies
        // in the parent's layout, so size policy, hiding and disabling below go to it and not to
        // the widget.
        if (!peer.frame) peer.frame = peer.widget;
        if (node.spinId != kNoId) AddSpin(peer, node.spinId);
        RegisterPeer(peer);

        peer.widget->setToolTip(ToQt(node.tip));
        QSizePolicy policy = peer.frame->sizePolicy();
        policy.setRetainSizeWhenHidden(node.keepsSpace);
        if (node.keepsHeight) policy.setVerticalPolicy(QSizePolicy::Fixed);
        peer.frame->setSizePolicy(policy);
        if (node.hidden) peer.frame->hide();
        if (node.disabled) peer.frame->setEnabled(false);
        return peer.frame;
    }

    void AddSpin(Peer& field, int id) {
        Peer& spin = NewPeer(Kind::Spin, id);
        // A weak pointer, so the spin does not keep its field alive.
        spin.buddy = field.weak_from_this();
        spin.widget = MakeSpin(spin);
        spin.frame = spin.widget;
        RegisterPeer(spin);
        // The new frame replaces the field's own, so hiding or disabling the field in Build takes
        // the spin with it.
        field.frame = new QWidget;
        field.frame->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        QBoxLayout* box = NewBox(field.frame, QBoxLayout::LeftToRight, 0);
        box->addWidget(field.widget, 1);
        box->addWidget(spin.widget);
    }

    // The counter never goes back, so a number is not given out twice, even after Arrange has
    // returned to an outer group.
    void StartRadioGroup() { radioGroup_ = ++radioGroupCount_; }

    QWidget* Arrange(const Node& node, Peer& peer) {
        if (node.kind == Kind::Row) return BuildRow(node);
        if (node.kind == Kind::Column) return BuildColumn(node);
        if (node.kind == Kind::Form) return BuildForm(node);
        if (node.kind == Kind::Separator) return NewSeparator(false);
        if (node.kind == Kind::Stretch) return new QWidget;

        // Radios after a frame carry on the group from before it. With group 1 outside, a first
        // group box gets 2, the radios after it are 1 again, and a second box gets 3.
        const int outerGroup = radioGroup_;
        StartRadioGroup();
        QWidget* widget = BuildFrame(node, peer);
        radioGroup_ = outerGroup;
        return widget;
    }

    // The arrangements whose radios are a group of their own.
    QWidget* BuildFrame(const Node& node, Peer& peer) {
        if (node.kind == Kind::Toolbar) return BuildToolbar(node);
        if (node.kind == Kind::FoldGroup) return BuildFoldGroup(node, peer);
        if (node.kind == Kind::Tabs) return BuildTabs(node, peer);
        if (node.kind == Kind::Split) return BuildSplit(node);
        QWidget* frame = node.kind == Kind::Group ? new QGroupBox(Caption(node.text)) : new QWidget;
        // Takes the first child alone as the content, so the node must have one; the same holds
        // for a fold group.
        Fill(frame, node.children.front(), kGroupMargin);
        return frame;
    }

    QWidget* BuildRow(const Node& node) {
        auto* row = new QWidget;
        const bool ofBlocks = std::ranges::any_of(
            node.children, [](const Node& child) { return IsArrangement(child) && !IsStretch(child); });
        QBoxLayout* box = NewBox(row, QBoxLayout::LeftToRight, ofBlocks ? kBlockSpacing : kSpacing);
        const bool stretched = std::ranges::any_of(node.children, IsStretch);
        // One rule for the whole row, the strongest that applies. Beside a list an edit gets
        // factor 0 and the list 1; beside a stretch the edit also gets 0; with labels alone the
        // edit gets 1.
        const auto takesRoom = Grows(node) ? Grows : stretched ? IsStretch : Widens;
        for (const Node& child : node.children) {
            if (IsStretch(child))
                box->addStretch(takesRoom(child) ? 1 : 0);
            else
                box->addWidget(child.kind == Kind::Separator ? NewSeparator(true) : Build(child),
                               takesRoom(child) ? 1 : 0);
        }
        // A row of nothing but buttons shares its width among them; checks and labels keep to the left.
        const bool buttons = std::ranges::all_of(node.children, [](const Node& child) {
            return (child.kind == Kind::Button && !child.flat) || child.pushLike;
        });
        if (!buttons && std::ranges::none_of(node.children, takesRoom)) box->addStretch(1);
        return row;
    }

    QWidget* BuildColumn(const Node& node) {
        auto* column = new QWidget;
        QBoxLayout* box = NewBox(column, QBoxLayout::TopToBottom, kSpacing);
        // Widens has no part here: an edit has a use for more width, not for more height.
        const auto takesRoom = Grows(node) ? Grows : IsStretch;
        for (const Node& child : node.children) {
            if (IsStretch(child))
                box->addStretch(takesRoom(child) ? 1 : 0);
            else
                box->addWidget(Build(child), takesRoom(child) ? 1 : 0);
        }
        // With no child to take the spare height, a stretch at the end keeps the children together
        // at the top.
        if (std::ranges::none_of(node.children, takesRoom)) box->addStretch(1);
        return column;
    }

    // Each child is a line and its children are the cells. The lines are not built themselves, so
    // they get neither widget nor peer.
    QWidget* BuildForm(const Node& node) {
        auto* form = new QWidget;
        auto* grid = new QGridLayout(form);
        grid->setContentsMargins(0, 0, 0, 0);
        grid->setSpacing(kSpacing);
        int columns = 0;
        for (const Node& line : node.children)
            columns = std::max(columns, int(line.children.size()));

        bool widens = false;
        const int rows = int(node.children.size());
        for (int row = 0; row < rows; ++row) {
            const std::vector<Node>& cells = node.children[row].children;
            for (int column = 0; column < int(cells.size()); ++column) {
                const Node& cell = cells[column];
                // The last cell of a short line reaches to the right edge: of 3 columns, the
                // second of two cells spans 2, and a lone cell spans all 3.
                const int span = &cell == &cells.back() ? columns - column : 1;
                grid->addWidget(Build(cell), row, column, 1, span);
                if (Grows(cell)) grid->setRowStretch(row, 1);
                // A cell across several columns does not say which of them should widen, so it has
                // no say in the column stretch.
                if (span > 1 || !(Grows(cell) || Widens(cell))) continue;
                grid->setColumnStretch(column, 1);
                widens = true;
            }
        }
        if (!widens && columns > 0) grid->setColumnStretch(columns - 1, 1);
        // Row number `rows` lies just below the last line and is empty; it takes the spare height
        // so that the lines stay together.
        if (!Grows(node)) grid->setRowStretch(rows, 1);
        return form;
    }

    QWidget* BuildToolbar(const Node& node) {
        auto* bar = new QWidget;
        QBoxLayout* box = NewBox(bar, QBoxLayout::LeftToRight, 1);
        for (const Node& tool : node.children) {
            const bool separates = tool.kind == Kind::Separator;
            // A separator parts the radios of a toolbar into groups, without a mark on the radio
            // itself.
            if (separates) StartRadioGroup();
            box->addWidget(separates ? NewSeparator(true) : Build(tool));
        }
        box->addStretch(1);
        return bar;
    }

    QWidget* BuildFoldGroup(const Node& node, Peer& peer) {
        auto* title = new QToolButton;
        title->setText(Caption(node.text));
        title->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        constexpr int kArrowSize = 10;
        title->setIconSize({kArrowSize, kArrowSize});
        title->setStyleSheet("QToolButton { border: none; padding: 2px; }");
        title->setCheckable(true);
        auto* body = new QFrame;
        body->setFrameShape(QFrame::StyledPanel);
        Fill(body, node.children.front(), kGroupMargin);

        // The title button becomes the peer's widget, while this frame holds both title and body,
        // so hiding the peer's frame hides the whole group.
        peer.frame = new QWidget;
        QBoxLayout* box = NewBox(peer.frame, QBoxLayout::TopToBottom, 2);
        box->addWidget(title);
        box->addWidget(body, 1);
        QObject::connect(title, &QToolButton::toggled, [title, body](bool open) {
            title->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
            body->setVisible(open);
        });
        // The button starts unchecked, so this emits toggled, which sets the arrow and shows the
        // body. It has to follow that connection, and the body must already have its parent, or it
        // would be shown as a window of its own. Click hangs on clicked, which setChecked does not
        // emit.
        title->setChecked(true);
        QObject::connect(title, &QToolButton::clicked,
                         [held = peer.shared_from_this()] { Raise(*held, {Event::Click}); });
        return title;
    }

    QWidget* BuildSplit(const Node& node) {
        auto* splitter = new QSplitter(Qt::Horizontal);
        splitter->setChildrenCollapsible(false);
        for (const Node& pane : node.children)
            splitter->addWidget(Build(pane));
        // The first pane's share of the width is given in percent.
        constexpr int kWhole = 100;
        // Kept within 1 to 99, so that neither pane gets a share of nothing.
        const int share = std::clamp(node.width, 1, kWhole - 1);
        splitter->setStretchFactor(0, share);
        splitter->setStretchFactor(1, kWhole - share);
        // The panes' own wishes would decide the parting otherwise.
        constexpr int kPartsOfTheWidth = 1000;
        // The splitter scales these sizes to its real width, so their ratio is what counts: a
        // share of 30 gives 30000 to 70000. The stretch factors above govern later resizing.
        splitter->setSizes({share * kPartsOfTheWidth, (kWhole - share) * kPartsOfTheWidth});
        return splitter;
    }

    QWidget* BuildTabs(const Node& node, Peer& peer) {
        auto* tabs = new QTabWidget;
        tabs->setUsesScrollButtons(false);
        for (const Node& page : node.children) {
            tabs->addTab(Build(page), Caption(page.text));
            // The pages run in step with the tabs, null until a dialog is put there; TurnPage and
            // ShowPage use the tab's index on both.
            peer.pages.push_back(nullptr);
        }
        // Adding the first tab already makes it current, so the index is read, and the signal
        // connected, after the loop; building the tabs thus turns no page.
        peer.current = tabs->currentIndex();
        QObject::connect(tabs, &QTabWidget::currentChanged, [held = peer.shared_from_this()](int index) {
            if (held->widget) RunHandler([&] { TurnPage(*held, index); });
        });
        return tabs;
    }

    // The page that is left may refuse, and then stays in front.
    static void TurnPage(Peer& tabs, int index) {
        // Qt has already changed the tab, but `current` still names the page being left. Going
        // from 0 to 2, page 0 is put back in front first, and is then asked. If it refuses,
        // nothing more happens; if it agrees, page 2 is shown and activated before Select is
        // raised.
        if (CDialog* left = tabs.current >= 0 ? tabs.pages[tabs.current] : nullptr) {
            ShowPage(tabs, tabs.current);
            if (!DialogAccess::KillActive(*left)) return;
        }
        ShowPage(tabs, index);
        Raise(tabs, {Event::Select});
    }

    Peer& dialog_;
    int radioGroupCount_ = 1;
    int radioGroup_ = 1;
};

}  // namespace

void BuildControls(Peer& dialog, const Node& content) {
    Builder(dialog).Fill(dialog.widget, content, kMargin);
}

void FillSlot(Peer& slot, QWidget* widget) {
    // The slot's widget must already have a layout. The focus proxy hands the slot's focus on to
    // the widget put into it.
    slot.widget->layout()->addWidget(widget);
    slot.widget->setFocusProxy(widget);
}

void ShowPage(Peer& tabs, int index) {
    auto* widget = static_cast<QTabWidget*>(tabs.widget);
    if (!widget || index < 0 || index >= widget->count()) return;
    // Stores the new index and notes whether it differs. Showing the current page again creates
    // its dialog if need be, but does not activate it again.
    const bool turned = std::exchange(tabs.current, index) != index;
    CDialog* page = tabs.pages[index];
    if (page && !page->IsWindow()) DialogAccess::CreateInside(*page, *tabs.dialog, widget->widget(index));
    {
        // Without this, setCurrentIndex would emit currentChanged and run TurnPage again from
        // inside the turn.
        const QSignalBlocker blocker(widget);
        widget->setCurrentIndex(index);
    }
    if (page && turned) DialogAccess::SetActive(*page);
}

}  // namespace ui
