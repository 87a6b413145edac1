#pragma once

#include "app/presentation/Phrases.hpp"

#include <QColor>
#include <QString>
#include <QUrl>
#include <optional>

namespace norvalle {

// The product word that the credits and a few notes link to its site.
inline constexpr const char* lanternsmithWord = "Lanternsmith";

// The address the product word may link to: a valid https address with a host, read
// strictly. Any other address (plain http, javascript:, file:, mailto:, one without a
// host or that does not parse) gives none, so a translation table can only ever send
// the word to a secure web site.
std::optional<QUrl> lanternsmithLink(const QString& address);

// The text as rich text for a label, every character escaped and its line breaks kept,
// with the first exact occurrence of the product word (case counts) linked to the
// address that "brand.lanternsmithUrl" gives in the phrases' language and drawn in
// `linkColor`. Nothing is linked when the word is missing or `lanternsmithLink` refuses
// the address.
QString lanternsmithNoteText(const Phrases& phrases, const QString& text, const QColor& linkColor);

} // namespace norvalle
