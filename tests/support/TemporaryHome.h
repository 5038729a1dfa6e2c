#pragma once

#include <QTemporaryDir>

// Puts the process on data, config and cache folders of its own for as long as it lives, and on
// the offscreen platform unless a run deliberately points it at an X server: test and benchmark
// programs never touch the user's real data or settings. Made before the QApplication.
class TemporaryHome {
public:
    TemporaryHome();

    // Whether the folders could be made; a program without them must not run.
    bool isValid() const { return folder_.isValid(); }

private:
    QTemporaryDir folder_;
};
