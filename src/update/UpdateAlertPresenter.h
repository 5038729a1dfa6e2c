#pragma once

struct UpdateAlert;

// Shows an update alert modally in front of every other application's windows and acts on the
// button chosen: "Скачать" opens the download page, everything else only closes the alert.
class UpdateAlertPresenter {
public:
    UpdateAlertPresenter() = delete;

    static void run(const UpdateAlert& alert);
};
