#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

// The one place where the core applies Unicode rules to texts. Texts are UTF-8;
// every function here accepts any byte sequence and treats ill-formed sequences
// as U+FFFD.
namespace norvalle::text {

// Canonical composition (NFC) and decomposition (NFD).
std::string composed(std::string_view text);
std::string decomposed(std::string_view text);

// Equality under canonical equivalence: a precomposed letter equals the letter
// followed by its combining mark.
bool canonicallyEqual(std::string_view a, std::string_view b);

// A hash that agrees with canonicallyEqual.
std::size_t canonicalHash(std::string_view text);

// The standard text order: Unicode scalar order of the composed forms, a proper
// prefix first. Returns <0, 0 or >0.
int canonicalCompare(std::string_view a, std::string_view b);
inline bool canonicallyPrecedes(std::string_view a, std::string_view b) {
    return canonicalCompare(a, b) < 0;
}

// Root-locale full case mapping ("ß" upper-cases to "SS").
std::string lowercased(std::string_view text);
std::string uppercased(std::string_view text);

// NFD with every non-spacing mark (general category Mn) dropped: "é" gives "e".
std::string withoutNonSpacingMarks(std::string_view text);

// The Unicode general category of a scalar, as ICU's UCharCategory value.
std::int8_t generalCategory(char32_t scalar);
bool isLetter(char32_t scalar);
bool isNumber(char32_t scalar);
bool isNonSpacingMark(char32_t scalar);

// White space and line breaks (Unicode White_Space) removed at both ends.
std::string trimmedWhitespaceAndNewlines(std::string_view text);
bool isWhitespaceOrNewline(char32_t scalar);

// White space without line breaks (the tab and the space separators, Zs) removed
// at both ends; line breaks are kept.
std::string trimmedWhitespace(std::string_view text);
bool isWhitespace(char32_t scalar);

// Conversions between UTF-8 and scalars or UTF-16 code units.
std::u32string toScalars(std::string_view text);
std::string fromScalars(std::u32string_view scalars);
std::u16string toUtf16(std::string_view text);
std::string fromUtf16(std::u16string_view units);

// The user-perceived characters (extended grapheme clusters) of a text, in order:
// "e" followed by a combining accent is one character, and so is "\r\n".
std::vector<std::string> characters(std::string_view text);

// True when every byte is below 0x80. Inline: keys and ids are checked on every
// lookup of a member.
inline bool isAscii(std::string_view text) {
    // Eight bytes at a time: any byte of 0x80 or above sets a high bit.
    constexpr std::uint64_t highBits = 0x8080808080808080ULL;
    std::size_t index = 0;
    for (; index + 8 <= text.size(); index += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, text.data() + index, 8);
        if ((word & highBits) != 0) {
            return false;
        }
    }
    for (; index < text.size(); ++index) {
        if (static_cast<unsigned char>(text[index]) >= 0x80) {
            return false;
        }
    }
    return true;
}

} // namespace norvalle::text
