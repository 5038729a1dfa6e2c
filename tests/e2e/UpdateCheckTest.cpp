// The update check, chosen from the tray menu, against the download host played on 127.0.0.1:
// the program reaches it as its HTTPS proxy and trusts a throw-away certificate authority for
// its run only. The test reads the alerts off the screen and closes them.

#include "CertificateAuthority.h"
#include "KorvelaDesktopTest.h"
#include "QtPrinting.h"
#include "ShortCommand.h"
#include "TesseractTextRecognizer.h"
#include "UpdateChecker.h"
#include "UpdateServer.h"
#include "Waiting.h"

#include <QDir>
#include <QFile>
#include <QImage>

#include <chrono>

using namespace std::chrono_literals;

namespace {

const QPoint menuPoint(640, 400);
const QString installedVersion = QStringLiteral(KORVELA_PROJECT_VERSION);
// The program is built for this host; the proxy sees it, the certificate is issued for it.
const QString downloadHost = QStringLiteral(KORVELA_DOWNLOAD_HOST).section(u':', 0, 0);
const QString downloadAuthority = QString(KORVELA_DOWNLOAD_HOST).contains(u':')
                                      ? QStringLiteral(KORVELA_DOWNLOAD_HOST)
                                      : downloadHost + QStringLiteral(":443");

// An alert's texts and buttons, as they read from top to bottom.
struct AlertTexts {
    QString text;
    QString informativeText;
    // The buttons the program names; the standard button of the other two alerts is the
    // platform's own, drawn with an icon the recogniser does not read past.
    QStringList buttons;

    // What a person reads in the alert, on one line.
    QString reading() const {
        return (QStringList{text, informativeText} + buttons).join(u' ').simplified();
    }
};

const AlertTexts failureAlert{
    QStringLiteral("Не удалось проверить обновления"),
    QStringLiteral("Проверьте подключение к интернету и попробуйте ещё раз."),
    {}};

AlertTexts newerAlert(const QString& version) {
    return {QStringLiteral("Доступна версия ") + version,
            QStringLiteral("У вас установлена %1. Скачать обновление?").arg(installedVersion),
            {QStringLiteral("Скачать"), QStringLiteral("Позже")}};
}

const AlertTexts upToDateAlert{
    QStringLiteral("У вас последняя версия"),
    QStringLiteral("Korvela %1 — новее ничего нет.").arg(installedVersion),
    {}};

QByteArray manifest(const QString& version, const QString& url) {
    return QStringLiteral(R"({"version": "%1", "url": "%2", "notes": "korvela-e2e-marker"})")
        .arg(version, url)
        .toUtf8();
}

// A manifest of version 9.3 padded with spaces, still valid JSON, to the size.
QByteArray paddedManifest(qint64 size) {
    const QByteArray json = manifest(QStringLiteral("9.3"), QStringLiteral("https://k.example/"));
    return json + QByteArray(size - json.size(), ' ');
}

// A text of every reply body, to make sure none of it reaches the program's output.
const QString bodyMarker = QStringLiteral("korvela-e2e-marker");

enum class Issuer { trustedAuthority, unknownAuthority };

} // namespace

class UpdateCheckTest : public KorvelaDesktopTest {
protected:
    void SetUp() override {
        // Trusting the test authority for one run needs a mount namespace of the program's own;
        // a machine that forbids user namespaces cannot run these cases at all.
        const ShortCommand::Result probe =
            ShortCommand::run(QStringLiteral("unshare"),
                              {QStringLiteral("--user"), QStringLiteral("--map-root-user"),
                               QStringLiteral("--mount"), QStringLiteral("true")},
                              {});
        if (!probe.succeeded())
            GTEST_SKIP() << "no user and mount namespaces here: " << probe.errors.toStdString();
        KorvelaDesktopTest::SetUp();
        if (HasFatalFailure())
            return;
        authority_ = CertificateAuthority::create(work_->filePath(QStringLiteral("authority")),
                                                  QStringLiteral("Korvela test authority"));
        ASSERT_TRUE(authority_) << "openssl could not make the test's certificate authority";
        ASSERT_NO_FATAL_FAILURE(installBrowser());
    }

    // The user's web browser: xdg-open, first on the program's path, notes each address.
    void installBrowser() {
        const QString folder = work_->filePath(QStringLiteral("browser"));
        ASSERT_TRUE(QDir().mkpath(folder));
        QFile script(QDir(folder).filePath(QStringLiteral("xdg-open")));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$*\" >> '%1'\n")
                         .arg(openedPath())
                         .toUtf8());
        script.close();
        ASSERT_TRUE(script.setPermissions(script.permissions() | QFile::ExeOwner));
        browserFolder_ = folder;
    }

    QString openedPath() const { return work_->filePath(QStringLiteral("opened-addresses")); }

    QStringList openedAddresses() const {
        QFile file(openedPath());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }

    // Starts the download host with a certificate for the program's host, and the program with
    // the host as its proxy.
    void startServerAndKorvela(const UpdateServer::Reply& reply,
                               Issuer issuer = Issuer::trustedAuthority) {
        std::optional<CertificateAuthority> unknown;
        if (issuer == Issuer::unknownAuthority) {
            unknown = CertificateAuthority::create(work_->filePath(QStringLiteral("unknown")),
                                                   QStringLiteral("Unknown authority"));
            ASSERT_TRUE(unknown);
        }
        const auto certificate =
            (unknown ? *unknown : *authority_).issueServerCertificate(downloadHost);
        ASSERT_TRUE(certificate) << "openssl could not issue the server certificate";
        server_ = std::make_unique<UpdateServer>(work_->filePath(QStringLiteral("server")),
                                                 *certificate, reply);
        ASSERT_TRUE(server_->start()) << "the download host did not come up";

        // The program's trusted roots are the test authority alone, for its run only: in a mount
        // namespace of its own, the authority's folder is bound over the system's certificate
        // folder, where Qt's OpenSSL backend looks roots up (it reads neither SSL_CERT_FILE nor
        // SSL_CERT_DIR).
        korvela_->setLauncher({QStringLiteral("unshare"), QStringLiteral("--user"),
                               QStringLiteral("--map-root-user"), QStringLiteral("--mount"),
                               QStringLiteral("--"), QStringLiteral("sh"), QStringLiteral("-c"),
                               QStringLiteral("mount --bind \"$0\" /etc/ssl/certs && exec \"$@\""),
                               authority_->trustFolder()});
        const std::string proxy = server_->proxyURL().toStdString();
        korvela_->setEnvironment({
            {"https_proxy", proxy},
            {"HTTPS_PROXY", proxy},
            {"no_proxy", ""},
            {"NO_PROXY", ""},
            {"PATH",
             QFile::encodeName(browserFolder_).toStdString() + ":" + qgetenv("PATH").toStdString()},
        });
        ASSERT_NO_FATAL_FAILURE(startKorvela());
    }

    // "Проверить обновления…" sits just above the quit command at the foot of the menu: Up from
    // the top wraps round to the quit command, a second Up reaches it.
    void chooseCheckUpdates() {
        ASSERT_TRUE(popUpWithHotKey(mainHotKey, menuPoint)) << "no menu at the pointer";
        for (const char* key : {"Up", "Up", "Return"})
            ASSERT_TRUE(input_->press(QString::fromLatin1(key)));
        ASSERT_TRUE(waitForMenuToClose(menuPoint));
    }

    // The program's alert windows on screen now.
    std::vector<WindowInfo> alerts() const {
        std::vector<WindowInfo> found;
        for (const WindowInfo& window : desktop_->inspector().windows()) {
            if (window.pid == korvela_->pid() && window.viewable && !window.overrideRedirect &&
                window.name == QStringLiteral("Korvela"))
                found.push_back(window);
        }
        return found;
    }

    std::optional<WindowInfo> waitForAlert(std::chrono::milliseconds timeout = 30s) const {
        return waiting::until(
            [&]() -> std::optional<WindowInfo> {
                const auto shown = alerts();
                return shown.empty() ? std::nullopt : std::optional(shown.front());
            },
            timeout);
    }

    // Waits for the alert to be in front of everything and reads it off the screen the way a
    // person does: its window's image, enlarged for the recogniser, read line by line and joined
    // into one line, without the buttons' frames. Empty when the alert never came to the front.
    QString readAlert(const WindowInfo& alert) const {
        // The program brings it to the front itself: nothing here activates it.
        const bool inFront = waiting::until(
            [&] {
                const unsigned long active = desktop_->inspector().activeWindow();
                return active && (active == alert.id || active == alert.parent);
            },
            waiting::uiTimeout);
        if (!inFront)
            return QString();
        const auto shot = ShortCommand::run(
            QStringLiteral("import"),
            {QStringLiteral("-window"), QString::number(alert.id), QStringLiteral("png:-")},
            desktop_->clientEnvironment());
        QImage image;
        if (!shot.succeeded() || !image.loadFromData(shot.output, "PNG"))
            return QString();
        constexpr int enlargement = 4;
        image = image.scaled(image.size() * enlargement, Qt::IgnoreAspectRatio,
                             Qt::SmoothTransformation);
        TesseractTextRecognizer recognizer;
        return recognizer.recognizeLines(image).join(u' ').remove(u'|').simplified();
    }

    bool isShown(const WindowInfo& alert) const {
        const auto shown = alerts();
        return std::any_of(shown.begin(), shown.end(),
                           [&](const WindowInfo& window) { return window.id == alert.id; });
    }

    // Presses the key in the active alert and waits for that alert to go.
    bool close(const WindowInfo& alert, const QString& key) const {
        return input_->press(key) &&
               waiting::until([&] { return !isShown(alert); }, waiting::uiTimeout);
    }

    void expectNothingOfTheReplyInTheOutput() const {
        EXPECT_FALSE(korvela_->output().contains(bodyMarker)) << korvela_->output().toStdString();
    }

    std::optional<CertificateAuthority> authority_;
    QString browserFolder_;
    std::unique_ptr<UpdateServer> server_;
};

TEST_F(UpdateCheckTest, NewerVersionFromTheMenuItemDownloadsWithTheDefaultButton) {
    const QString page = QStringLiteral("https://%1/korvela-9.1.tar.gz").arg(downloadHost);
    ASSERT_NO_FATAL_FAILURE(
        startServerAndKorvela({.status = 200, .body = manifest(QStringLiteral("9.1"), page)}));
    ASSERT_NO_FATAL_FAILURE(chooseCheckUpdates());
    const auto alert = waitForAlert();
    ASSERT_TRUE(alert) << "no alert after choosing the update check";

    // Kept for a person to look at.
    QFile::remove(QStringLiteral(KORVELA_E2E_UPDATE_SCREENSHOT));
    EXPECT_TRUE(desktop_->saveScreenshot(QStringLiteral(KORVELA_E2E_UPDATE_SCREENSHOT)));

    EXPECT_EQ(readAlert(*alert), newerAlert(QStringLiteral("9.1")).reading());
    ASSERT_TRUE(close(*alert, QStringLiteral("Return"))) << "Return did not close the alert";
    EXPECT_TRUE(waiting::until([&] { return !openedAddresses().isEmpty(); }, waiting::uiTimeout));
    EXPECT_EQ(openedAddresses(), QStringList{page});
    // One GET of the manifest, on the program's own host.
    EXPECT_EQ(server_->requests(),
              QStringList({QStringLiteral("CONNECT %1 HTTP/1.1").arg(downloadAuthority),
                           QStringLiteral("GET /downloads/korvela-version.json HTTP/1.1"),
                           QStringLiteral("Host: %1").arg(QStringLiteral(KORVELA_DOWNLOAD_HOST))}));
    expectNothingOfTheReplyInTheOutput();
}

TEST_F(UpdateCheckTest, SameVersionIsUpToDateAndNoCopyIsRecordedWhileTheAlertIsOpen) {
    ASSERT_NO_FATAL_FAILURE(startServerAndKorvela(
        {.status = 200, .body = manifest(installedVersion, QStringLiteral("https://k.example/"))}));
    ASSERT_NO_FATAL_FAILURE(chooseCheckUpdates());
    const auto alert = waitForAlert();
    ASSERT_TRUE(alert) << "no alert after choosing the update check";
    EXPECT_EQ(readAlert(*alert), upToDateAlert.reading());

    const QString copiedMeanwhile = QStringLiteral("скопировано, пока открыто окно");
    ASSERT_TRUE(clipboard_->copyText(copiedMeanwhile));
    std::this_thread::sleep_for(waiting::settleTime);
    EXPECT_FALSE(history().rowWithText(copiedMeanwhile)) << "recorded while the alert was open";

    ASSERT_TRUE(close(*alert, QStringLiteral("Return"))) << "Return did not close the alert";
    EXPECT_TRUE(waitForRowWithText(copiedMeanwhile)) << "not recorded after the alert closed";
    EXPECT_TRUE(openedAddresses().isEmpty());
    expectNothingOfTheReplyInTheOutput();
}

TEST_F(UpdateCheckTest, TwoChecksOfAHostThatNeverAnswersEndInTwoFailureAlertsAfterTenSeconds) {
    ASSERT_NO_FATAL_FAILURE(startServerAndKorvela({.status = 0, .body = {}, .silent = true}));
    const auto started = std::chrono::steady_clock::now();
    ASSERT_NO_FATAL_FAILURE(chooseCheckUpdates());
    ASSERT_NO_FATAL_FAILURE(chooseCheckUpdates());
    const auto first = waitForAlert(40s);
    ASSERT_TRUE(first) << "no alert 40 s after choosing the update check";
    EXPECT_GE(std::chrono::steady_clock::now() - started, 9500ms)
        << "the check gave up before its time-out";
    // The second check ends on its own, in an alert over the first one.
    ASSERT_TRUE(waiting::until([&] { return alerts().size() == 2; }, 20s))
        << "the second check brought no alert of its own";

    // The newer alert is in front; when it goes, the first one has the focus again.
    for (int closed = 0; closed < 2; ++closed) {
        const unsigned long active = desktop_->inspector().activeWindow();
        const auto shown = alerts();
        const auto front = std::find_if(shown.begin(), shown.end(), [&](const WindowInfo& w) {
            return active && (w.id == active || w.parent == active);
        });
        ASSERT_NE(front, shown.end()) << "no alert in front";
        EXPECT_EQ(readAlert(*front), failureAlert.reading());
        ASSERT_TRUE(close(*front, QStringLiteral("Return")));
    }
    // Both requests reached the host; neither was answered.
    EXPECT_EQ(
        server_->requests().count(QStringLiteral("GET /downloads/korvela-version.json HTTP/1.1")),
        2);
}

namespace {

struct ReplyCase {
    const char* name;
    UpdateServer::Reply reply;
    Issuer issuer;
    AlertTexts alert;
};

void PrintTo(const ReplyCase& c, std::ostream* out) {
    *out << "status " << c.reply.status << " gives " << c.alert.reading().toStdString();
}

} // namespace

class UpdateReplyTest : public UpdateCheckTest, public testing::WithParamInterface<ReplyCase> {};

// Whatever the status, only a body that is a manifest counts; and only a certificate of an
// authority the program trusts lets it read one.
TEST_P(UpdateReplyTest, ReplyEndsInItsAlertAndOpensNothingWhenClosed) {
    ASSERT_NO_FATAL_FAILURE(startServerAndKorvela(GetParam().reply, GetParam().issuer));
    ASSERT_NO_FATAL_FAILURE(chooseCheckUpdates());
    const auto alert = waitForAlert();
    ASSERT_TRUE(alert) << "no alert after choosing the update check";
    EXPECT_EQ(readAlert(*alert), GetParam().alert.reading());
    // Escape closes every alert; in the newer-version one it means "Позже".
    ASSERT_TRUE(close(*alert, QStringLiteral("Escape"))) << "Escape did not close the alert";
    std::this_thread::sleep_for(waiting::settleTime);
    EXPECT_TRUE(openedAddresses().isEmpty());
    const bool requested = server_->requests().contains(
        QStringLiteral("GET /downloads/korvela-version.json HTTP/1.1"));
    // A refused certificate ends the connection before anything is asked.
    EXPECT_EQ(requested, GetParam().issuer == Issuer::trustedAuthority);
    expectNothingOfTheReplyInTheOutput();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UpdateReplyTest,
    testing::Values(
        ReplyCase{
            "notFoundPage",
            {.status = 404,
             .body = "<html><body><h1>Not Found</h1><!-- korvela-e2e-marker --></body></html>"},
            Issuer::trustedAuthority,
            failureAlert},
        ReplyCase{"serverErrorWithAManifest",
                  {.status = 500,
                   .body = manifest(QStringLiteral("9.2"), QStringLiteral("https://k.example/"))},
                  Issuer::trustedAuthority,
                  newerAlert(QStringLiteral("9.2"))},
        // The most the program reads, and one byte past it.
        ReplyCase{"bodyAtTheLimit",
                  {.status = 200, .body = paddedManifest(UpdateChecker::maximumBodySize)},
                  Issuer::trustedAuthority,
                  newerAlert(QStringLiteral("9.3"))},
        ReplyCase{"bodyPastTheLimit",
                  {.status = 200, .body = paddedManifest(UpdateChecker::maximumBodySize + 1)},
                  Issuer::trustedAuthority,
                  failureAlert},
        ReplyCase{"certificateOfAnUnknownAuthority",
                  {.status = 200,
                   .body = manifest(QStringLiteral("9.2"), QStringLiteral("https://k.example/"))},
                  Issuer::unknownAuthority,
                  failureAlert}),
    [](const auto& info) { return std::string(info.param.name); });
