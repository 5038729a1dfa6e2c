/*
 * Keeps one snippet editor window for the whole process. The first show() builds it at 720 by 460
 * and centres it on the pointer's screen; every call then brings it forward through
 * WindowPresenter.
 */
#include "SnippetsEditorWindowController.h"

#include "SnippetsEditorView.h"
#include "WindowPresenter.h"

namespace {

// Its width equals the sum of the splitter's starting pane widths in SnippetsEditorView.
constexpr QSize contentSize(720, 460);

// Titled, closable and resizable, with no button to minimise it.
constexpr Qt::WindowFlags windowFlags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                        Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                                        Qt::WindowCloseButtonHint;

} // namespace

SnippetsEditorWindowController& SnippetsEditorWindowController::shared() {
    // This is a function-local static, so it is built on the first call to shared().
    static SnippetsEditorWindowController instance;
    return instance;
}

// Only the first call sets the size and position. Later calls show the window wherever the user
// last left it.
void SnippetsEditorWindowController::show() {
    if (!window_) {
        window_ = new SnippetsEditorView;
        window_->setWindowTitle(QStringLiteral("Korvela — Сниппеты"));
        window_->setWindowFlags(windowFlags);
        window_->resize(contentSize);
        WindowPresenter::centreOnPointerScreen(*window_);
    }
    WindowPresenter::present(*window_);
}
