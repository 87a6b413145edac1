// Loading the built-in content of a country.
#include "app/content/CountryData.hpp"

#include "app/content/ContentDecoding.hpp"
#include "app/content/ContentFile.hpp"
#include "core/json/JSONCodec.hpp"
#include "core/planners/CountryContent.hpp"

#include <stdexcept>

namespace norvalle {
namespace {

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
    auto decoded = decodedFile(path, decode, language, {});
    if (!decoded)
        throw std::runtime_error(path.string() + " is missing");
    return std::move(*decoded);
}

template <class Item>
std::vector<Item> joined(ContentDecoding::Decoded<Item> world,
                         std::optional<ContentDecoding::Decoded<Item>> country) {
    if (!country)
        return std::move(world.items);
    return CountryContent::merge(world.items, country->items, country->without,
                                 [](const Item& item) { return item.id; });
}

} // namespace

ContentLibrary::ContentLibrary(std::filesystem::path resourceFolder, std::string language)
    : contentFolder_(std::move(resourceFolder) / "content"), language_(std::move(language)) {
    const std::filesystem::path path = contentFolder_ / "countries.json";
    const JSONValue file = ContentFile::readRequired(path);
    try {
        const JSONValue* rows = file.find("countries");
        if (!rows)
            jsonMembers::throwMissing("countries", false);
        for (const JSONValue& row : rows->asArray())
            countries_.push_back(
                Country{requiredMember<std::string>(row, "code"),
                        requiredMember<std::vector<std::string>>(row, "languages")});
    } catch (const std::exception& error) {
        throw std::runtime_error(path.string() + ": " + error.what());
    }
}

std::vector<std::string> ContentLibrary::countries() const {
    std::vector<std::string> codes;
    for (const Country& country : countries_)
        codes.push_back(country.code);
    return codes;
}

CountryData ContentLibrary::load(const std::optional<std::string>& country) const {
    const std::filesystem::path world = contentFolder_ / "world";
    auto worldCatalog = worldFile(world / "catalog.json", &ContentDecoding::catalog, language_);
    auto worldNews = worldFile(world / "news.json", &ContentDecoding::news, language_);
    CountryData data{country, {}, {}, std::nullopt};
    const std::optional<std::string> code = CountryContent::folder(country, countries());
    if (!code) {
        data.catalog = std::move(worldCatalog.items);
        data.news = std::move(worldNews.items);
        return data;
    }
    std::vector<std::string> languages;
    for (const Country& known : countries_)
        if (known.code == *code) {
            languages = known.languages;
            break;
        }
    const std::filesystem::path folder = contentFolder_ / *code;
    data.catalog = joined(
        std::move(worldCatalog),
        decodedFile(folder / "catalog.json", &ContentDecoding::catalog, language_, languages));
    data.news =
        joined(std::move(worldNews),
               decodedFile(folder / "news.json", &ContentDecoding::news, language_, languages));
    const std::filesystem::path waits = folder / "wait-times.json";
    try {
        if (std::optional<JSONValue> file = ContentFile::read(waits))
            data.waitTimes = file->decoded<WaitTimes>();
    } catch (const std::exception& error) {
        throw std::runtime_error(waits.string() + ": " + error.what());
    }
    return data;
}

} // namespace norvalle
