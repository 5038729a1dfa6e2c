#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

// Stands in for the desktop's browser and its other URL handlers while it lives: records every
// address the program asks the desktop to open, whatever its scheme.
class OpenedURLs : public QObject {
    Q_OBJECT
public:
    OpenedURLs();
    ~OpenedURLs() override;

    QList<QUrl> urls;

public slots:
    void open(const QUrl& url);
};
