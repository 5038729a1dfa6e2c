#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

// Whether the program may paste into other applications, with a button that asks for it while
// it may not.
class AccessibilityRow : public QWidget {
    Q_OBJECT
public:
    explicit AccessibilityRow(bool trusted, QWidget* parent = nullptr);

    bool isTrusted() const { return trusted_; }
    void setTrusted(bool trusted);

private:
    bool trusted_;
    QLabel* symbol_;
    QLabel* text_;
    QPushButton* request_;
};
