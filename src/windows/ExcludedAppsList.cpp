/*
 * Keeps the excluded application ids, adds one through the picker and removes one from its row's
 * button. Every change goes through store, which writes the whole list to Settings and then
 * rebuilds every row through showApps and row.
 */
#include "ExcludedAppsList.h"

#include "ApplicationPicker.h"
#include "CanonicalText.h"
#include "DesktopEntries.h"
#include "Settings.h"
#include "SymbolIcon.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

// The given list is taken as it stands; only adding checks for duplicates.
ExcludedAppsList::ExcludedAppsList(QStringList apps, ApplicationPicker& picker, QWidget* parent)
    : QWidget(parent), apps_(std::move(apps)), picker_(picker), list_(new QListWidget(this)) {
    auto* caption =
        new QLabel(QStringLiteral("Скопированное в этих приложениях не попадает в историю."), this);
    caption->setWordWrap(true);
    QFont captionFont = caption->font();
    captionFont.setPointSizeF(captionFont.pointSizeF() - 1);
    caption->setFont(captionFont);
    caption->setForegroundRole(QPalette::PlaceholderText);

    list_->setObjectName(QStringLiteral("excludedApps"));
    list_->setFixedHeight(120);
    // Rows are neither selectable nor focusable; each is acted on only through its own remove
    // button.
    list_->setSelectionMode(QAbstractItemView::NoSelection);
    list_->setFocusPolicy(Qt::NoFocus);

    auto* add = new QPushButton(QStringLiteral("Добавить приложение…"), this);
    add->setObjectName(QStringLiteral("addApp"));
    connect(add, &QPushButton::clicked, this, &ExcludedAppsList::addApp);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(caption);
    column->addWidget(list_);
    column->addWidget(add, 0, Qt::AlignLeft);
    showApps();
}

void ExcludedAppsList::remove(const QString& app) {
    // Removes every entry that CanonicalText::equal matches, so duplicates under that comparison
    // all go at once.
    apps_.removeIf([&](const QString& listed) { return CanonicalText::equal(listed, app); });
    store();
}

void ExcludedAppsList::addApp() {
    const std::optional<QString> entry = picker_.chooseDesktopEntry(window());
    if (!entry)
        return;
    // The desktop-entry id: what the clipboard watch finds for the application's windows too.
    const std::optional<QString> app = DesktopEntries::entryID(*entry);
    // A file that yields no id, or an id already listed under CanonicalText::equal, changes and
    // saves nothing.
    if (!app || std::any_of(apps_.cbegin(), apps_.cend(), [&](const QString& listed) {
            return CanonicalText::equal(listed, *app);
        }))
        return;
    apps_.append(*app);
    store();
}

void ExcludedAppsList::store() {
    Settings::setExcludedApps(apps_);
    showApps();
}

void ExcludedAppsList::showApps() {
    // Clearing drops every row widget, so the rows are rebuilt from apps_ on each change.
    list_->clear();
    for (const QString& app : apps_) {
        auto* item = new QListWidgetItem(list_);
        QWidget* widget = row(app);
        // The item takes the row widget's size hint so that the list leaves room for the whole
        // row.
        item->setSizeHint(widget->sizeHint());
        list_->setItemWidget(item, widget);
    }
}

QWidget* ExcludedAppsList::row(const QString& app) {
    auto* widget = new QWidget;
    // Shown as stored: never read as markup or looked up as anything else.
    auto* name = new QLabel(app, widget);
    name->setObjectName(QStringLiteral("identifier"));
    name->setTextFormat(Qt::PlainText);
    QFont monospace = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // The id is shown in the system's fixed-width font, one point smaller than this widget's font.
    monospace.setPointSizeF(font().pointSizeF() - 1);
    name->setFont(monospace);
    auto* remove = new QToolButton(widget);
    remove->setObjectName(QStringLiteral("remove"));
    remove->setIcon(SymbolIcon::icon(SymbolIcon::Symbol::removeRow));
    remove->setAutoRaise(true);
    remove->setFocusPolicy(Qt::NoFocus);
    // The list deletes its row widgets later, so the button may go with its own click.
    connect(remove, &QToolButton::clicked, this, [this, app] { this->remove(app); });
    auto* layout = new QHBoxLayout(widget);
    layout->setContentsMargins(6, 2, 6, 2);
    layout->addWidget(name, 0, Qt::AlignVCenter);
    layout->addStretch(1);
    layout->addWidget(remove, 0, Qt::AlignVCenter);
    return widget;
}
