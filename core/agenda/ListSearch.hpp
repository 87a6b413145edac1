#pragma once

#include <string>
#include <string_view>
#include <vector>

// Whether a typed search text matches an item of a list: case- and
// accent-insensitive, every search word must begin a word of the item, and in
// scripts written without spaces (Chinese, Japanese) a search word may also
// start inside a word.
namespace norvalle::ListSearch {

// The search words of a text in reading order: lower-cased, ligatures expanded,
// accents dropped, split at everything that is neither a letter nor a decimal digit.
std::vector<std::string> words(std::string_view text);

// True when every search word of the query begins a word of one of the texts
// (or, in the inner-start scripts, starts inside one). A query without words
// matches every item.
bool matches(std::string_view query, const std::vector<std::string>& texts);

// A query or an item's texts read into their words once, for a search that compares
// many items: matches(prepare(query), prepare(texts)) answers as matches(query, texts).
struct PreparedWords {
    std::vector<std::u32string> words;
};
PreparedWords prepare(std::string_view query);
PreparedWords prepare(const std::vector<std::string>& texts);
bool matches(const PreparedWords& query, const PreparedWords& item);

bool isEmptyQuery(std::string_view query);

// The text's scalars with œ, æ, ß and the final sigma replaced by their letters.
std::u32string expandLigatures(std::string_view text);

} // namespace norvalle::ListSearch
