/*
 * Keeps a dock with two trees in step with the current drawing: the layer groups above, and below
 * them the layers of the chosen group with their switches. Refresh is the way in: it applies the
 * wish to show the panel, then refills both trees when the database or its revision differs from
 * what was last listed. A clicked switch does not touch the drawing itself; it becomes a -LAYER
 * line handed to run_, and a later Refresh shows the outcome. While the trees are being filled,
 * filling_ keeps their signals from being taken for clicks.
 */
#include "host/shell/layer_panel.h"

#include <QDockWidget>
#include <QHeaderView>
#include <QMainWindow>
#include <QPainter>
#include <QPixmap>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "host/commands/host_commands.h"
#include "host/db/database.h"
#include "host/db/layer_filters.h"
#include "host/db/object_ptr.h"
#include "host/db/tables.h"
#include "host/editor/commands.h"
#include "host/ui/peer.h"

namespace {

// The command flips only this wish, and Refresh carries it out on the dock. The dock's own close
// button and menu entry write it back through visibilityChanged.
bool g_panelWanted = false;

enum Column { kName, kOn, kThawed, kUnlocked, kColour, kColumnCount };

constexpr int kAllLayers = -1;  // a filter that holds no layers of its own
constexpr int kGroupsHeight = 150;
constexpr int kLeastListWidth = 260;

QIcon Swatch(const AcCmColor& colour) {
    constexpr int kSize = 12;  // pixels
    constexpr QRgb kEdgeColor = 0x39424E;
    // A round patch, so that it does not pass for a switch.
    QPixmap patch(kSize, kSize);
    patch.fill(Qt::transparent);
    QPainter painter(&patch);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(kEdgeColor));
    painter.setBrush(QColor(colour.red(), colour.green(), colour.blue()));
    // The edge runs through the middle of the outer pixels.
    painter.drawEllipse(QRectF(0.5, 0.5, kSize - 1, kSize - 1));
    painter.end();
    return QIcon(patch);
}

}  // namespace

LayerPanel::LayerPanel(QMainWindow& window, std::function<void(const CString&)> run) : run_(std::move(run)) {
    dock_ = new QDockWidget("图层", &window);
    dock_->setObjectName("layerPanel");
    // Without DockWidgetFloatable the panel can change sides but not be torn off as a window of
    // its own.
    dock_->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetClosable);
    list_ = new QTreeWidget(dock_);
    list_->setColumnCount(kColumnCount);
    list_->setHeaderLabels({"图层", "开", "解冻", "解锁", "颜色"});
    list_->setRootIsDecorated(false);
    list_->setFocusPolicy(Qt::ClickFocus);  // the keys that walk the rows; what is typed goes on to the command line
    list_->header()->setStretchLastSection(false);
    list_->header()->setSectionResizeMode(kName, QHeaderView::Stretch);
    for (const int column : {kOn, kThawed, kUnlocked, kColour})
        list_->header()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    list_->setMinimumWidth(kLeastListWidth);
    // itemChanged also comes for each change that FillLayers makes; without the test of filling_ a
    // refill would run -LAYER for its own rows.
    QObject::connect(list_, &QTreeWidget::itemChanged, [this](QTreeWidgetItem* row, int column) {
        if (!filling_ && row) Switched(*row, column);
    });
    groups_ = new QTreeWidget(dock_);
    groups_->setHeaderLabels({"图层组"});
    groups_->setFocusPolicy(Qt::ClickFocus);
    groups_->setMaximumHeight(kGroupsHeight);
    groups_->hide();
    QObject::connect(groups_, &QTreeWidget::currentItemChanged, [this](QTreeWidgetItem* group, QTreeWidgetItem*) {
        if (!filling_) ChooseGroup(group);
    });
    auto* content = new QWidget(dock_);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    column->addWidget(groups_);
    column->addWidget(list_);
    dock_->setWidget(content);
    window.addDockWidget(Qt::RightDockWidgetArea, dock_);
    dock_->hide();
    // isVisibleTo leaves the parent's own state out, so a panel in a main window that is not shown
    // does not count as closed.
    QObject::connect(dock_, &QDockWidget::visibilityChanged, [this](bool) {
        if (!filling_) g_panelWanted = dock_->isVisibleTo(dock_->parentWidget());
    });
}

// The handlers capture this and have no context object that would end them with the panel. The
// three widgets must still exist here, so the panel has to go before its window does.
LayerPanel::~LayerPanel() {
    QObject::disconnect(dock_, nullptr, nullptr, nullptr);
    QObject::disconnect(list_, nullptr, nullptr, nullptr);
    QObject::disconnect(groups_, nullptr, nullptr, nullptr);
}

void RegisterLayerPanelCommand() {
    acedRegCmds().addCommand(kHostCommandGroup, L"LAYERPANEL", ACRX_CMD_TRANSPARENT,
                             [] { g_panelWanted = !g_panelWanted; });
}

void LayerPanel::Refresh() {
    if (dock_->isVisibleTo(dock_->parentWidget()) != g_panelWanted) {
        // setVisible can set off the handler that writes g_panelWanted, so the wish is kept in a
        // copy and put back afterwards.
        const bool wanted = g_panelWanted;
        dock_->setVisible(wanted);
        g_panelWanted = wanted;
    }
    const AcDbDatabase* database = acdbCurDwg();
    if (!database) {
        list_->clear();
        shown_ = nullptr;
        return;
    }
    // Both must match: going from one drawing to another that happens to have the same revision
    // still refills the trees.
    if (database == shown_ && database->revision() == revision_) return;
    shown_ = database;
    revision_ = database->revision();
    Fill(*database);
}

// The groups come first, because FillLayers reads the current group and its place in groupLayers_.
void LayerPanel::Fill(const AcDbDatabase& database) {
    FillGroups(database);
    FillLayers(database);
}

// Walks the filter tree from the root, parents before children. An id filter stores its layers in
// groupLayers_ and keeps their index in its item: the first one met gets 0, the next 1, while the
// root, if it is a plain filter, gets kAllLayers. The items are new each time, so the choice is
// found again by its path of names.
void LayerPanel::FillGroups(const AcDbDatabase& database) {
    filling_ = true;
    groups_->clear();
    groupLayers_.clear();
    AcLyLayerFilter* root = nullptr;
    AcLyLayerFilter* current = nullptr;
    aclyGetLayerFilterManager(const_cast<AcDbDatabase*>(&database))->getFilters(root, current);
    QTreeWidgetItem* chosen = nullptr;
    const auto add = [&](const auto& self, const AcLyLayerFilter& filter, QTreeWidgetItem* item,
                         const std::vector<CString>& path) -> void {
        item->setText(0, ui::ToQt(filter.name()));
        int layers = kAllLayers;
        if (filter.isIdFilter()) {
            layers = static_cast<int>(groupLayers_.size());
            groupLayers_.push_back(static_cast<const AcLyLayerGroup&>(filter).layerIds());
        }
        item->setData(0, Qt::UserRole, layers);
        if (!chosen && path == chosenGroup_) chosen = item;
        for (const AcLyLayerFilter* nested : filter.getNestedFilters()) {
            std::vector<CString> below = path;
            below.push_back(nested->name());
            self(self, *nested, new QTreeWidgetItem(item), below);
        }
    };
    auto* top = new QTreeWidgetItem(groups_);
    add(add, *root, top, {});
    groups_->expandAll();
    groups_->setCurrentItem(chosen ? chosen : top);
    // The chosen group is gone, so the root is current; the old path is dropped too, or a group of
    // that name made later would be chosen unasked.
    if (!chosen) chosenGroup_.clear();
    groups_->setVisible(!root->getNestedFilters().empty());
    filling_ = false;
}

// Climbs from the item and puts each name in front, stopping at the root, which has no parent. For
// B under A under the root the path grows from {B} to {A, B}; the root, or no item, gives the
// empty path.
void LayerPanel::ChooseGroup(const QTreeWidgetItem* group) {
    chosenGroup_.clear();
    for (const QTreeWidgetItem* item = group; item && item->parent(); item = item->parent())
        chosenGroup_.insert(chosenGroup_.begin(), ui::FromQt(item->text(0)));
    if (shown_) FillLayers(*shown_);
}

void LayerPanel::FillLayers(const AcDbDatabase& database) {
    filling_ = true;
    list_->clear();
    // isHidden tells whether the tree itself was hidden, as FillGroups does for a drawing without
    // groups; isVisible would also be false while the main window is not shown.
    const QTreeWidgetItem* group = groups_->isHidden() ? nullptr : groups_->currentItem();
    const int held = group ? group->data(0, Qt::UserRole).toInt() : kAllLayers;
    const AcDbObjectId current = database.clayer();
    for (const AcDbObjectId id : database.records(SymbolTable::Layer)) {
        if (held != kAllLayers && std::ranges::find(groupLayers_[held], id) == groupLayers_[held].end()) continue;
        const TAcDbObjectPtr<AcDbLayerTableRecord> layer(id);
        if (!layer) continue;
        auto* row = new QTreeWidgetItem(list_);
        row->setText(kName, ui::ToQt(layer->name));
        if (id == current) {
            QFont bold = row->font(kName);
            bold.setBold(true);
            row->setFont(kName, bold);
        }
        // The columns name the usable state, so each tick is the reverse of the record's flag: a
        // frozen layer has no tick under thawed.
        row->setCheckState(kOn, layer->isOff ? Qt::Unchecked : Qt::Checked);
        row->setCheckState(kThawed, layer->isFrozen ? Qt::Unchecked : Qt::Checked);
        row->setCheckState(kUnlocked, layer->isLocked ? Qt::Unchecked : Qt::Checked);
        row->setIcon(kColour, Swatch(layer->color));
        row->setText(kColour, QString::number(layer->color.colorIndex()));
    }
    filling_ = false;
}

// Runs after the row has taken its new state. Unticking the first switch of layer A gives
// "-LAYER", "OFF" and "A" on lines of their own; the newline that RequestCommand adds then makes
// an empty answer. Changes in the name and colour columns match no option and run nothing.
void LayerPanel::Switched(const QTreeWidgetItem& row, int column) {
    const bool checked = row.checkState(column) == Qt::Checked;
    const wchar_t* option = nullptr;
    if (column == kOn) option = checked ? L"ON" : L"OFF";
    if (column == kThawed) option = checked ? L"T" : L"F";
    if (column == kUnlocked) option = checked ? L"U" : L"LO";
    if (!option) return;
    run_(CString(L"-LAYER\n") + option + L"\n" + ui::FromQt(row.text(kName)) + L"\n");
    revision_ = 0;  // shows the state that -LAYER leaves, also when it refused
}
