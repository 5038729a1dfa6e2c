#pragma once

#include "ApplicationPicker.h"

// Answers each request with the next of the paths a test gave it; cancels once they run out.
class FakeApplicationPicker : public ApplicationPicker {
public:
    void answer(std::optional<QString> path) { answers_.append(std::move(path)); }
    int requests() const { return requests_; }

    std::optional<QString> chooseDesktopEntry(QWidget*) override {
        ++requests_;
        return answers_.isEmpty() ? std::nullopt : answers_.takeFirst();
    }

private:
    QList<std::optional<QString>> answers_;
    int requests_ = 0;
};
