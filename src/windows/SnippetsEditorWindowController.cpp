#include "SnippetsEditorWindowController.h"

#include "SnippetsEditorView.h"
#include "WindowPresenter.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

namespace {

constexpr QSize contentSize(720, 460);

// Titled, closable and resizable, with no button to minimise it.
constexpr Qt::WindowFlags windowFlags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                        Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                                        Qt::WindowCloseButtonHint;

// The screen the user is working on: the one under the pointer that opened the menu.
QScreen* screenOfPointer() {
    QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
    return screen ? screen : QGuiApplication::primaryScreen();
}

} // namespace

SnippetsEditorWindowController& SnippetsEditorWindowController::shared() {
    static SnippetsEditorWindowController instance;
    return instance;
}

void SnippetsEditorWindowController::show() {
    if (!window_) {
        window_ = new SnippetsEditorView;
        window_->setWindowTitle(QStringLiteral("Korvela — Сниппеты"));
        window_->setWindowFlags(windowFlags);
        window_->resize(contentSize);
        if (QScreen* screen = screenOfPointer()) {
            QRect placed(QPoint(), contentSize);
            placed.moveCenter(screen->availableGeometry().center());
            window_->move(placed.topLeft());
        }
    }
    WindowPresenter::present(*window_);
}
