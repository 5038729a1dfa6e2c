#include "X11Window.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstring>
#include <memory>

namespace {

struct XFreeDeleter {
    void operator()(void* data) const { XFree(data); }
};
using XBytes = std::unique_ptr<unsigned char, XFreeDeleter>;

// The property's value when it has the given type and format; nothing otherwise.
std::optional<QByteArray> property(Display* display, X11Window::ID window, const char* name,
                                   Atom type, int format) {
    Atom actualType = None;
    int actualFormat = 0;
    unsigned long items = 0;
    unsigned long bytesAfter = 0;
    unsigned char* raw = nullptr;
    const Atom atom = XInternAtom(display, name, False);
    const int status = XGetWindowProperty(display, window, atom, 0, 1024, False, type, &actualType,
                                          &actualFormat, &items, &bytesAfter, &raw);
    const XBytes value(raw);
    if (status != Success || actualType != type || actualFormat != format || !value)
        return std::nullopt;
    // Xlib hands 32-bit items over as longs.
    const qsizetype itemSize = format == 32 ? qsizetype(sizeof(long)) : format / 8;
    return QByteArray(reinterpret_cast<const char*>(value.get()), qsizetype(items) * itemSize);
}

} // namespace

std::optional<X11Window::ID> X11Window::active(Display* display) {
    const std::optional<QByteArray> value =
        property(display, DefaultRootWindow(display), "_NET_ACTIVE_WINDOW", XA_WINDOW, 32);
    if (!value || value->size() < qsizetype(sizeof(long)))
        return std::nullopt;
    ID window = None;
    std::memcpy(&window, value->constData(), sizeof window);
    // Openbox leaves the property on a window that has been withdrawn (hidden, not destroyed)
    // when no other window takes the focus: only a window on screen is active.
    XWindowAttributes attributes{};
    if (window == None || !XGetWindowAttributes(display, window, &attributes) ||
        attributes.map_state != IsViewable)
        return std::nullopt;
    return window;
}

std::optional<QString> X11Window::utf8Property(Display* display, ID window, const char* name) {
    const Atom utf8String = XInternAtom(display, "UTF8_STRING", False);
    const std::optional<QByteArray> value = property(display, window, name, utf8String, 8);
    if (!value || value->isEmpty())
        return std::nullopt;
    return QString::fromUtf8(*value);
}

std::optional<X11WindowClass> X11Window::windowClass(Display* display, ID window) {
    XClassHint hint{};
    if (!XGetClassHint(display, window, &hint))
        return std::nullopt;
    // ICCCM gives WM_CLASS the type STRING: Latin-1.
    X11WindowClass names{QString::fromLatin1(hint.res_name), QString::fromLatin1(hint.res_class)};
    XFree(hint.res_name);
    XFree(hint.res_class);
    return names;
}
