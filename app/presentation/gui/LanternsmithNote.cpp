// Linking the product word of a note to the product's site.
#include "app/presentation/gui/LanternsmithNote.hpp"

namespace norvalle {
namespace {

// Line breaks kept as the plain text showed them.
QString escaped(const QString& text) {
    return text.toHtmlEscaped().replace('\n', QStringLiteral("<br>"));
}

} // namespace

std::optional<QUrl> lanternsmithLink(const QString& address) {
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || url.scheme().compare("https", Qt::CaseInsensitive) != 0 ||
        url.host().isEmpty())
        return std::nullopt;
    return url;
}

QString lanternsmithNoteText(const Phrases& phrases, const QString& text, const QColor& linkColor) {
    const QString word = QString::fromLatin1(lanternsmithWord);
    const qsizetype at = text.indexOf(word, 0, Qt::CaseSensitive);
    const std::optional<QUrl> url =
        at < 0 ? std::nullopt
               : lanternsmithLink(QString::fromStdString(phrases.text("brand.lanternsmithUrl")));
    if (!url)
        return escaped(text);
    // A label draws a link in the application's link colour unless the markup says
    // otherwise; its own palette is not asked.
    return escaped(text.left(at)) + QStringLiteral("<a style=\"color:") + linkColor.name() +
           QStringLiteral("\" href=\"") + url->toString(QUrl::FullyEncoded).toHtmlEscaped() +
           QStringLiteral("\">") + word + QStringLiteral("</a>") +
           escaped(text.mid(at + word.size()));
}

} // namespace norvalle
