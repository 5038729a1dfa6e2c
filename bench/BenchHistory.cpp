/*
 * Fills the shared store with a made-up history for the benchmarks to read. Each seeding call
 * first runs resetHistory, which sets the history limit, previews and title length and then
 * empties the store. After that it inserts entries one second apart, so the newest entry is the
 * last one. Screenshots are cached per process by seed, so repeated seedings reuse the same bytes.
 */
#include "BenchHistory.h"

#include "BenchImages.h"
#include "Settings.h"
#include "Storage.h"

#include <QHash>

namespace {

// Screenshots take a while to encode; each distinct one is made once per run.
QByteArray screenshotPNG(quint32 seed) {
    // The static cache lives for the whole process, so a later seed call with the same indices
    // skips encoding.
    static QHash<quint32, QByteArray> made;
    auto found = made.find(seed);
    if (found == made.end())
        found = made.insert(seed, BenchImages::screenshotPNG(seed));
    return *found;
}

void resetHistory() {
    Settings::setHistoryLimit(1000);
    Settings::setShowImagePreviews(true);
    Settings::setMenuTitleLength(60);
    Storage::shared().clearAll();
}

} // namespace

void BenchHistory::seed(int entries, int imageEvery, int bigTextEvery) {
    resetHistory();
    const QDateTime start = QDateTime::currentDateTimeUtc();
    // This is 16 << 20 = 16,777,216 characters, built once and shared by every big entry.
    const QString bigText(16 << 20, u'л');
    for (int i = 0; i < entries; ++i) {
        ClipItem item;
        // Index 0 is always an image. For example, with imageEvery 2 and bigTextEvery 5, the even
        // indices are images and 1, 11, 21 and 31 are big texts, which gives four big texts in 40
        // entries.
        if (i % imageEvery == 0) {
            item.kind = ClipKind::image;
            item.title = QStringLiteral("Image 1920×1080");
            item.data = screenshotPNG(quint32(i + 1));
        } else if (bigTextEvery && i % bigTextEvery == 1) {
            item.kind = ClipKind::text;
            // The index prefix keeps each big text distinct from the others.
            item.text = QString::number(i) + bigText;
            item.title = item.text->left(200);
        } else {
            item.kind = ClipKind::text;
            item.text = QStringLiteral("Скопированный текст номер %1 with some words").arg(i);
            item.title = *item.text;
        }
        item.createdAt = start.addSecs(i);
        const std::optional<qint64> id = Storage::shared().insert(item);
        // Recognised text is attached only when the insert returned an id.
        if (id && item.kind == ClipKind::image)
            Storage::shared().setOCRText(BenchImages::recognisedText(quint32(i)), *id);
    }
}

void BenchHistory::seedLongTexts(int entries, qsizetype characters) {
    resetHistory();
    const QDateTime start = QDateTime::currentDateTimeUtc();
    const QString words =
        QStringLiteral("Съешь же ещё этих мягких французских булок, да выпей чаю. Some words. ");
    for (int i = 0; i < entries; ++i) {
        ClipItem item;
        item.kind = ClipKind::text;
        item.text =
            (QStringLiteral("Письмо %1. ").arg(i) + words.repeated(characters / words.size() + 1))
                .left(characters);
        item.title = item.text->left(200);
        item.createdAt = start.addSecs(i);
        Storage::shared().insert(item);
    }
}
