#pragma once

#include "app/presentation/Phrases.hpp"

#include <QString>

namespace norvalle {

// The product word that the credits and a few notes link to its site.
inline constexpr const char* lanternsmithWord = "Lanternsmith";

// The text as rich text for a label, every character escaped, with the first exact
// occurrence of the product word (case counts) linked to the address that
// "brand.lanternsmithUrl" gives in the phrases' language. Nothing is linked when the
// word is missing or the address is not an http or https address with a host.
QString lanternsmithNoteText(const Phrases& phrases, const QString& text);

} // namespace norvalle
