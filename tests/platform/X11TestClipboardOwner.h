#pragma once

#include <QByteArray>
#include <QList>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>
#include <utility>

// Another X client that takes the CLIPBOARD and serves it from a thread of its own, over its own
// connection: well, late, only the list of its formats, or not at all. Contents larger than one
// part are sent in parts (INCR), as toolkits send large images. Late answers wait without holding
// up the others, as in an owner that answers each request from a task of its own.
class X11TestClipboardOwner {
public:
    enum class Answers {
        everything,  // each after the delay
        formatsLate, // the list of formats after the delay, contents at once
        formatsOnly, // the list after the delay, contents never
        trickle,     // everything at once, but each further part of a large content after the delay
        nothing,
    };
    using Formats = QList<std::pair<QByteArray, QByteArray>>; // target name, bytes

    static constexpr int partSize = 256 * 1024;

    explicit X11TestClipboardOwner(Formats formats, Answers answers = Answers::everything,
                                   std::chrono::milliseconds delay = {});
    ~X11TestClipboardOwner();
    X11TestClipboardOwner(const X11TestClipboardOwner&) = delete;
    X11TestClipboardOwner& operator=(const X11TestClipboardOwner&) = delete;

    // Takes the clipboard; false when the display cannot be opened or the server refused.
    bool take();
    // Runs on the owner's thread when a request for contents (not the list) arrives, before it
    // is answered.
    void setBeforeContentAnswer(std::function<void()> hook) { beforeContent_ = std::move(hook); }
    // Requests received so far, answered or not.
    int requests() const { return requests_; }
    // Answers sent so far, parts of large transfers not counted.
    int answers() const { return answers_; }

private:
    struct State;
    void serve();

    Formats formats_;
    Answers mode_;
    std::chrono::milliseconds delay_;
    std::function<void()> beforeContent_;
    std::unique_ptr<State> x_;
    std::atomic<bool> stop_ = false;
    std::atomic<int> requests_ = 0;
    std::atomic<int> answers_ = 0;
    std::thread thread_;
};
