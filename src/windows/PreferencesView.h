#pragma once

#include <QWidget>

class AccessibilityRow;
class ApplicationPicker;
class ExcludedAppsList;
class QCheckBox;
class Stepper;

// The settings form. It reads the settings, the launch-at-login state and the paste permission
// once, when it is built, and writes each setting the moment the user changes it; building,
// showing and closing write nothing. Only the paste permission is read again, whenever the
// application becomes active (the user may have changed it elsewhere).
class PreferencesView : public QWidget {
    Q_OBJECT
public:
    explicit PreferencesView(ApplicationPicker& picker, QWidget* parent = nullptr);

private:
    void launchAtLoginChanged(bool enabled);

    Stepper* historyLimit_;
    Stepper* titleLength_;
    QCheckBox* showPreviews_;
    QCheckBox* launchAtLogin_;
    ExcludedAppsList* excludedApps_;
    AccessibilityRow* accessibility_;
};
