/*
 * Test fixture that builds a fresh desktop for every test and tears it down afterwards. SetUp
 * creates a work folder and starts the test desktop. It then builds the input, clipboard, program
 * and database helpers, each tied to the desktop or the work folder. Tests call startKorvela
 * before anything that needs the program running. The helpers pair an action with a bounded wait
 * through waiting::until and return empty or false when the wait runs out. On failure, TearDown
 * keeps the work folder and prints the program's output.
 */
#include "KorvelaDesktopTest.h"

#include "Waiting.h"

#include <QByteArray>
#include <QDir>

#include <iostream>

void KorvelaDesktopTest::SetUp() {
    // Inside the build folder, so that what a failed test keeps for inspection stays there too.
    const QString root = QStringLiteral(KORVELA_E2E_WORK_ROOT);
    QDir().mkpath(root);
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // Parameterised tests have slashes in their names.
    const QString name = QStringLiteral("%1.%2").arg(test->test_suite_name(), test->name());
    work_ = std::make_unique<QTemporaryDir>(
        QStringLiteral("%1/%2-XXXXXX").arg(root, QString(name).replace(u'/', u'_')));
    // An ASSERT failure ends SetUp early and leaves the later helpers null; TearDown copes,
    // because it checks korvela_ and reset on a null pointer does nothing.
    ASSERT_TRUE(work_->isValid());
    desktop_ = std::make_unique<TestDesktop>(work_->path(), screenSize());
    const QString problem = desktop_->start();
    ASSERT_TRUE(problem.isEmpty()) << problem.toStdString();
    // The helpers come after the desktop's start because they use its client environment or
    // itself, and history_ comes last because it needs the program's database path.
    input_ = std::make_unique<UserInput>(desktop_->clientEnvironment());
    clipboard_ = std::make_unique<ClipboardDriver>(*desktop_, work_->path());
    korvela_ = std::make_unique<KorvelaProcess>(*desktop_, work_->path());
    history_ = std::make_unique<HistoryDatabase>(korvela_->databasePath());
}

void KorvelaDesktopTest::TearDown() {
    if (HasFailure() && work_) {
        // On failure the folder is kept instead of being removed along with the QTemporaryDir.
        work_->setAutoRemove(false);
        if (korvela_)
            std::cerr << "korvela said:\n" << korvela_->output().toStdString() << "\n";
        std::cerr << "logs and data kept in " << work_->path().toStdString() << "\n";
    }
    // Paste targets and the program go first and the desktop last, since everything else runs on
    // it or refers to it; history_ holds only a path and stays.
    targets_.clear();
    korvela_.reset();
    clipboard_.reset();
    input_.reset();
    desktop_.reset();
}

void KorvelaDesktopTest::startKorvela(const QJsonObject& settings) {
    // An empty object writes no settings.
    if (!settings.isEmpty())
        korvela_->writeSettings(settings);
    ASSERT_TRUE(korvela_->start()) << "korvela could not be started";
    ASSERT_TRUE(korvela_->waitUntilWatching()) << "korvela did not come up on the desktop";
}

PasteTarget& KorvelaDesktopTest::openPasteTarget(const PasteTarget::Identity& identity) {
    return keepOpen(std::make_unique<PasteTarget>(*desktop_, work_->path(), identity));
}

PasteTarget& KorvelaDesktopTest::openPasteTarget(const PasteTarget::Terminal& terminal) {
    return keepOpen(std::make_unique<PasteTarget>(*desktop_, work_->path(), terminal));
}

PasteTarget& KorvelaDesktopTest::keepOpen(std::unique_ptr<PasteTarget> target) {
    targets_.push_back(std::move(target));
    // EXPECT rather than ASSERT because the function must return a reference. The target is kept
    // even when it fails to open, so that reference stays valid until TearDown.
    EXPECT_TRUE(targets_.back()->open()) << "the paste target did not open";
    return *targets_.back();
}

std::optional<ClipRow> KorvelaDesktopTest::waitForRowWithText(const QString& text) const {
    return waiting::until([&] { return history().rowWithText(text); }, waiting::captureTimeout);
}

void KorvelaDesktopTest::copyAndWaitForRow(const QString& text) {
    ASSERT_TRUE(clipboard_->copyText(text));
    ASSERT_TRUE(waitForRowWithText(text)) << "never recorded: " << text.toStdString();
}

std::optional<ClipRow> KorvelaDesktopTest::copyRichTextAndWaitForRow(const QString& text,
                                                                     const QByteArray& rtf) {
    // nullopt when the owner never took the selection, and then no row is waited for.
    if (!clipboard_->copyFormats(
            {{QStringLiteral("text/plain"), text.toUtf8()}, {QStringLiteral("text/rtf"), rtf}}))
        return std::nullopt;
    return waitForRowWithText(text);
}

void KorvelaDesktopTest::copyConcealed(const QString& text) {
    // Returns once the owner holds the selection; no row is waited for.
    ASSERT_TRUE(clipboard_->copyFormats(
        {{QStringLiteral("text/plain"), text.toUtf8()},
         {QStringLiteral("x-kde-passwordManagerHint"), QByteArrayLiteral("secret")}}));
}

bool KorvelaDesktopTest::copyFromSilentOwner(const SilentOwner& owner) {
    // owner.option is passed to the test owner ahead of the format arguments and sets how it
    // answers requests for the text.
    return clipboard_->copyFormats(
        {{QStringLiteral("text/plain"), QByteArrayLiteral("никогда не отданный текст")}},
        {owner.option});
}

std::optional<WindowInfo> KorvelaDesktopTest::waitForTrayIcon() const {
    return waiting::until(
        [&] { return desktop_->windowTree().embeddedTrayIcon(QStringLiteral("korvela")); },
        waiting::uiTimeout);
}

std::optional<WindowInfo> KorvelaDesktopTest::shownWindowNamed(const QString& title) const {
    std::optional<WindowInfo> window = desktop_->windowTree().named(title);
    // A window of the same name from another process, or one that is not viewable, does not count.
    if (window && window->viewable && window->pid == korvela_->pid())
        return window;
    return std::nullopt;
}

bool KorvelaDesktopTest::movePointer(QPoint to) const {
    // Waits until the X server reports the pointer at exactly that point, so the next step finds
    // it there.
    return input_->moveMouse(to) &&
           waiting::until([&] { return desktop_->inspector().pointer() == to; },
                          waiting::uiTimeout);
}

std::optional<WindowInfo> KorvelaDesktopTest::popUpWithHotKey(const QString& keys,
                                                              QPoint at) const {
    // The icon comes with the end of the program's launch, which also registers the hot keys.
    if (!waitForTrayIcon() || !movePointer(at) || !input_->press(keys))
        return std::nullopt;
    return waitForMenuAt(at);
}

std::optional<WindowInfo> KorvelaDesktopTest::waitForMenuAt(QPoint point) const {
    return waiting::until([&] { return desktop_->windowTree().popupAt(korvela_->pid(), point); },
                          waiting::uiTimeout);
}

bool KorvelaDesktopTest::waitForMenuToClose(QPoint point) const {
    // True once the program has no pop-up at that point; false if one is still there after
    // uiTimeout.
    return waiting::until(
        [&] { return !desktop_->windowTree().popupAt(korvela_->pid(), point).has_value(); },
        waiting::uiTimeout);
}
