/*
 * Shows a number as a prefixed label beside two auto-repeating arrow buttons. The arrows and the
 * Up and Down keys call stepUp and stepDown, which clamp the result into the range and pass it to
 * setValue, the only place valueChanged is emitted. showValue refreshes the label and enables each
 * arrow only while the value can still move that way.
 */
#include "Stepper.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QToolButton* arrowButton(Qt::ArrowType arrow, const QString& name, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setArrowType(arrow);
    // While an arrow is held, clicked repeats, and each repeat is one step and one valueChanged.
    button->setAutoRepeat(true);
    // The arrows never take focus, so key presses reach the stepper itself, which accepts focus.
    button->setFocusPolicy(Qt::NoFocus);
    button->setFixedSize(22, 13);
    return button;
}

} // namespace

Stepper::Stepper(QString prefix, qint64 minimum, qint64 maximum, qint64 step, qint64 value,
                 QWidget* parent)
    : QWidget(parent), prefix_(std::move(prefix)), minimum_(minimum), maximum_(maximum),
      step_(step), value_(value), label_(new QLabel(this)),
      up_(arrowButton(Qt::UpArrow, QStringLiteral("stepUp"), this)),
      down_(arrowButton(Qt::DownArrow, QStringLiteral("stepDown"), this)) {
    setFocusPolicy(Qt::StrongFocus);
    label_->setTextFormat(Qt::PlainText);
    auto* arrows = new QVBoxLayout;
    arrows->setSpacing(0);
    arrows->addWidget(up_);
    arrows->addWidget(down_);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(label_, 1);
    row->addLayout(arrows);
    connect(up_, &QToolButton::clicked, this, &Stepper::stepUp);
    connect(down_, &QToolButton::clicked, this, &Stepper::stepDown);
    showValue();
}

QString Stepper::text() const {
    return label_->text();
}

// Each arrow moves the value towards its end of the range and never past it; from outside the
// range the arrow that points into it is the only one that works.
void Stepper::stepUp() {
    // With range 10 to 1000 and step 10: 995 steps up to 1005, which is clamped to 1000. A value
    // of 1200 cannot step up, while stepping down gives 1190, which is clamped to 1000.
    if (value_ < maximum_)
        setValue(std::clamp(value_ + step_, minimum_, maximum_));
}

void Stepper::stepDown() {
    if (value_ > minimum_)
        setValue(std::clamp(value_ - step_, minimum_, maximum_));
}

// Keys other than Up and Down go to the QWidget handler, which leaves them for the parent.
void Stepper::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Up)
        stepUp();
    else if (event->key() == Qt::Key_Down)
        stepDown();
    else
        QWidget::keyPressEvent(event);
}

void Stepper::setValue(qint64 value) {
    value_ = value;
    showValue();
    emit valueChanged(value_);
}

void Stepper::showValue() {
    label_->setText(prefix_ + QString::number(value_));
    // An arrow is disabled at its end of the range, so a press or key there changes nothing and
    // emits nothing.
    up_->setEnabled(value_ < maximum_);
    down_->setEnabled(value_ > minimum_);
}
