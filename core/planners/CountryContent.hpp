#pragma once

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

// Built-in content for the reader's country: the world content adjusted by the
// country's own.
namespace norvalle::CountryContent {

// Which notice the news screen shows about the reader's country.
struct Notice {
    enum class Kind {
        // The country has no content of its own; country is the code as given.
        noData,
        // No country is set.
        chooseCountry,
        // The country has content.
        none,
    };

    Kind kind = Kind::none;
    std::string country;

    bool operator==(const Notice&) const = default;
};

// The lower-cased code when it names a known content folder.
std::optional<std::string> folder(const std::optional<std::string>& country,
                                  const std::vector<std::string>& known);

Notice notice(const std::optional<std::string>& country, const std::vector<std::string>& known);

// The world items that are not hidden, each replaced by the country's item of its id,
// followed by the country items whose id is not among them.
template <typename Item, typename IdOf>
std::vector<Item> merge(const std::vector<Item>& world, const std::vector<Item>& country,
                        const std::set<std::string>& hidden, IdOf id) {
    std::map<std::string, const Item*> countryById;
    for (const Item& item : country) {
        countryById.emplace(std::invoke(id, item), &item); // the first of an id counts
    }
    std::vector<Item> merged;
    std::set<std::string> keptIds;
    for (const Item& item : world) {
        std::string itemId = std::invoke(id, item);
        if (hidden.contains(itemId)) {
            continue;
        }
        const auto replacement = countryById.find(itemId);
        merged.push_back(replacement != countryById.end() ? *replacement->second : item);
        keptIds.insert(std::move(itemId));
    }
    for (const Item& item : country) {
        if (!keptIds.contains(std::invoke(id, item))) {
            merged.push_back(item);
        }
    }
    return merged;
}

} // namespace norvalle::CountryContent
