/*
 * Implements the clipboard owner declared in the header. take() opens a second X connection,
 * creates a 1x1 window, interns the atoms, claims CLIPBOARD and then starts serve() on a thread.
 * serve() loops until stop_ is set. Each pass runs the held requests that are due, waits up to 5
 * ms on the socket when no event is pending, and sends SelectionRequest events to hold and
 * PropertyNotify events to continueTransfer. hold decides from mode_ whether a request is answered
 * and when. serveRequest writes the target list, the content or an INCR header onto the
 * requestor's property and sends SelectionNotify.
 */
#include "X11TestClipboardOwner.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <poll.h>

#include <map>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// A large transfer under way: the rest of the bytes, sent a part at a time.
struct Incremental {
    // The target the content was asked for in, reused as the type of every later part.
    Atom type;
    // Bytes not yet sent. The first part goes out only after the requestor deletes the INCR
    // property.
    QByteArray rest;
};

} // namespace

struct X11TestClipboardOwner::State {
    Display* display = nullptr;
    Window window = None;
    Atom clipboard = None;
    Atom targets = None;
    Atom incr = None;
    std::vector<Atom> formatAtoms;
    // Keyed by requestor and property, so transfers to different requestors run side by side. A
    // new large request on the same pair replaces the old entry.
    std::map<std::pair<Window, Atom>, Incremental> incremental; // by requestor and property

    // Closing the connection also makes the X server free the window created on it.
    ~State() {
        if (display)
            XCloseDisplay(display);
    }
};

X11TestClipboardOwner::X11TestClipboardOwner(Formats formats, Answers answers,
                                             std::chrono::milliseconds delay)
    : formats_(std::move(formats)), mode_(answers), delay_(delay) {
}

X11TestClipboardOwner::~X11TestClipboardOwner() {
    stop_ = true;
    if (thread_.joinable())
        thread_.join();
}

// On failure no thread is started, and the connection stays in x_ until the owner is destroyed.
bool X11TestClipboardOwner::take() {
    x_ = std::make_unique<State>();
    x_->display = XOpenDisplay(nullptr);
    if (!x_->display)
        return false;
    Display* display = x_->display;
    x_->window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    x_->clipboard = XInternAtom(display, "CLIPBOARD", False);
    x_->targets = XInternAtom(display, "TARGETS", False);
    x_->incr = XInternAtom(display, "INCR", False);
    for (const auto& [name, bytes] : formats_)
        x_->formatAtoms.push_back(XInternAtom(display, name.constData(), False));
    // XSetSelectionOwner reports no status, so ownership is confirmed by reading the owner back.
    XSetSelectionOwner(display, x_->clipboard, x_->window, CurrentTime);
    if (XGetSelectionOwner(display, x_->clipboard) != x_->window)
        return false;
    // The thread starts only after ownership is confirmed. From here on, only serve() uses x_.
    thread_ = std::thread([this] { serve(); });
    return true;
}

void X11TestClipboardOwner::serve() {
    Display* display = x_->display;
    const auto answer = [&](const XSelectionRequestEvent& request, Atom property) {
        XEvent notify{};
        notify.xselection.type = SelectionNotify;
        notify.xselection.requestor = request.requestor;
        notify.xselection.selection = request.selection;
        notify.xselection.target = request.target;
        notify.xselection.property = property;
        notify.xselection.time = request.time;
        XSendEvent(display, request.requestor, False, NoEventMask, &notify);
        XFlush(display);
        ++answers_;
    };
    const auto serveRequest = [&](const XSelectionRequestEvent& request) {
        // TARGETS requests skip the hook, so the hook sees only requests for contents.
        const bool list = request.target == x_->targets;
        if (!list && beforeContent_)
            beforeContent_();
        // ICCCM has older clients send property None and expects the target to be used as the
        // property then.
        const Atom property = request.property != None ? request.property : request.target;
        if (list) {
            // Xlib takes format-32 data as an array of long. The list begins with TARGETS itself,
            // followed by each format in the order given.
            std::vector<long> atoms{long(x_->targets)};
            for (Atom atom : x_->formatAtoms)
                atoms.push_back(long(atom));
            XChangeProperty(display, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(atoms.data()),
                            int(atoms.size()));
            answer(request, property);
            return;
        }
        for (size_t i = 0; i < x_->formatAtoms.size(); ++i) {
            if (x_->formatAtoms[i] != request.target)
                continue;
            const QByteArray& bytes = formats_[qsizetype(i)].second;
            // For example, 300 KiB of content is more than partSize (256 KiB), so the requestor
            // gets an INCR property holding the total size instead of the bytes.
            if (bytes.size() > partSize) {
                // Without PropertyChangeMask on the requestor's window, its deletion of the
                // property would never reach this connection.
                XSelectInput(display, request.requestor, PropertyChangeMask);
                const long size = long(bytes.size());
                XChangeProperty(display, request.requestor, property, x_->incr, 32, PropModeReplace,
                                reinterpret_cast<const unsigned char*>(&size), 1);
                // The whole content is stored here, and continueTransfer cuts the first part from
                // it after the first deletion.
                x_->incremental[{request.requestor, property}] = {request.target, bytes};
            } else {
                XChangeProperty(
                    display, request.requestor, property, request.target, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(bytes.constData()), int(bytes.size()));
            }
            answer(request, property);
            return;
        }
        // An unknown target is refused with property None.
        answer(request, None);
    };
    // The requestor took the last part off its window: the next one, or the empty end.
    const auto continueTransfer = [&](const XPropertyEvent& taken) {
        const auto it = x_->incremental.find({taken.window, taken.atom});
        // NewValue notifications, which come from this owner's own writes, are ignored.
        if (taken.state != PropertyDelete || it == x_->incremental.end())
            return;
        if (mode_ == Answers::trickle)
            std::this_thread::sleep_for(delay_);
        Incremental& transfer = it->second;
        // With 300 KiB, the first deletion sends 256 KiB and the next sends 44 KiB. The third
        // sends an empty part, which ends the transfer.
        const QByteArray part = transfer.rest.left(partSize);
        transfer.rest.remove(0, part.size());
        XChangeProperty(display, taken.window, taken.atom, transfer.type, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(part.constData()), int(part.size()));
        XFlush(display);
        // The entry is erased only after the empty part has been written, so the requestor's final
        // deletion finds nothing to continue.
        if (part.isEmpty())
            x_->incremental.erase(it);
    };

    // Requests held back, each with the moment it is due.
    std::vector<std::pair<Clock::time_point, XSelectionRequestEvent>> held;
    // Counted before mode_ filters anything out, so requests() includes requests that are never
    // answered.
    const auto hold = [&](const XSelectionRequestEvent& request) {
        ++requests_;
        const bool list = request.target == x_->targets;
        if (mode_ == Answers::nothing || (mode_ == Answers::formatsOnly && !list))
            return;
        // everything delays every request. formatsLate and formatsOnly delay only the list, and
        // trickle delays none here.
        const bool late = mode_ == Answers::everything || (list && mode_ != Answers::trickle);
        // A request with no delay still goes through held and is served on the next pass of the
        // loop.
        held.emplace_back(Clock::now() + (late ? delay_ : std::chrono::milliseconds(0)), request);
    };

    while (!stop_) {
        const Clock::time_point now = Clock::now();
        // Each request is served once it is due, so a delayed request does not block one queued
        // after it.
        for (auto it = held.begin(); it != held.end();) {
            if (it->first > now) {
                ++it;
                continue;
            }
            serveRequest(it->second);
            it = held.erase(it);
        }
        // The 5 ms poll limits how late stop_ and due requests are noticed while no events arrive.
        if (XPending(display) == 0) {
            pollfd socket{ConnectionNumber(display), POLLIN, 0};
            poll(&socket, 1, 5);
            continue;
        }
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == SelectionRequest)
            hold(event.xselectionrequest);
        else if (event.type == PropertyNotify)
            continueTransfer(event.xproperty);
    }
}
