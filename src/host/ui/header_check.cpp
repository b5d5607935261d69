// The box in the header of a check list under columns: it ticks or clears every row, and follows the rows, on while
// there are rows and all of them are ticked.
#include <QCheckBox>
#include <QHeaderView>
#include <QIcon>
#include <QListView>
#include <QPixmap>
#include <QStandardItemModel>

#include "host/ui/controls.h"
#include "host/ui/internal.h"

namespace ui {
namespace {

// Builds a check box inside the list's header and ties it to the row model both ways: row changes
// set the box, and a click on the box sets the rows. No pointer to the box is kept; the
// CCheckListBox methods find it again by its object name under the peer's frame, and answer false
// when there is none.
constexpr int kBoxPadding = 4;
constexpr char kBoxName[] = "headerCheck";

bool AllTicked(const QStandardItemModel& rows) {
    if (rows.rowCount() == 0) return false;
    for (int row = 0; row < rows.rowCount(); ++row)
        if (rows.item(row)->checkState() != Qt::Checked) return false;
    return true;
}

QCheckBox* HeaderBoxOf(const std::shared_ptr<Peer>& peer) {
    return peer && peer->frame ? peer->frame->findChild<QCheckBox*>(kBoxName) : nullptr;
}

}  // namespace

void PutCheckInHeader(Peer& peer) {
    auto* list = dynamic_cast<QListView*>(peer.widget);
    auto* header = peer.frame ? peer.frame->findChild<QHeaderView*>() : nullptr;
    auto* rows = list ? qobject_cast<QStandardItemModel*>(list->model()) : nullptr;
    auto* titles = header ? qobject_cast<QStandardItemModel*>(header->model()) : nullptr;
    // The header must already have its first title, since the room for the box is made through
    // that item's icon. Without it no box is made and HasHeaderCheck stays false.
    if (!rows || !titles || !titles->horizontalHeaderItem(0)) return;

    auto* box = new QCheckBox(header);
    box->setObjectName(kBoxName);
    box->setFocusPolicy(Qt::NoFocus);
    const QSize size = box->sizeHint();
    // The first title moves right of the box: an empty picture as wide as the box holds its place.
    QPixmap room(size.width(), 1);
    room.fill(Qt::transparent);
    titles->horizontalHeaderItem(0)->setIcon(QIcon(room));
    const auto place = [header, box, size] {
        box->setGeometry(header->sectionViewportPosition(0) + kBoxPadding, (header->height() - size.height()) / 2,
                         size.width(), size.height());
    };
    QObject::connect(header, &QHeaderView::sectionResized, box, place);
    QObject::connect(header, &QHeaderView::geometriesChanged, box, place);
    place();

    const auto follow = [rows, box] {
        const QSignalBlocker quiet(box);
        box->setChecked(AllTicked(*rows));
    };
    QObject::connect(rows, &QStandardItemModel::dataChanged, box, follow);
    QObject::connect(rows, &QStandardItemModel::rowsInserted, box, follow);
    QObject::connect(rows, &QStandardItemModel::rowsRemoved, box, follow);
    QObject::connect(rows, &QStandardItemModel::modelReset, box, follow);
    follow();

    QObject::connect(box, &QCheckBox::clicked, box, [held = peer.shared_from_this(), rows, follow](bool on) {
        for (int row = 0; row < rows->rowCount(); ++row)
            rows->item(row)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
        // Ticking a row emits dataChanged, so follow may already have changed the box during the
        // loop; `on` is a copy and is not affected. With no rows the loop signals nothing, and
        // this call turns the box that the click switched on off again.
        follow();
        Raise(*held, {Event::Select});
    });
}

}  // namespace ui

bool CCheckListBox::HasHeaderCheck() const {
    return ui::HeaderBoxOf(peer_) != nullptr;
}

bool CCheckListBox::GetHeaderCheck() const {
    const QCheckBox* box = ui::HeaderBoxOf(peer_);
    return box && box->isChecked();
}

bool CCheckListBox::ClickHeaderCheck() {
    QCheckBox* box = ui::HeaderBoxOf(peer_);
    if (!box) return false;
    // click() emits clicked, which setChecked would not, so the rows change and Select is raised
    // as for a person's click.
    box->click();
    return true;
}
