/*
 * Copies the server's modifier map into eight lists of key codes, one per modifier; when the map
 * cannot be fetched, every list stays empty.
 */
#include "X11Keyboard.h"

#include <X11/Xlib.h>

std::array<X11Keyboard::KeyCodes, 8> X11Keyboard::modifierKeys(Display* display) {
    std::array<KeyCodes, 8> keys;
    XModifierKeymap* map = XGetModifierMapping(display);
    if (!map)
        return keys;
    for (int modifier = 0; modifier < 8; ++modifier) {
        for (int i = 0; i < map->max_keypermod; ++i) {
            // The map is a flat table of max_keypermod slots per modifier, and zero marks an
            // unused slot.
            const KeyCode key = map->modifiermap[modifier * map->max_keypermod + i];
            if (key != 0)
                keys[modifier].append(key);
        }
    }
    XFreeModifiermap(map);
    return keys;
}
