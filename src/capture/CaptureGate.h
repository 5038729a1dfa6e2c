#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>

// Lets the image worker store only at a moment when the main thread has no menu, dialog or alert
// open. The worker asks while it holds the store: a menu that opens after a yes reads the history
// only once the write is done, so no open menu ever shows entries that the write then trims away.
class CaptureGate {
public:
    // Main thread: whether a popup menu or a modal dialog is open.
    static bool interactionOpen();

    CaptureGate();
    CaptureGate(const CaptureGate&) = delete;
    CaptureGate& operator=(const CaptureGate&) = delete;

    // Main thread: nothing is open now; a worker turned away may ask again.
    void reopen();
    // Main thread, around a wait for the worker: the main thread runs nothing meanwhile, so what
    // is open when the wait begins is the answer to every question asked during it.
    void beginWaiting();
    void endWaiting();

    // Worker: waits until asking makes sense again after a no.
    void waitForTurn();
    // Worker, while it holds the store: whether it may write now. Asks the main thread unless
    // that is waiting; no answer in time counts as a no, since the main thread may itself be
    // waiting for the store.
    bool admit();
    // Worker: whether the main thread is waiting for it.
    bool mainThreadWaiting() const;

private:
    // Shared with answers still on their way to the main thread.
    struct State {
        mutable std::mutex mutex;
        std::condition_variable changed;
        bool mayAsk = true;
        bool waiting = false;
        bool quietWhileWaiting = false;
        unsigned long long question = 0;
        bool answered = false;
        bool answer = false;
    };

    std::shared_ptr<State> state_;
};
