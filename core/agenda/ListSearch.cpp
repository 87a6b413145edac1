/*
 * Decides whether a search query matches an item's texts. Query and texts go through the same
 * steps, lower-casing, replacing a few letters, decomposing, dropping combining marks and cutting
 * into words, so both sides can be compared scalar by scalar. Prepared words hold the result of
 * that work, which lets a caller reuse them over many comparisons. An item matches when each query
 * word is found in at least one of its words.
 */
#include "core/agenda/ListSearch.hpp"

#include "core/text/UnicodeText.hpp"

#include <array>
#include <unicode/uchar.h>

namespace norvalle::ListSearch {
namespace {

struct Expansion {
    char32_t scalar;
    std::u32string_view replacement;
};

// Applied after lower-casing.
constexpr std::array<Expansion, 4> expansions{{
    {U'\u0153', U"oe"},
    {U'\u00E6', U"ae"},
    {U'\u00DF', U"ss"},
    {U'\u03C2', U"\u03C3"},
}};

struct ScalarRange {
    char32_t from;
    char32_t to;
};

// Scripts written without spaces, where a search word may start inside a word.
constexpr std::array<ScalarRange, 7> innerStartRanges{{
    {0x3040, 0x30FF},
    {0x31F0, 0x31FF},
    {0x3400, 0x4DBF},
    {0x4E00, 0x9FFF},
    {0xF900, 0xFAFF},
    {0xFF66, 0xFF9F},
    {0x20000, 0x3134F},
}};

bool allowsInnerStart(char32_t scalar) {
    for (const ScalarRange& range : innerStartRanges) {
        if (scalar >= range.from && scalar <= range.to) {
            return true;
        }
    }
    return false;
}

// Letters and decimal digits make up words; anything else but a combining mark ends one.
bool isWordScalar(char32_t scalar) {
    constexpr std::uint32_t mask = U_GC_L_MASK | U_GC_ND_MASK;
    return (U_GET_GC_MASK(static_cast<UChar32>(scalar)) & mask) != 0;
}

bool isCombiningMark(char32_t scalar) {
    return (U_GET_GC_MASK(static_cast<UChar32>(scalar)) & U_GC_M_MASK) != 0;
}

// A text such as "Straße-12" gives "strasse" and "12". No word is empty, as a run of separators
// adds none.
std::vector<std::u32string> scalarWords(std::string_view text) {
    const std::u32string expanded = expandLigatures(text);
    const std::u32string scalars = text::toScalars(text::decomposed(text::fromScalars(expanded)));
    std::vector<std::u32string> result;
    std::u32string current;
    for (char32_t scalar : scalars) {
        if (isWordScalar(scalar)) {
            current.push_back(scalar);
        } else if (!isCombiningMark(scalar) && !current.empty()) {
            result.push_back(std::move(current));
            // A moved-from string has no promised content, so it is cleared before the next word
            // begins.
            current.clear();
        }
    }
    if (!current.empty()) {
        result.push_back(std::move(current));
    }
    return result;
}

bool contains(const std::u32string& word, const std::u32string& searched) {
    if (word.size() < searched.size()) {
        return false;
    }
    for (std::size_t start = 0; start + searched.size() <= word.size(); ++start) {
        // A match must begin at the start of the word, except at scalars of scripts without
        // spaces: "meet" is found in "meeting", but "ting" is not.
        if (start > 0 && !allowsInnerStart(word[start])) {
            continue;
        }
        if (word.compare(start, searched.size(), searched) == 0) {
            return true;
        }
    }
    return false;
}

} // namespace

std::u32string expandLigatures(std::string_view text) {
    const std::u32string scalars = text::toScalars(text::lowercased(text));
    std::u32string result;
    result.reserve(scalars.size());
    for (char32_t scalar : scalars) {
        bool replaced = false;
        for (const Expansion& expansion : expansions) {
            if (expansion.scalar == scalar) {
                result.append(expansion.replacement);
                replaced = true;
                break;
            }
        }
        if (!replaced) {
            result.push_back(scalar);
        }
    }
    return result;
}

std::vector<std::string> words(std::string_view text) {
    std::vector<std::string> result;
    for (const std::u32string& word : scalarWords(text)) {
        result.push_back(text::fromScalars(word));
    }
    return result;
}

// True also for a query of punctuation alone, the same case in which `matches` accepts every item.
bool isEmptyQuery(std::string_view query) {
    return scalarWords(query).empty();
}

bool matches(std::string_view query, const std::vector<std::string>& texts) {
    const PreparedWords searched = prepare(query);
    // Returns before the texts are split, which an empty query does not need.
    if (searched.words.empty()) {
        return true;
    }
    return matches(searched, prepare(texts));
}

PreparedWords prepare(std::string_view query) {
    return {scalarWords(query)};
}

// Words are cut within each text, so none spans two texts, yet different query words may be found
// in different texts.
PreparedWords prepare(const std::vector<std::string>& texts) {
    PreparedWords pooled;
    for (const std::string& text : texts) {
        for (std::u32string& word : scalarWords(text)) {
            pooled.words.push_back(std::move(word));
        }
    }
    return pooled;
}

// Order does not count: "bo an" matches the texts "Anna" and "Bob". One item word may satisfy
// several query words.
bool matches(const PreparedWords& query, const PreparedWords& item) {
    for (const std::u32string& wanted : query.words) {
        bool found = false;
        for (const std::u32string& word : item.words) {
            if (contains(word, wanted)) {
                found = true;
                break;
            }
        }
        if (!found) {
            return false;
        }
    }
    return true;
}

} // namespace norvalle::ListSearch
