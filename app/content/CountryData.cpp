// Loading the built-in content of a country.
#include "app/content/CountryData.hpp"

#include "app/content/ContentDecoding.hpp"
#include "app/content/ContentFile.hpp"
#include "core/json/JSONCodec.hpp"
#include "core/planners/CountryContent.hpp"

#include <stdexcept>

namespace norvalle {
namespace {

// The shape shared by ContentDecoding::catalog and ContentDecoding::news, so that the templates
// below serve both kinds of file.
template <class Item>
using Decoder = ContentDecoding::Decoded<Item> (*)(const JSONValue&, std::string_view,
                                                   const std::vector<std::string>&);

// The file's items, or none when it is missing, unreadable or malformed.
template <class Item>
std::optional<ContentDecoding::Decoded<Item>>
decodedFile(const std::filesystem::path& path, Decoder<Item> decode, std::string_view language,
            const std::vector<std::string>& languages) {
    try {
        std::optional<JSONValue> file = ContentFile::read(path);
        if (!file)
            return std::nullopt;
        return decode(*file, language, languages);
    } catch (const std::exception&) {
        return ContentDecoding::Decoded<Item>{};
    }
}

template <class Item>
ContentDecoding::Decoded<Item> worldFile(const std::filesystem::path& path, Decoder<Item> decode,
                                         std::string_view language) {
    // The world belongs to no country, so no country languages stand between the application
    // language and the last fallback.
    auto decoded = decodedFile(path, decode, language, {});
    if (!decoded)
        throw std::runtime_error(path.string() + " is missing");
    return std::move(*decoded);
}

// Items are matched by id. With world items a, b and c, a country that drops b and brings its own
// c and d ends with a, its own c and d. A country without such a file keeps the world's items.
template <class Item>
std::vector<Item> joined(const ContentDecoding::Decoded<Item>& world,
                         const std::optional<ContentDecoding::Decoded<Item>>& country) {
    if (!country)
        return world.items;
    return CountryContent::merge(world.items, country->items, country->without,
                                 [](const Item& item) { return item.id; });
}

} // namespace

ContentLibrary::ContentLibrary(std::filesystem::path resourceFolder, std::string language) {
    const std::filesystem::path contentFolder = std::move(resourceFolder) / "content";
    const std::filesystem::path path = contentFolder / "countries.json";
    // Kept outside the try because its errors already name the file; those thrown while the rows
    // are read do not, and get the path below.
    const JSONValue file = ContentFile::readRequired(path);
    try {
        const JSONValue* rows = file.find("countries");
        if (!rows)
            jsonMembers::throwMissing("countries", false);
        // The rows must be in place before the loop at the end, which reads one folder for each of
        // them.
        for (const JSONValue& row : rows->asArray())
            countries_.push_back(
                Country{requiredMember<std::string>(row, "code"),
                        requiredMember<std::vector<std::string>>(row, "languages")});
    } catch (const std::exception& error) {
        throw std::runtime_error(path.string() + ": " + error.what());
    }
    const std::filesystem::path world = contentFolder / "world";
    worldCatalog_ = worldFile(world / "catalog.json", &ContentDecoding::catalog, language);
    worldNews_ = worldFile(world / "news.json", &ContentDecoding::news, language);
    // The code serves as both the folder's name and the key that load looks up. Each country
    // brings its own languages, so the files are decoded separately for each one.
    for (const Country& country : countries_)
        countryFiles_[country.code] =
            readCountry(contentFolder / country.code, language, country.languages);
}

ContentLibrary::CountryFiles
ContentLibrary::readCountry(const std::filesystem::path& folder, std::string_view language,
                            const std::vector<std::string>& languages) {
    CountryFiles files{
        decodedFile(folder / "catalog.json", &ContentDecoding::catalog, language, languages),
        decodedFile(folder / "news.json", &ContentDecoding::news, language, languages),
        std::nullopt};
    const std::filesystem::path waits = folder / "wait-times.json";
    try {
        // A missing file leaves the waiting times at none, which is no error.
        if (std::optional<JSONValue> file = ContentFile::read(waits))
            files.waitTimes = file->decoded<WaitTimes>();
    } catch (const std::exception& error) {
        // Rethrown rather than taken as empty, so a damaged file ends the construction of the
        // library.
        throw std::runtime_error(waits.string() + ": " + error.what());
    }
    return files;
}

std::vector<std::string> ContentLibrary::countries() const {
    std::vector<std::string> codes;
    for (const Country& country : countries_)
        codes.push_back(country.code);
    return codes;
}

// Works only on what the constructor read and touches no file. It starts from the world's content,
// which is also the answer when no country folder fits.
CountryData ContentLibrary::load(const std::optional<std::string>& country) const {
    CountryData data{country, worldCatalog_.items, worldNews_.items, std::nullopt};
    // The result keeps the country as given, while the lookup uses the code that
    // CountryContent::folder matched against the list.
    const std::optional<std::string> code = CountryContent::folder(country, countries());
    if (!code)
        return data;
    // find is used because operator[] could insert an entry and is not available in a const
    // method.
    const auto files = countryFiles_.find(*code);
    if (files == countryFiles_.end())
        return data;
    // Each kind is joined by itself, so a country with only news still shows the world's
    // catalogue.
    data.catalog = joined(worldCatalog_, files->second.catalog);
    data.news = joined(worldNews_, files->second.news);
    data.waitTimes = files->second.waitTimes;
    return data;
}

} // namespace norvalle
