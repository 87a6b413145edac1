// Linking the product word of a note to the product's site.
#include "app/presentation/gui/LanternsmithNote.hpp"

#include <QUrl>

namespace norvalle {
namespace {

std::optional<QUrl> productUrl(const Phrases& phrases) {
    const QUrl url(QString::fromStdString(phrases.text("brand.lanternsmithUrl")), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != "http" && scheme != "https"))
        return std::nullopt;
    return url;
}

// Line breaks kept as the plain text showed them.
QString escaped(const QString& text) {
    return text.toHtmlEscaped().replace('\n', QStringLiteral("<br>"));
}

} // namespace

QString lanternsmithNoteText(const Phrases& phrases, const QString& text) {
    const QString word = QString::fromLatin1(lanternsmithWord);
    const qsizetype at = text.indexOf(word, 0, Qt::CaseSensitive);
    const std::optional<QUrl> url = at < 0 ? std::nullopt : productUrl(phrases);
    if (!url)
        return escaped(text);
    return escaped(text.left(at)) + QStringLiteral("<a href=\"") +
           url->toString(QUrl::FullyEncoded).toHtmlEscaped() + QStringLiteral("\">") + word +
           QStringLiteral("</a>") + escaped(text.mid(at + word.size()));
}

} // namespace norvalle
