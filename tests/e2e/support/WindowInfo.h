#pragma once

#include <QRect>
#include <QString>

// One X window as a test sees it, with its geometry in root coordinates.
struct WindowInfo {
    unsigned long id = 0;
    unsigned long parent = 0;
    QString name;          // _NET_WM_NAME, else WM_NAME
    QString wmClass;       // WM_CLASS, its class part
    qint64 pid = 0;        // _NET_WM_PID, 0 when unset
    bool topLevel = false; // a child of the root window
    bool viewable = false;
    bool overrideRedirect = false;
    QRect geometry;
};
