#include "X11ClipboardReader.h"

#include "X11Display.h"

#include <QGuiApplication>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>
#include <xcb/xcb.h>

#include <poll.h>

#include <algorithm>
#include <array>
#include <vector>

using Clock = std::chrono::steady_clock;

namespace {

// The X text targets, best first, and whether each carries UTF-8.
struct TextTarget {
    const char* name;
    bool utf8;
};
constexpr std::array<TextTarget, 4> textTargets{{
    {"UTF8_STRING", true},
    {"text/plain;charset=utf-8", true},
    {"text/plain", true},
    {"STRING", false},
}};
const QString plainText = QStringLiteral("text/plain");

bool isTextTarget(const QString& name) {
    return std::any_of(textTargets.cbegin(), textTargets.cend(),
                       [&](const TextTarget& text) { return name == QLatin1String(text.name); });
}

// Errors from requests that carry what an owner told us (atoms it named) are the owner's fault
// and must not end the program through Xlib's default handler.
int ignoreError(Display*, XErrorEvent*) {
    return 0;
}

} // namespace

struct X11ClipboardReader::Transfer {
    enum class Outcome { delivered, refused, unanswered, ownerChanged };
    Outcome outcome = Outcome::refused;
    Atom type = None; // what the owner says the bytes are
    QByteArray bytes;
};

// The connection, its windows and the waiting: everything that speaks X.
struct X11ClipboardReader::Connection {
    Display* display = nullptr;
    Window root = None;
    Window requestor = None;
    Atom clipboard = None;
    Atom property = None;
    Atom incr = None;
    Atom targets = None;
    int fixesEventBase = 0;
    // Qt's connection: windows whose ids lie in its range are this process's own.
    uint32_t ownIDBase = 0;
    uint32_t ownIDMask = 0;

    qint64 changes = 0;
    Time ownerTime = CurrentTime;

    ~Connection() {
        if (display)
            XCloseDisplay(display);
    }

    // A request that went unanswered may still be answered late, into the property of the window
    // that asked. Later requests ask from a fresh window, so a late answer never passes for theirs.
    void renewRequestor() {
        if (requestor != None)
            XDestroyWindow(display, requestor);
        requestor = XCreateSimpleWindow(display, root, -10, -10, 1, 1, 0, 0, 0);
        XSelectInput(display, requestor, PropertyChangeMask);
    }

    void count(const XEvent& event) {
        if (event.type != fixesEventBase + XFixesSelectionNotify)
            return;
        const auto& notify = reinterpret_cast<const XFixesSelectionNotifyEvent&>(event);
        if (notify.selection != clipboard)
            return;
        ++changes;
        ownerTime = notify.subtype == XFixesSetSelectionOwnerNotify ? notify.selection_timestamp
                                                                    : CurrentTime;
    }

    // Every event already sent to us; only the changes among them matter between reads.
    void takeEvents() {
        XEvent event;
        while (XPending(display) > 0) {
            XNextEvent(display, &event);
            count(event);
        }
    }

    // The next event, changes counted, or false once the deadline has passed. Waits on the socket
    // itself: Xlib has no blocking read with a time-out.
    bool nextEvent(XEvent& event, Clock::time_point deadline) {
        while (XPending(display) == 0) {
            const auto left =
                std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
            if (left <= 0)
                return false;
            pollfd socket{ConnectionNumber(display), POLLIN, 0};
            poll(&socket, 1, int(left));
        }
        XNextEvent(display, &event);
        count(event);
        return true;
    }

    // The property as the owner left it, taken off the window.
    std::optional<Transfer> takeProperty(Atom name) {
        Atom type = None;
        int format = 0;
        unsigned long items = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(display, requestor, name, 0, 0x1fffffff, True, AnyPropertyType,
                               &type, &format, &items, &after, &data) != Success)
            return std::nullopt;
        Transfer taken{Transfer::Outcome::delivered, type, {}};
        if (format == 32) {
            // Xlib hands 32-bit items over as longs.
            const auto* longs = reinterpret_cast<const long*>(data);
            taken.bytes.reserve(qsizetype(items * 4));
            for (unsigned long i = 0; i < items; ++i) {
                const auto item = uint32_t(longs[i]);
                taken.bytes.append(reinterpret_cast<const char*>(&item), 4);
            }
        } else if (format == 8 || format == 16) {
            taken.bytes = QByteArray(reinterpret_cast<const char*>(data),
                                     qsizetype(items * unsigned(format / 8)));
        }
        if (data)
            XFree(data);
        return taken;
    }

    // Waits for the owner's silence to pass answerTimeout, but never past the end of the change's
    // whole allowance.
    static Clock::time_point deadlineFrom(Clock::time_point allowanceEnd) {
        return std::min(Clock::now() + answerTimeout, allowanceEnd);
    }

    Transfer receive(Atom target, qint64 change, Clock::time_point allowanceEnd) {
        XDeleteProperty(display, requestor, property);
        XConvertSelection(display, clipboard, target, property, requestor, ownerTime);
        XFlush(display);
        const Clock::time_point deadline = deadlineFrom(allowanceEnd);
        XEvent event;
        while (nextEvent(event, deadline)) {
            if (changes != change)
                return {Transfer::Outcome::ownerChanged, None, {}};
            if (event.type != SelectionNotify)
                continue;
            const XSelectionEvent& answer = event.xselection;
            if (answer.requestor != requestor || answer.selection != clipboard ||
                answer.target != target)
                continue;
            if (answer.property == None)
                return {};
            std::optional<Transfer> taken = takeProperty(answer.property);
            if (!taken)
                return {};
            // Taking the INCR property off the window asked the owner for the first part.
            if (taken->type == incr)
                return receiveIncrementally(change, allowanceEnd);
            return *taken;
        }
        return {Transfer::Outcome::unanswered, None, {}};
    }

    // A large transfer comes in parts, each put into the property once we have taken the one
    // before; an empty part ends it. The owner may be silent for as long as before each part.
    Transfer receiveIncrementally(qint64 change, Clock::time_point allowanceEnd) {
        Transfer whole{Transfer::Outcome::delivered, None, {}};
        Clock::time_point deadline = deadlineFrom(allowanceEnd);
        XEvent event;
        while (nextEvent(event, deadline)) {
            if (changes != change)
                return {Transfer::Outcome::ownerChanged, None, {}};
            const XPropertyEvent& notice = event.xproperty;
            if (event.type != PropertyNotify || notice.window != requestor ||
                notice.atom != property || notice.state != PropertyNewValue)
                continue;
            std::optional<Transfer> part = takeProperty(property);
            if (!part)
                return {};
            if (part->bytes.isEmpty()) {
                whole.type = part->type;
                return whole;
            }
            whole.bytes += part->bytes;
            deadline = deadlineFrom(allowanceEnd);
        }
        return {Transfer::Outcome::unanswered, None, {}};
    }

    // The names of atoms an owner listed; those X does not know are left out.
    QStringList atomNames(const QByteArray& list) {
        std::vector<Atom> atoms;
        for (qsizetype at = 0; at + 4 <= list.size(); at += 4) {
            uint32_t atom = 0;
            std::copy_n(list.constData() + at, 4, reinterpret_cast<char*>(&atom));
            if (atom != None)
                atoms.push_back(atom);
        }
        QStringList names;
        if (atoms.empty())
            return names;
        std::vector<char*> found(atoms.size(), nullptr);
        // An unknown atom fails its own name only; the others still arrive.
        XSync(display, False);
        const XErrorHandler previous = XSetErrorHandler(ignoreError);
        XGetAtomNames(display, atoms.data(), int(atoms.size()), found.data());
        XSync(display, False);
        XSetErrorHandler(previous);
        for (char* name : found) {
            if (!name)
                continue;
            names << QString::fromLatin1(name);
            XFree(name);
        }
        return names;
    }
};

std::unique_ptr<X11ClipboardReader> X11ClipboardReader::open() {
    Display* qtDisplay = X11Display::current();
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    auto* x11 = app ? app->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!qtDisplay || !x11 || !x11->connection())
        return nullptr;
    auto x = std::make_unique<Connection>();
    x->display = XOpenDisplay(DisplayString(qtDisplay));
    if (!x->display)
        return nullptr;
    int errorBase = 0;
    int major = 5;
    int minor = 0;
    if (!XFixesQueryExtension(x->display, &x->fixesEventBase, &errorBase) ||
        !XFixesQueryVersion(x->display, &major, &minor))
        return nullptr;
    const xcb_setup_t* qtSetup = xcb_get_setup(x11->connection());
    x->ownIDBase = qtSetup->resource_id_base;
    x->ownIDMask = qtSetup->resource_id_mask;
    x->root = DefaultRootWindow(x->display);
    x->clipboard = XInternAtom(x->display, "CLIPBOARD", False);
    x->property = XInternAtom(x->display, "KORVELA_SELECTION", False);
    x->incr = XInternAtom(x->display, "INCR", False);
    x->targets = XInternAtom(x->display, "TARGETS", False);
    x->renewRequestor();
    XFixesSelectSelectionInput(x->display, x->root, x->clipboard,
                               XFixesSetSelectionOwnerNotifyMask |
                                   XFixesSelectionWindowDestroyNotifyMask |
                                   XFixesSelectionClientCloseNotifyMask);
    // Once this returns, every later change reaches us.
    XSync(x->display, False);
    return std::unique_ptr<X11ClipboardReader>(new X11ClipboardReader(std::move(x)));
}

X11ClipboardReader::X11ClipboardReader(std::unique_ptr<Connection> connection)
    : x_(std::move(connection)) {
}

X11ClipboardReader::~X11ClipboardReader() = default;

qint64 X11ClipboardReader::changeCount() {
    x_->takeEvents();
    return x_->changes;
}

bool X11ClipboardReader::ownedByThisProcess() {
    const Window owner = XGetSelectionOwner(x_->display, x_->clipboard);
    return owner != None && (owner & ~Window(x_->ownIDMask)) == x_->ownIDBase;
}

X11ClipboardReader::Transfer X11ClipboardReader::transfer(const char* target) {
    const qint64 change = changeCount();
    if (unansweredChange_ == change)
        return {Transfer::Outcome::unanswered, None, {}};
    if (allowanceChange_ != change) {
        allowanceChange_ = change;
        allowanceEnd_ = Clock::now() + changeAllowance;
    }
    Transfer received = x_->receive(XInternAtom(x_->display, target, False), change, allowanceEnd_);
    if (received.outcome == Transfer::Outcome::unanswered) {
        unansweredChange_ = change;
        x_->renewRequestor();
    }
    return received;
}

std::optional<QStringList> X11ClipboardReader::targets() {
    const qint64 change = changeCount();
    if (targetsChange_ == change)
        return targets_;
    const Transfer received = transfer("TARGETS");
    if (received.outcome == Transfer::Outcome::ownerChanged)
        return std::nullopt;
    targetsChange_ = change;
    targets_.reset();
    if (received.outcome == Transfer::Outcome::delivered &&
        (received.type == XA_ATOM || received.type == x_->targets))
        targets_ = x_->atomNames(received.bytes);
    return targets_;
}

std::optional<QStringList> X11ClipboardReader::formats() {
    const std::optional<QStringList> offered = targets();
    if (!offered)
        return std::nullopt;
    QStringList formats;
    for (const QString& target : *offered) {
        const QString format = isTextTarget(target) ? plainText : target;
        if (!formats.contains(format))
            formats << format;
    }
    return formats;
}

std::optional<QByteArray> X11ClipboardReader::read(const QString& format) {
    const std::optional<QStringList> offered = targets();
    if (!offered || !offered->contains(format))
        return std::nullopt;
    Transfer received = transfer(format.toLatin1().constData());
    if (received.outcome != Transfer::Outcome::delivered)
        return std::nullopt;
    return std::move(received.bytes);
}

std::optional<QString> X11ClipboardReader::text() {
    const std::optional<QStringList> offered = targets();
    if (!offered)
        return std::nullopt;
    for (const TextTarget& target : textTargets) {
        if (!offered->contains(QLatin1String(target.name)))
            continue;
        const Transfer received = transfer(target.name);
        if (received.outcome != Transfer::Outcome::delivered)
            return std::nullopt;
        const bool latin1 = !target.utf8 || received.type == XA_STRING;
        return latin1 ? QString::fromLatin1(received.bytes) : QString::fromUtf8(received.bytes);
    }
    return std::nullopt;
}
