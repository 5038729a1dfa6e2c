/*
 * Walks and queries the test's X server through Xlib on one connection opened at construction,
 * with a process-wide error handler that swallows X errors. windows() lists the root's children,
 * and collect recurses depth-first through them. For each window it turns the parent-relative
 * position into root coordinates and reads the name, class and owning process from properties. The
 * other queries read a selection owner, a root property, the active window, the input focus or the
 * pointer. Each returns 0, false or an empty value when the display could not be opened.
 */
#include "DisplayInspector.h"

#include <QFile>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

// Returning 0 lets Xlib carry on after the error, and the failed request just reports failure to
// its caller.
int ignoreError(Display*, XErrorEvent*) {
    return 0;
}

} // namespace

DisplayInspector::DisplayInspector(const QString& displayName) {
    // The default handler ends the process on BadWindow, which a window closing during a walk
    // of the tree produces routinely.
    XSetErrorHandler(ignoreError);
    // Null when the display cannot be opened; every public query checks for that before using it.
    display_ = XOpenDisplay(QFile::encodeName(displayName).constData());
}

DisplayInspector::~DisplayInspector() {
    if (display_)
        XCloseDisplay(display_);
}

std::vector<WindowInfo> DisplayInspector::windows() const {
    std::vector<WindowInfo> all;
    if (!display_)
        return all;
    Window root = DefaultRootWindow(display_);
    Window rootReturn = 0, parentReturn = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display_, root, &rootReturn, &parentReturn, &children, &count)) {
        // Top-level windows start from (0,0) because the root covers the screen from its origin.
        for (unsigned int i = 0; i < count; ++i)
            collect(children[i], QPoint(0, 0), all);
        if (children)
            XFree(children);
    }
    return all;
}

void DisplayInspector::collect(unsigned long window, QPoint parentOrigin,
                               std::vector<WindowInfo>& into) const {
    XWindowAttributes attributes;
    // A window closed since its parent was listed fails here, and the walk skips it and all of its
    // subtree.
    if (!XGetWindowAttributes(display_, window, &attributes))
        return;
    Window rootReturn = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display_, window, &rootReturn, &parent, &children, &count))
        return;

    WindowInfo info;
    info.id = window;
    info.parent = parent;
    info.topLevel = parent == DefaultRootWindow(display_);
    // X gives a window's position as the outer corner of its border, relative to the inside of the
    // parent, so the border width is added. A child at (10,5) with border 2, inside a parent whose
    // inside starts at (100,50), gets origin (112,57).
    const QPoint origin = parentOrigin + QPoint(attributes.x + attributes.border_width,
                                                attributes.y + attributes.border_width);
    info.geometry = QRect(origin, QSize(attributes.width, attributes.height));
    info.viewable = attributes.map_state == IsViewable;
    info.overrideRedirect = attributes.override_redirect;
    info.name = nameOf(window);
    XClassHint hint{nullptr, nullptr};
    // Only the class half of the hint is kept, but both strings are freed.
    if (XGetClassHint(display_, window, &hint)) {
        info.wmClass = QString::fromUtf8(hint.res_class ? hint.res_class : "");
        XFree(hint.res_name);
        XFree(hint.res_class);
    }
    info.pid = processOf(window);
    into.push_back(info);

    // Children are walked after their parent has been pushed, which keeps each parent before its
    // children in the list.
    for (unsigned int i = 0; i < count; ++i)
        collect(children[i], origin, into);
    if (children)
        XFree(children);
}

QString DisplayInspector::nameOf(unsigned long window) const {
    // Qt, GTK and most others give WM_NAME as COMPOUND_TEXT, which is no UTF-8 beyond ASCII; the
    // EWMH name is.
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, remaining = 0;
    unsigned char* data = nullptr;
    QString name;
    // The length argument counts 32-bit units, so at most 4096 bytes of the name are read.
    if (XGetWindowProperty(display_, window, XInternAtom(display_, "_NET_WM_NAME", False), 0, 1024,
                           False, XInternAtom(display_, "UTF8_STRING", False), &type, &format,
                           &items, &remaining, &data) == Success &&
        data) {
        // Only 8-bit data is text; a property in another format is freed unread and the name stays
        // empty.
        if (format == 8)
            name = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(items));
        XFree(data);
    }
    char* legacy = nullptr;
    // Falls back to WM_NAME only when the EWMH name is missing or empty, and decodes it as UTF-8
    // too.
    if (name.isEmpty() && XFetchName(display_, window, &legacy) && legacy) {
        name = QString::fromUtf8(legacy);
        XFree(legacy);
    }
    return name;
}

qint64 DisplayInspector::processOf(unsigned long window) const {
    // 0 when the window does not state its process.
    return static_cast<qint64>(singleItem(window, "_NET_WM_PID", XA_CARDINAL));
}

unsigned long DisplayInspector::singleItem(unsigned long window, const char* property,
                                           unsigned long type) const {
    Atom actualType = 0;
    int format = 0;
    unsigned long items = 0, remaining = 0;
    unsigned char* data = nullptr;
    unsigned long item = 0;
    if (XGetWindowProperty(display_, window, XInternAtom(display_, property, False), 0, 1, False,
                           type, &actualType, &format, &items, &remaining, &data) == Success &&
        data) {
        // Xlib returns 32-bit items as an array of long, hence the unsigned long read. A property
        // of another type than the one asked for comes back with no items and yields 0.
        if (format == 32 && items == 1)
            item = *reinterpret_cast<unsigned long*>(data);
        XFree(data);
    }
    return item;
}

unsigned long DisplayInspector::selectionOwner(const char* selection) const {
    if (!display_)
        return 0;
    return XGetSelectionOwner(display_, XInternAtom(display_, selection, False));
}

bool DisplayInspector::rootHasProperty(const char* property) const {
    if (!display_)
        return false;
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, remaining = 0;
    unsigned char* data = nullptr;
    // Only existence matters, so one unit of any type is read; a returned type of None means the
    // property is absent.
    const bool found =
        XGetWindowProperty(display_, DefaultRootWindow(display_),
                           XInternAtom(display_, property, False), 0, 1, False, AnyPropertyType,
                           &type, &format, &items, &remaining, &data) == Success &&
        type != None;
    if (data)
        XFree(data);
    return found;
}

unsigned long DisplayInspector::activeWindow() const {
    if (!display_)
        return 0;
    return singleItem(DefaultRootWindow(display_), "_NET_ACTIVE_WINDOW", XA_WINDOW);
}

unsigned long DisplayInspector::inputFocus() const {
    if (!display_)
        return 0;
    Window focus = 0;
    int revertTo = 0;
    XGetInputFocus(display_, &focus, &revertTo);
    // PointerRoot means the focus follows the pointer, and it is reported as no window.
    return focus == PointerRoot ? 0 : focus;
}

QPoint DisplayInspector::pointer() const {
    if (!display_)
        return {};
    Window rootReturn = 0, child = 0;
    int rootX = 0, rootY = 0, x = 0, y = 0;
    unsigned int mask = 0;
    XQueryPointer(display_, DefaultRootWindow(display_), &rootReturn, &child, &rootX, &rootY, &x,
                  &y, &mask);
    // Root coordinates, the same space as the points the tests move the pointer to.
    return QPoint(rootX, rootY);
}
