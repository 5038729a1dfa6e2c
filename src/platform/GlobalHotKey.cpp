#include "GlobalHotKey.h"

#include "X11Display.h"
#include "X11Keyboard.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QChar>
#include <QCoreApplication>
#include <QList>
#include <QObject>

#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <xcb/xcb.h>

#include <memory>
#include <optional>

namespace {

// The X key symbol of a key: Latin-1 keys only, whose symbols are their lowercase characters.
std::optional<KeySym> keySymbolOf(Qt::Key key) {
    if (key < Qt::Key_Space || key > Qt::Key_ydiaeresis)
        return std::nullopt;
    return KeySym(QChar(char16_t(key)).toLower().unicode());
}

unsigned int modifierMaskOf(Qt::KeyboardModifiers modifiers) {
    unsigned int mask = 0;
    if (modifiers & Qt::ShiftModifier)
        mask |= ShiftMask;
    if (modifiers & Qt::ControlModifier)
        mask |= ControlMask;
    if (modifiers & Qt::AltModifier)
        mask |= Mod1Mask;
    if (modifiers & Qt::MetaModifier)
        mask |= Mod4Mask;
    return mask;
}

// Num Lock sits on whichever modifier the keyboard map gives it.
unsigned int numLockMaskOf(Display* display) {
    const KeyCode numLock = XKeysymToKeycode(display, XK_Num_Lock);
    const std::array<X11Keyboard::KeyCodes, 8> keys = X11Keyboard::modifierKeys(display);
    for (std::size_t modifier = 0; modifier < keys.size(); ++modifier) {
        if (numLock != 0 && keys[modifier].contains(numLock))
            return 1u << modifier;
    }
    return 0;
}

// Errors of the requests made while a grab is tried; X reports them asynchronously.
bool grabRefused = false;

int noteRefusal(Display*, XErrorEvent*) {
    grabRefused = true;
    return 0;
}

} // namespace

// The key grabbed on the root window for each state of the lock keys, so that Caps Lock or
// Num Lock being on does not stop the combination from working.
class GlobalHotKey::Registration : public QAbstractNativeEventFilter {
public:
    Registration(Display* display, KeyCode key, unsigned int modifiers,
                 std::function<void()> onKeyDown)
        : display_(display), root_(DefaultRootWindow(display)), key_(key), modifiers_(modifiers),
          lockMasks_(LockMask | numLockMaskOf(display)), onKeyDown_(std::move(onKeyDown)) {}

    ~Registration() override {
        if (!QCoreApplication::instance())
            return; // the X connection went with the application
        QCoreApplication::instance()->removeNativeEventFilter(this);
        if (grabbed_) {
            ungrab();
            XSync(display_, False); // free for other clients once this object is gone
        }
    }

    Registration(const Registration&) = delete;
    Registration& operator=(const Registration&) = delete;

    // Grabs every combination, or none when the server refuses one (another client holds it).
    bool grab() {
        XSync(display_, False); // earlier errors go to the handler they belong to
        grabRefused = false;
        const XErrorHandler previous = XSetErrorHandler(noteRefusal);
        for (unsigned int locks : lockCombinations())
            XGrabKey(display_, key_, modifiers_ | locks, root_, False, GrabModeAsync,
                     GrabModeAsync);
        XSync(display_, False);
        if (grabRefused) {
            ungrab();
            XSync(display_, False);
        }
        XSetErrorHandler(previous);
        grabbed_ = !grabRefused;
        if (grabbed_)
            QCoreApplication::instance()->installNativeEventFilter(this);
        return grabbed_;
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != XCB_KEY_PRESS)
            return false;
        const auto* press = static_cast<const xcb_key_press_event_t*>(message);
        const unsigned int keyboardModifiers =
            ShiftMask | ControlMask | Mod1Mask | Mod2Mask | Mod3Mask | Mod4Mask | Mod5Mask;
        const unsigned int state = press->state & keyboardModifiers & ~lockMasks_;
        if (press->event != root_ || press->detail != key_ || state != modifiers_)
            return false;
        // Run the action from the event loop, not from inside Qt's event dispatch: it may open
        // a menu with an event loop of its own.
        QMetaObject::invokeMethod(
            &context_, [this] { onKeyDown_(); }, Qt::QueuedConnection);
        return true;
    }

private:
    QList<unsigned int> lockCombinations() const {
        const unsigned int numLock = lockMasks_ & ~LockMask;
        QList<unsigned int> combinations{0, LockMask};
        if (numLock != 0)
            combinations << numLock << (numLock | LockMask);
        return combinations;
    }

    void ungrab() {
        for (unsigned int locks : lockCombinations())
            XUngrabKey(display_, key_, modifiers_ | locks, root_);
    }

    Display* display_;
    Window root_;
    KeyCode key_;
    unsigned int modifiers_;
    unsigned int lockMasks_;
    std::function<void()> onKeyDown_;
    bool grabbed_ = false;
    QObject context_; // queued actions die with the registration
};

GlobalHotKey::GlobalHotKey(Qt::Key key, Qt::KeyboardModifiers modifiers,
                           std::function<void()> onKeyDown) {
    Display* display = X11Display::current();
    const std::optional<KeySym> symbol = keySymbolOf(key);
    if (!display || !symbol)
        return;
    const KeyCode code = XKeysymToKeycode(display, *symbol);
    if (code == 0)
        return;
    auto registration = std::make_unique<Registration>(display, code, modifierMaskOf(modifiers),
                                                       std::move(onKeyDown));
    if (registration->grab())
        registration_ = std::move(registration);
}

GlobalHotKey::~GlobalHotKey() = default;

bool GlobalHotKey::isRegistered() const {
    return registration_ != nullptr;
}
