#pragma once

#include "app/content/Article.hpp"
#include "app/content/CatalogEntry.hpp"
#include "core/agenda/WaitTimes.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace norvalle {

// The built-in content of one country: the world catalogue and news adjusted by the
// country's own (its "without" lists drop world items, its items replace world items
// of the same id or follow them), and the country's typical waiting times.
struct CountryData {
    // The country asked for, exactly as given.
    std::optional<std::string> country;
    std::vector<CatalogEntry> catalog;
    std::vector<Article> news;
    std::optional<WaitTimes> waitTimes;

    bool operator==(const CountryData&) const = default;
};

// Reads the content resources under `<resources>/content` in one application
// language. The countries list is read once, at construction.
class ContentLibrary {
public:
    struct Country {
        std::string code;
        std::vector<std::string> languages;
    };

    // Throws std::runtime_error when the countries list is missing or malformed.
    ContentLibrary(std::filesystem::path resourceFolder, std::string language);

    // The codes that have content of their own, in the list's order.
    std::vector<std::string> countries() const;

    // The content for the country (any case; none or an unknown one gives the world
    // content alone). Throws std::runtime_error when a world catalogue or news file
    // is missing, or a country's waiting times are present but do not read; any other
    // catalogue or news file that does not read counts as empty.
    CountryData load(const std::optional<std::string>& country) const;

private:
    std::filesystem::path contentFolder_;
    std::string language_;
    std::vector<Country> countries_;
};

} // namespace norvalle
