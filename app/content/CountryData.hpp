#pragma once

#include "app/content/Article.hpp"
#include "app/content/CatalogEntry.hpp"
#include "app/content/ContentDecoding.hpp"
#include "core/agenda/WaitTimes.hpp"

#include <filesystem>
#include <map>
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
// language. Every file is read once, at construction, so that a file damaged or
// removed later changes nothing while the program runs.
class ContentLibrary {
public:
    struct Country {
        std::string code;
        std::vector<std::string> languages;
    };

    // Throws std::runtime_error naming the file when the countries list or a world
    // catalogue or news file is missing or malformed, or when a listed country's
    // waiting times are present but do not read; any other catalogue or news file
    // that does not read counts as empty.
    ContentLibrary(std::filesystem::path resourceFolder, std::string language);

    // The codes that have content of their own, in the list's order.
    std::vector<std::string> countries() const;

    // The content for the country (any case; none or an unknown one gives the world
    // content alone).
    CountryData load(const std::optional<std::string>& country) const;

private:
    // A country's own files as read; none for a file that is not there.
    struct CountryFiles {
        std::optional<ContentDecoding::Decoded<CatalogEntry>> catalog;
        std::optional<ContentDecoding::Decoded<Article>> news;
        std::optional<WaitTimes> waitTimes;
    };

    // Throws std::runtime_error when the waiting times are present but do not read.
    static CountryFiles readCountry(const std::filesystem::path& folder, std::string_view language,
                                    const std::vector<std::string>& languages);

    std::vector<Country> countries_;
    ContentDecoding::Decoded<CatalogEntry> worldCatalog_;
    ContentDecoding::Decoded<Article> worldNews_;
    std::map<std::string, CountryFiles> countryFiles_;
};

} // namespace norvalle
