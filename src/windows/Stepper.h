#pragma once

#include <QWidget>

class QLabel;
class QToolButton;

// A labelled number with up and down arrows that change it by a fixed step within a range; the
// label is the prefix followed by the value. A value given from outside the range is shown as it
// is; the arrows then only lead back into the range.
class Stepper : public QWidget {
    Q_OBJECT
public:
    Stepper(QString prefix, qint64 minimum, qint64 maximum, qint64 step, qint64 value,
            QWidget* parent = nullptr);

    qint64 value() const { return value_; }
    QString text() const;

    // What a press on either arrow does.
    void stepUp();
    void stepDown();

signals:
    // Only for a change the user made.
    void valueChanged(qint64 value);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void setValue(qint64 value);
    void showValue();

    QString prefix_;
    qint64 minimum_;
    qint64 maximum_;
    qint64 step_;
    qint64 value_;
    QLabel* label_;
    QToolButton* up_;
    QToolButton* down_;
};
