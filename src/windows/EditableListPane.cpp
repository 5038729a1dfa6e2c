/*
 * Builds the pane's list, divider and button bar and keeps each row's id in its item; setRows and
 * select change the list with its signals blocked, so only a user's choice reaches
 * userChangedSelection and goes out as selectionChanged.
 */
#include "EditableListPane.h"

#include "SymbolIcon.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QListWidget>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Role holding a stored record's id; rows for never-stored records carry none.
constexpr int idRole = Qt::UserRole;

QToolButton* barButton(SymbolIcon::Symbol symbol) {
    auto* button = new QToolButton;
    button->setIcon(SymbolIcon::icon(symbol));
    button->setAutoRaise(true);
    return button;
}

// Gives an id only when the item holds a qint64, so an item with no data reads as absent.
std::optional<qint64> idOf(const QListWidgetItem* item) {
    const QVariant id = item->data(idRole);
    if (id.metaType() != QMetaType::fromType<qint64>())
        return std::nullopt;
    return id.value<qint64>();
}

} // namespace

// The buttons are only created here; what they do is left to whoever takes them from addButton and
// removeButton.
EditableListPane::EditableListPane(int minimumWidth, int maximumWidth, QWidget* parent)
    : QWidget(parent), list_(new QListWidget), addButton_(barButton(SymbolIcon::Symbol::plus)),
      removeButton_(barButton(SymbolIcon::Symbol::minus)) {
    setMinimumWidth(minimumWidth);
    setMaximumWidth(maximumWidth);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setFrameShape(QFrame::NoFrame);
    connect(list_, &QListWidget::itemSelectionChanged, this,
            &EditableListPane::userChangedSelection);

    auto* divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Sunken);

    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(6, 6, 6, 6);
    bar->setSpacing(8);
    bar->addWidget(addButton_, 0, Qt::AlignVCenter);
    bar->addWidget(removeButton_, 0, Qt::AlignVCenter);
    bar->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(list_);
    layout->addWidget(divider);
    layout->addLayout(bar);
}

void EditableListPane::setRows(const QList<Row>& rows, std::optional<qint64> selectedID) {
    {
        // Blocked so that clearing and refilling emit no itemSelectionChanged, which would look
        // like a user choice.
        const QSignalBlocker quiet(list_);
        list_->clear();
        for (const auto& [id, text] : rows) {
            auto* item = new QListWidgetItem(text, list_);
            if (id)
                item->setData(idRole, QVariant::fromValue<qint64>(*id));
        }
    }
    select(selectedID);
}

void EditableListPane::setRowText(qsizetype row, const QString& text) {
    if (QListWidgetItem* item = list_->item(int(row)))
        item->setText(text);
}

void EditableListPane::select(std::optional<qint64> id) {
    const QSignalBlocker quiet(list_);
    // An absent id skips the loop and clears the selection, and so does an id that matches no row.
    for (int row = 0; id && row < list_->count(); ++row) {
        if (idOf(list_->item(row)) == id) {
            list_->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
            return;
        }
    }
    list_->clearSelection();
}

void EditableListPane::userChangedSelection() {
    const QList<QListWidgetItem*> selected = list_->selectedItems();
    // Single selection leaves at most one item; a selected unstored row reports an absent id, just
    // as a cleared selection does.
    emit selectionChanged(selected.isEmpty() ? std::nullopt : idOf(selected.first()));
}
