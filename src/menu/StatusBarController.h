#pragma once

#include "MenuKeyHandler.h"
#include "MenuToolTips.h"
#include "PreviewCache.h"
#include "PreviewMenuStyle.h"
#include "RebuildableMenu.h"

#include <QLineEdit>
#include <QPointer>
#include <QString>
#include <QSystemTrayIcon>

struct ClipItem;

// The tray icon and its menu: search field, the newest history entries, the snippet folders and
// the commands. The menu is built afresh every time it opens, so it always shows the store and
// the settings as they are; nothing keeps it up to date while it is closed.
class StatusBarController : public QObject {
    Q_OBJECT
public:
    StatusBarController();
    ~StatusBarController() override;

    // The status menu and the latest snippets pop-up (null once it has closed), for tests.
    QMenu* menu() { return &menu_; }
    QMenu* snippetsMenu() const { return snippetsMenu_; }

public slots:
    void menuNeedsUpdate();
    void menuDidClose();
    // Pastes the history entry whose id the item carries; the Alt key held asks for plain text.
    void pasteClip(const QAction* item);
    void clearHistory();
    void requestAX();
    void openPreferences();
    void openSnippetsEditor();
    void checkUpdates();
    // Pastes the snippet the item carries, as it was when the menu was built.
    void pasteSnippet(const QAction* item);
    void searchTextDidChange(const QString& text);
    void popUpSnippetsAtCursor();
    void popUpMenuAtCursor();

private:
    void rebuild();
    // The history items added, in order.
    QList<QAction*> appendClipItems();
    void appendSnippetSection(QMenu* target);
    void appendServiceItems(QMenu* target);
    void rebuildKeepingSearchFocus();
    QIcon icon(const ClipItem& clip);

    QSystemTrayIcon statusItem_;
    PreviewMenuStyle menuStyle_;
    MenuToolTips toolTips_;
    RebuildableMenu menu_;
    QPointer<QLineEdit> searchField_;
    QString searchQuery_;
    MenuKeyHandler keys_{&menu_};
    PreviewCache previews_;
    QPointer<QMenu> snippetsMenu_;
};
