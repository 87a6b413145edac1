/*
 * Applies ICU's Unicode rules to UTF-8 texts. Text passes into ICU's UTF-16 strings or into a
 * string of scalars, is worked on there and is written back as UTF-8. Equality, hashing and
 * ordering all rest on the composed form, so they agree with one another, and ASCII texts skip
 * normalisation altogether. Trimming and mark removal work on scalars, with the character tests
 * below deciding what goes.
 */
#include "core/text/UnicodeText.hpp"

#include "core/text/Trimming.hpp"

#include <cstring>
#include <functional>
#include <memory>
#include <stdexcept>
#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/ustring.h>
#include <unicode/utf8.h>

namespace norvalle::text {
namespace {

// ICU counts lengths in int32_t, so a text must be shorter than 2 GiB.
icu::UnicodeString fromUtf8(std::string_view text) {
    return icu::UnicodeString::fromUTF8(
        icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

std::string toUtf8(const icu::UnicodeString& text) {
    std::string out;
    text.toUTF8String(out);
    return out;
}

// The normaliser belongs to ICU and is shared: callers use the reference and must not delete it.
// Missing ICU data ends in an exception rather than a null reference.
const icu::Normalizer2& normalizer(bool compose) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* instance = compose ? icu::Normalizer2::getNFCInstance(status)
                                               : icu::Normalizer2::getNFDInstance(status);
    if (U_FAILURE(status) || instance == nullptr) {
        throw std::runtime_error("UnicodeText: ICU normaliser unavailable");
    }
    return *instance;
}

std::string normalized(std::string_view text, bool compose) {
    const icu::Normalizer2& form = normalizer(compose);
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString source = fromUtf8(text);
    if (form.isNormalized(source, status) && U_SUCCESS(status)) {
        return toUtf8(source); // also replaces ill-formed bytes, like the slow path
    }
    // ICU functions return at once when handed a failed status, so an error from the check above
    // must be cleared before normalising.
    status = U_ZERO_ERROR;
    icu::UnicodeString result = form.normalize(source, status);
    if (U_FAILURE(status)) {
        throw std::runtime_error("UnicodeText: normalisation failed");
    }
    return toUtf8(result);
}

// ASCII text is its own NFC and NFD form, which spares ICU for most keys and ids.
bool needsNormalizing(std::string_view text) {
    return !isAscii(text);
}

} // namespace

std::string composed(std::string_view text) {
    return needsNormalizing(text) ? normalized(text, true) : std::string(text);
}

std::string decomposed(std::string_view text) {
    return needsNormalizing(text) ? normalized(text, false) : std::string(text);
}

bool canonicallyEqual(std::string_view a, std::string_view b) {
    if (a == b) {
        return true;
    }
    // Two different ASCII texts cannot be equivalent. When just one is ASCII the full comparison
    // is still needed: the Kelvin sign U+212A composes to the plain letter "K".
    if (!needsNormalizing(a) && !needsNormalizing(b)) {
        return false;
    }
    return composed(a) == composed(b);
}

std::size_t canonicalHash(std::string_view text) {
    if (!needsNormalizing(text)) {
        return std::hash<std::string_view>{}(text);
    }
    // The standard gives a string and a string_view of the same content the same hash, so a text
    // that composes to ASCII, such as U+212A, lands on the hash of "K" from the branch above.
    return std::hash<std::string>{}(composed(text));
}

// If either text needs normalising, both go through composed, so like is compared with like. The
// result is reduced to -1, 0 or 1.
int canonicalCompare(std::string_view a, std::string_view b) {
    // UTF-8 byte order is Unicode scalar order.
    const int order = needsNormalizing(a) || needsNormalizing(b) ? composed(a).compare(composed(b))
                                                                 : a.compare(b);
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

std::string lowercased(std::string_view text) {
    icu::UnicodeString value = fromUtf8(text);
    value.toLower(icu::Locale::getRoot());
    return toUtf8(value);
}

std::string uppercased(std::string_view text) {
    icu::UnicodeString value = fromUtf8(text);
    value.toUpper(icu::Locale::getRoot());
    return toUtf8(value);
}

// Decomposing first splits a precomposed letter so that its mark can be dropped. The result is not
// composed again: a Hangul syllable, for one, comes back as its separate jamo, which are letters
// and stay.
std::string withoutNonSpacingMarks(std::string_view text) {
    std::u32string scalars = toScalars(decomposed(text));
    std::u32string kept;
    kept.reserve(scalars.size());
    for (char32_t scalar : scalars) {
        if (!isNonSpacingMark(scalar)) {
            kept.push_back(scalar);
        }
    }
    return fromScalars(kept);
}

std::int8_t generalCategory(char32_t scalar) {
    return u_charType(static_cast<UChar32>(scalar));
}

bool isLetter(char32_t scalar) {
    return (U_GET_GC_MASK(static_cast<UChar32>(scalar)) & U_GC_L_MASK) != 0;
}

bool isNumber(char32_t scalar) {
    return (U_GET_GC_MASK(static_cast<UChar32>(scalar)) & U_GC_N_MASK) != 0;
}

bool isNonSpacingMark(char32_t scalar) {
    return generalCategory(scalar) == U_NON_SPACING_MARK;
}

bool isWhitespaceOrNewline(char32_t scalar) {
    return u_hasBinaryProperty(static_cast<UChar32>(scalar), UCHAR_WHITE_SPACE) != 0;
}

bool isWhitespace(char32_t scalar) {
    // The tab is a control character, not a space separator, so it needs its own test.
    return scalar == U'\t' || u_charType(static_cast<UChar32>(scalar)) == U_SPACE_SEPARATOR;
}

std::string trimmedWhitespaceAndNewlines(std::string_view text) {
    const std::u32string scalars = toScalars(text);
    // The trimmed view points into scalars, which must therefore stay alive until fromScalars has
    // copied it.
    return fromScalars(trimmedWhere(std::u32string_view(scalars), isWhitespaceOrNewline));
}

std::string trimmedWhitespace(std::string_view text) {
    const std::u32string scalars = toScalars(text);
    return fromScalars(trimmedWhere(std::u32string_view(scalars), isWhitespace));
}

std::u32string toScalars(std::string_view text) {
    std::u32string scalars;
    // A scalar takes at least one byte, so the byte count is enough room for any text.
    scalars.reserve(text.size());
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const auto length = static_cast<int32_t>(text.size());
    int32_t index = 0;
    while (index < length) {
        UChar32 scalar = 0;
        // The macro moves index forward by at least one byte, even on an ill-formed sequence, so
        // the loop ends.
        U8_NEXT_OR_FFFD(bytes, index, length, scalar);
        scalars.push_back(static_cast<char32_t>(scalar));
    }
    return scalars;
}

std::string fromScalars(std::u32string_view scalars) {
    std::string out;
    out.reserve(scalars.size());
    for (char32_t scalar : scalars) {
        // U8_APPEND_UNSAFE does no checking of its own, so surrogates and values past U+10FFFF are
        // replaced before they reach it.
        if (scalar > 0x10FFFF || (scalar >= 0xD800 && scalar <= 0xDFFF)) {
            scalar = 0xFFFD;
        }
        uint8_t buffer[U8_MAX_LENGTH];
        int32_t used = 0;
        U8_APPEND_UNSAFE(buffer, used, scalar);
        out.append(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(used));
    }
    return out;
}

std::u16string toUtf16(std::string_view text) {
    icu::UnicodeString value = fromUtf8(text);
    // Copied out with its length in UTF-16 units, since the buffer dies with value.
    return std::u16string(reinterpret_cast<const char16_t*>(value.getBuffer()),
                          static_cast<std::size_t>(value.length()));
}

std::string fromUtf16(std::u16string_view units) {
    icu::UnicodeString value(reinterpret_cast<const UChar*>(units.data()),
                             static_cast<int32_t>(units.size()));
    // An unpaired surrogate has no UTF-8 form; ICU writes U+FFFD for it.
    return toUtf8(value);
}

std::vector<std::string> characters(std::string_view text) {
    const icu::UnicodeString value = fromUtf8(text);
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> breaks(
        icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    if (U_FAILURE(status) || !breaks) {
        throw std::runtime_error("UnicodeText: ICU character breaks unavailable");
    }
    breaks->setText(value);
    std::vector<std::string> result;
    // Boundaries are UTF-16 offsets, and each piece runs from one to the next: "e", U+0301, "x"
    // has boundaries 0, 2 and 3 and gives two characters. An empty text has no second boundary and
    // gives an empty list.
    int32_t start = breaks->first();
    for (int32_t end = breaks->next(); end != icu::BreakIterator::DONE; end = breaks->next()) {
        // The temporary substring only refers to value's buffer, so it is converted to UTF-8 at
        // once.
        result.push_back(toUtf8(value.tempSubStringBetween(start, end)));
        start = end;
    }
    return result;
}

} // namespace norvalle::text
