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

    void setTrusted(bool trusted);

private:
    QLabel* symbol_;
    QLabel* text_;
    QPushButton* request_;
};
