/*
 * Serves an in-memory offer through the Pasteboard interface: the listed types are derived from
 * the offer's fields, each content read first runs the test's hook, and write() turns the
 * program's contents into a new offer while keeping a copy for the test.
 */
#include "FakePasteboard.h"

#include "PasteboardType.h"

void FakePasteboard::put(const Offer& offer) {
    offer_ = offer;
    // Every put, including the one made by write(), advances the change count.
    ++changeCount_;
}

void FakePasteboard::contentRead() const {
    if (beforeContentRead_)
        beforeContentRead_();
}

QStringList FakePasteboard::types() const {
    // An unanswered offer lists no types, yet fileURLs(), string() and data() still return its
    // contents.
    if (offer_.typesUnanswered)
        return {};
    QStringList types = offer_.extraTypes;
    if (!offer_.fileURLs.isEmpty())
        types << QStringLiteral("text/uri-list");
    if (offer_.string)
        types << QStringLiteral("text/plain");
    for (auto it = offer_.data.cbegin(); it != offer_.data.cend(); ++it)
        types << it.key();
    return types;
}

QList<QUrl> FakePasteboard::fileURLs() const {
    contentRead();
    return offer_.fileURLs;
}

std::optional<QString> FakePasteboard::string() const {
    contentRead();
    return offer_.string;
}

std::optional<QByteArray> FakePasteboard::data(const QString& type) const {
    contentRead();
    const auto it = offer_.data.constFind(type);
    if (it == offer_.data.cend())
        return std::nullopt;
    return *it;
}

void FakePasteboard::write(const PasteboardContents& contents) {
    Offer offer;
    // Absent file URLs become an empty list, so no uri-list type is listed for them.
    offer.fileURLs = contents.fileURLs.value_or(QList<QUrl>{});
    offer.string = contents.string;
    if (contents.rtf)
        offer.data.insert(PasteboardType::rtf, *contents.rtf);
    if (contents.png)
        offer.data.insert(PasteboardType::png, *contents.png);
    put(offer);
    lastWrite_ = contents;
    ++writeCount_;
}
