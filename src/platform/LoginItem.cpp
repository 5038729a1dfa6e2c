/*
 * Returns the XDG autostart implementation, created on the first call.
 */
#include "LoginItem.h"

#include "XdgAutostartLoginItem.h"

LoginItem& LoginItem::system() {
    static XdgAutostartLoginItem item;
    return item;
}
