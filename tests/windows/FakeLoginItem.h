/*
 * Stands in for a login registration. Each enable or disable records its request name and sets the
 * state: to the wanted value on success, or to statusAfterFailure on refusal. It then returns
 * whether it succeeded. Tests set the state and any refusal before building the form, then compare
 * requests().
 */
#pragma once

#include "InstalledDouble.h"
#include "LoginItem.h"

#include <QStringList>

// A login registration that does what a test tells it and records every request.
class FakeLoginItem : public InstalledDouble<LoginItem> {
public:
    bool isEnabled() const override { return enabled_; }
    bool enable() override { return change(QStringLiteral("enable"), true, enableSucceeds_); }
    bool disable() override { return change(QStringLiteral("disable"), false, disableSucceeds_); }

    void setEnabled(bool enabled) { enabled_ = enabled; }
    // A refused request leaves the registration at statusAfterFailure.
    void refuseEnabling(bool statusAfterFailure) {
        enableSucceeds_ = false;
        statusAfterFailure_ = statusAfterFailure;
    }
    // Both refusals share one statusAfterFailure, so the last refuse call sets it for either
    // direction.
    void refuseDisabling(bool statusAfterFailure) {
        disableSucceeds_ = false;
        statusAfterFailure_ = statusAfterFailure;
    }
    const QStringList& requests() const { return requests_; }

private:
    bool change(const QString& request, bool wanted, bool succeeds) {
        requests_.append(request);
        enabled_ = succeeds ? wanted : statusAfterFailure_;
        return succeeds;
    }

    bool enabled_ = false;
    bool enableSucceeds_ = true;
    bool disableSucceeds_ = true;
    bool statusAfterFailure_ = false;
    QStringList requests_;
};
