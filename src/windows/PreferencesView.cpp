/*
 * Builds the settings form as three titled boxes in one column. The history box holds two steppers
 * and a preview toggle. The system box holds the launch-at-login toggle and the paste-permission
 * row. The last box holds the excluded-applications list. Every control starts from the stored
 * setting or the live state, and its signals are connected only after that. The launch-at-login
 * toggle goes through launchAtLoginChanged, which keeps the checkbox in line with what is actually
 * registered.
 */
#include "PreferencesView.h"

#include "AccessibilityRow.h"
#include "ExcludedAppsList.h"
#include "LoginItem.h"
#include "Settings.h"
#include "Stepper.h"
#include "SyntheticInput.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QVBoxLayout>

namespace {

// The box is created without a layout and appended to the column. The caller gives it one by
// passing the box as the parent of a new QVBoxLayout.
QGroupBox* section(const QString& title, QVBoxLayout* column) {
    auto* box = new QGroupBox(title);
    column->addWidget(box);
    return box;
}

} // namespace

// The history limit runs from 10 to 1000 and the title length from 20 to 200, both in steps of 10.
// Each starts from the stored value, even if that value lies outside its range.
PreferencesView::PreferencesView(ApplicationPicker& picker, QWidget* parent)
    : QWidget(parent), historyLimit_(new Stepper(QStringLiteral("Лимит истории: "), 10, 1000, 10,
                                                 Settings::historyLimit())),
      titleLength_(new Stepper(QStringLiteral("Длина заголовка: "), 20, 200, 10,
                               Settings::menuTitleLength())),
      showPreviews_(new QCheckBox(QStringLiteral("Превью изображений в меню"))),
      launchAtLogin_(new QCheckBox(QStringLiteral("Запускать при входе в систему"))),
      excludedApps_(new ExcludedAppsList(Settings::excludedApps(), picker)),
      accessibility_(new AccessibilityRow(SyntheticInput::shared().isTrusted())) {
    historyLimit_->setObjectName(QStringLiteral("historyLimit"));
    titleLength_->setObjectName(QStringLiteral("titleLength"));
    showPreviews_->setObjectName(QStringLiteral("showPreviews"));
    showPreviews_->setChecked(Settings::showImagePreviews());
    launchAtLogin_->setObjectName(QStringLiteral("launchAtLogin"));
    launchAtLogin_->setChecked(LoginItem::shared().isEnabled());
    accessibility_->setObjectName(QStringLiteral("accessibility"));

    // The sections keep their natural heights, centred in the window's fixed height.
    auto* column = new QVBoxLayout(this);
    // This stretch and the one at the end share the spare height equally, above and below the
    // three boxes.
    column->addStretch(1);
    auto* history = new QVBoxLayout(section(QStringLiteral("История"), column));
    history->addWidget(historyLimit_);
    history->addWidget(titleLength_);
    history->addWidget(showPreviews_);
    auto* system = new QVBoxLayout(section(QStringLiteral("Система"), column));
    system->addWidget(launchAtLogin_);
    system->addWidget(accessibility_);
    auto* excluded = new QVBoxLayout(section(QStringLiteral("Исключённые приложения"), column));
    excluded->addWidget(excludedApps_);
    column->addStretch(1);

    // Connected only now: setting up the form must not count as the user's change.
    connect(historyLimit_, &Stepper::valueChanged, this, &Settings::setHistoryLimit);
    connect(titleLength_, &Stepper::valueChanged, this, &Settings::setMenuTitleLength);
    connect(showPreviews_, &QCheckBox::toggled, this, &Settings::setShowImagePreviews);
    connect(launchAtLogin_, &QCheckBox::toggled, this, &PreferencesView::launchAtLoginChanged);
    // The lambda has this as its context object, so the connection ends when the form is
    // destroyed. Only the switch to ApplicationActive triggers a re-read; becoming inactive or
    // hidden does not.
    connect(qApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) {
                if (state == Qt::ApplicationActive)
                    accessibility_->setTrusted(SyntheticInput::shared().isTrusted());
            });
}

void PreferencesView::launchAtLoginChanged(bool enabled) {
    // Worked case: the user checks the box, enable() fails and isEnabled() reports false.
    // setChecked(false) then emits toggled(false), so this function runs again and calls
    // disable(). If the registered state already equals the choice, setChecked changes nothing and
    // no second call happens.
    LoginItem& item = LoginItem::shared();
    if (enabled ? item.enable() : item.disable())
        return;
    // The toggle shows what is registered now. When that differs from the user's choice, this
    // runs again with it: a half-made registration is then undone, or a kept one made whole.
    launchAtLogin_->setChecked(item.isEnabled());
}
