#include "CaptureGate.h"

#include <QApplication>

#include <chrono>

namespace {

// An idle main thread answers within a millisecond; one that is busy, or blocked on the store
// this worker holds, must not keep the store from everyone for longer than this.
constexpr std::chrono::milliseconds patience{50};

} // namespace

bool CaptureGate::interactionOpen() {
    return QApplication::activePopupWidget() || QApplication::activeModalWidget();
}

CaptureGate::CaptureGate() : state_(std::make_shared<State>()) {
}

void CaptureGate::reopen() {
    const std::lock_guard lock(state_->mutex);
    state_->mayAsk = true;
    state_->changed.notify_all();
}

void CaptureGate::beginWaiting() {
    const bool quiet = !interactionOpen();
    const std::lock_guard lock(state_->mutex);
    state_->waiting = true;
    state_->quietWhileWaiting = quiet;
    state_->changed.notify_all();
}

void CaptureGate::endWaiting() {
    const std::lock_guard lock(state_->mutex);
    state_->waiting = false;
}

void CaptureGate::waitForTurn() {
    std::unique_lock lock(state_->mutex);
    state_->changed.wait(lock, [this] { return state_->mayAsk || state_->waiting; });
}

bool CaptureGate::admit() {
    QCoreApplication* const app = QCoreApplication::instance();
    std::unique_lock lock(state_->mutex);
    if (!state_->waiting && app) {
        const unsigned long long question = ++state_->question;
        state_->answered = false;
        QMetaObject::invokeMethod(
            app,
            [state = state_, question] {
                const bool quiet = !interactionOpen();
                const std::lock_guard lock(state->mutex);
                // An answer to a question given up on is no answer to the next one.
                if (state->question != question)
                    return;
                state->answered = true;
                state->answer = quiet;
                state->changed.notify_all();
            },
            Qt::QueuedConnection);
        state_->changed.wait_for(lock, patience,
                                 [this] { return state_->answered || state_->waiting; });
    }
    const bool admitted = state_->waiting ? state_->quietWhileWaiting
                          : app           ? state_->answered && state_->answer
                                          : true;
    if (!admitted)
        state_->mayAsk = false;
    return admitted;
}

bool CaptureGate::mainThreadWaiting() const {
    const std::lock_guard lock(state_->mutex);
    return state_->waiting;
}
