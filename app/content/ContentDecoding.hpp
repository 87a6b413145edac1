#pragma once

#include "app/content/Article.hpp"
#include "app/content/CatalogEntry.hpp"
#include "core/json/JSONValue.hpp"

#include <set>
#include <string>
#include <string_view>
#include <vector>

// Decoding the catalogue and news resources into their items in the application
// language. Every per-language table is read in the first of: the application
// language, the country's languages in order, then "fr"; the chosen texts get that
// language's no-break spaces (keywords excepted, kept as stored).
namespace norvalle::ContentDecoding {

template <class Item> struct Decoded {
    std::vector<Item> items;
    // The ids of world items that a country file drops.
    std::set<std::string> without;
};

// Throws JSONDecodingError when the file or any one entry is malformed.
Decoded<CatalogEntry> catalog(const JSONValue& file, std::string_view language,
                              const std::vector<std::string>& languages);

// Throws JSONDecodingError when the file or any one article is malformed; an article
// whose publication day does not read is left out.
Decoded<Article> news(const JSONValue& file, std::string_view language,
                      const std::vector<std::string>& languages);

} // namespace norvalle::ContentDecoding
