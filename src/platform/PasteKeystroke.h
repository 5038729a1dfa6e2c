#pragma once

// The key a window pastes with. Terminals take Ctrl+V as a control character; xterm and urxvt
// paste no clipboard from the keyboard at all, only the primary selection.
enum class PasteKeystroke {
    controlV,
    controlShiftV,
    shiftInsertFromPrimary,
};
