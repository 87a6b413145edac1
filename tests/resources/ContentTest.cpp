/*
 * Checks the JSON content under the resource folder for agreement between files, so that a bad
 * edit to the data fails a test. The country list drives it: countries() reads it,
 * contentFolders() puts "world" in front, and the tests walk those folders, skipping an optional
 * file that a folder lacks. Identifiers tie the files together: news suggestions and waiting times
 * must name catalog entries, and a "without" list must name world items. Expectations inside the
 * loops are mostly non-fatal, and SCOPED_TRACE adds the file and item to each failure, so one run
 * can report many mistakes.
 */
#include "core/calendar/CalendarDate.hpp"
#include "core/calendar/DateJSON.hpp"
#include "core/calendar/RuleJSON.hpp"
#include "tests/resources/ResourceFiles.hpp"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace norvalle::testing {
namespace {

struct Country {
    std::string code;
    std::vector<std::string> languages;
};

// Reads the list afresh on each call and keeps the file's order. Duplicate codes are passed on as
// they are; the first test below is what reports them.
std::vector<Country> countries() {
    std::vector<Country> result;
    const JSONValue file = readResource("content/countries.json");
    // The list gets a name of its own so that it outlives the whole loop; a reference into a
    // temporary would dangle.
    const JSONValue list = requiredMember<JSONValue>(file, "countries");
    for (const JSONValue& row : list.asArray()) {
        result.push_back({requiredMember<std::string>(row, "code"),
                          requiredMember<std::vector<std::string>>(row, "languages")});
    }
    return result;
}

// The folders whose content the checks below read: the world and every country.
std::vector<std::string> contentFolders() {
    // "world" has to stay first: the news test collects the world's article identifiers on that
    // pass and checks the countries' "without" lists against them on later passes.
    std::vector<std::string> folders = {"world"};
    for (const Country& country : countries()) {
        folders.push_back(country.code);
    }
    return folders;
}

// The identifiers a reader of that folder's country can find: the world catalog's
// and the country's own.
std::set<std::string> joinedCatalogIds(const std::string& folder) {
    std::set<std::string> ids = catalogIds(readResource("content/world/catalog.json"));
    // A country without its own catalog simply gets the world's identifiers. For "world" itself
    // the second read is skipped, as it would add nothing.
    if (folder != "world" &&
        std::filesystem::exists(resourceFolder() / "content" / folder / "catalog.json")) {
        // An identifier present in both catalogs appears once in the result, so the union does not
        // reveal such an overlap.
        ids.merge(catalogIds(readResource("content/" + folder + "/catalog.json")));
    }
    return ids;
}

// Compares in both directions: each listed code needs a directory, then each directory needs a
// listed code. Checking one way alone would miss either a leftover folder or a country without
// content.
TEST(Content, EveryCountryFolderIsListedAndEveryListedCountryHasAFolder) {
    std::set<std::string> listed;
    for (const Country& country : countries()) {
        SCOPED_TRACE(country.code);
        EXPECT_TRUE(listed.insert(country.code).second) << "listed twice";
        // The lambda takes unsigned char because std::islower is undefined for negative values,
        // which a plain char can hold for non-ASCII bytes.
        EXPECT_TRUE(std::all_of(country.code.begin(), country.code.end(), [](unsigned char c) {
            return std::islower(c);
        })) << "codes are lower case";
        EXPECT_FALSE(country.languages.empty());
        EXPECT_TRUE(std::filesystem::is_directory(resourceFolder() / "content" / country.code));
    }
    for (const auto& entry : std::filesystem::directory_iterator(resourceFolder() / "content")) {
        const std::string name = entry.path().filename().string();
        // Plain files lying directly in the content folder are ignored, and "world" is exempt
        // because it is a folder without being a country.
        if (entry.is_directory() && name != "world") {
            EXPECT_TRUE(listed.contains(name)) << name << " is not in the countries list";
        }
    }
}

TEST(Content, CatalogEntriesHaveTextsKnownCategoriesAndReadableRules) {
    const std::set<std::string> categories = builtInCategoryIds();
    const std::set<std::string> world = catalogIds(readResource("content/world/catalog.json"));
    for (const std::string& folder : contentFolders()) {
        const auto path = std::filesystem::path("content") / folder / "catalog.json";
        if (!std::filesystem::exists(resourceFolder() / path)) {
            continue;
        }
        SCOPED_TRACE(path.string());
        const JSONValue file = readResource(path);
        const JSONValue entries = requiredMember<JSONValue>(file, "entries");
        // A fatal check: an empty catalog ends the whole test, so the folders after it are not
        // examined in that run.
        ASSERT_FALSE(entries.asArray().empty());
        // Starts empty for each file, so an identifier must be unique within one catalog but may
        // recur in another folder's.
        std::set<std::string> ids;
        for (const JSONValue& entry : entries.asArray()) {
            const auto id = requiredMember<std::string>(entry, "id");
            SCOPED_TRACE(id);
            EXPECT_TRUE(ids.insert(id).second) << "identifier used twice";
            expectLanguageTexts(requiredMember<JSONValue>(entry, "title"), "title");
            // The note is optional, and an explicit JSON null counts as absent. Once present, it
            // needs a text in both languages.
            if (const JSONValue* note = entry.find("note"); note && !note->isNull()) {
                expectLanguageTexts(*note, "note");
            }
            EXPECT_TRUE(categories.contains(requiredMember<std::string>(entry, "category")));
            // The decoded rule is thrown away; what matters is that decoding succeeds. An
            // exception becomes a non-fatal failure, so the remaining entries are still checked.
            EXPECT_NO_THROW(requiredMember<Rule>(entry, "rule"));
        }
        // An absent "without" becomes an empty vector and the loop does nothing. Names are looked
        // up in the world catalog alone, so listing one of the country's own entries fails.
        for (const auto& hidden : optionalMember<std::vector<std::string>>(file, "without")
                                      .value_or(std::vector<std::string>{})) {
            EXPECT_TRUE(world.contains(hidden)) << hidden << " is not a world entry";
        }
    }
}

// The ASSERT here returns from this helper only; the calling test goes on with the rest of the
// article.
void expectAudience(const JSONValue& audience) {
    ASSERT_TRUE(audience.isObject());
    const auto ageMin = optionalMember<std::int64_t>(audience, "ageMin");
    const auto ageMax = optionalMember<std::int64_t>(audience, "ageMax");
    // Either bound may stand alone. With both, equality is allowed: 30 to 30 passes, 40 to 30
    // fails.
    if (ageMin && ageMax) {
        EXPECT_LE(*ageMin, *ageMax);
    }
    static const std::set<std::string> attributes = {"owner", "car", "children"};
    for (const auto& word : optionalMember<std::vector<std::string>>(audience, "requires")
                                .value_or(std::vector<std::string>{})) {
        EXPECT_TRUE(attributes.contains(word)) << word;
    }
    // Presence is compared, not order, so a season from November to February passes, as does an
    // audience with no season at all.
    const auto start = optionalMember<MonthDay>(audience, "seasonStart");
    const auto end = optionalMember<MonthDay>(audience, "seasonEnd");
    EXPECT_EQ(start.has_value(), end.has_value()) << "a season needs both ends";
}

TEST(Content, NewsArticlesReadAndSuggestExistingCatalogEntries) {
    // Lives outside the folder loop because the world pass fills it and the country passes read
    // it.
    std::set<std::string> worldArticles;
    for (const std::string& folder : contentFolders()) {
        const auto path = std::filesystem::path("content") / folder / "news.json";
        if (!std::filesystem::exists(resourceFolder() / path)) {
            continue;
        }
        SCOPED_TRACE(path.string());
        const std::set<std::string> catalog = joinedCatalogIds(folder);
        const JSONValue file = readResource(path);
        const JSONValue articles = requiredMember<JSONValue>(file, "articles");
        std::set<std::string> ids;
        for (const JSONValue& article : articles.asArray()) {
            const auto id = requiredMember<std::string>(article, "id");
            SCOPED_TRACE(id);
            EXPECT_TRUE(ids.insert(id).second) << "identifier used twice";
            // Covers both steps: an exception from fetching the member or from parsing the date is
            // reported as a failure of this article.
            EXPECT_NO_THROW(
                CalendarDate::parse(requiredMember<std::string>(article, "publishedOn")));
            // Called for its demand that the member be a string. The value is not compared with
            // the built-in categories, unlike that of a catalog entry.
            requiredMember<std::string>(article, "category");
            for (const char* key : {"title", "summary"}) {
                expectLanguageTexts(requiredMember<JSONValue>(article, key), key);
            }
            const JSONValue body = requiredMember<JSONValue>(article, "body");
            // A body is a list of strings per language, not a single text, so expectLanguageTexts
            // does not fit. The list must hold at least one element.
            for (const char* language : {"fr", "en"}) {
                EXPECT_FALSE(requiredMember<std::vector<std::string>>(body, language).empty());
            }
            if (const JSONValue* keywords = article.find("keywords");
                keywords && !keywords->isNull()) {
                for (const auto& [language, words] : keywords->asObject()) {
                    EXPECT_NO_THROW(words.decoded<std::vector<std::string>>()) << language;
                }
            }
            expectAudience(requiredMember<JSONValue>(article, "audience"));
            if (const JSONValue* source = article.find("source"); source && !source->isNull()) {
                EXPECT_FALSE(requiredMember<std::string>(*source, "publisher").empty());
                // Searching backwards from position 0 can match only at the very start, so a
                // result of 0 means the text begins with the prefix; otherwise the result is npos.
                EXPECT_EQ(requiredMember<std::string>(*source, "url").rfind("https://", 0), 0u);
            }
            if (auto suggestion = optionalMember<std::string>(article, "suggestion")) {
                EXPECT_TRUE(catalog.contains(*suggestion)) << *suggestion << " is no catalog entry";
            }
        }
        // Must run before the "without" check below, which reads worldArticles.
        if (folder == "world") {
            worldArticles = ids;
        }
        for (const auto& hidden : optionalMember<std::vector<std::string>>(file, "without")
                                      .value_or(std::vector<std::string>{})) {
            EXPECT_TRUE(worldArticles.contains(hidden)) << hidden << " is not a world article";
        }
    }
}

// Expects an object that maps a catalog identifier to an object with a whole number of "days".
// Zero days is valid, and an empty table passes.
void expectWaits(const JSONValue& waits, const std::set<std::string>& catalog) {
    ASSERT_TRUE(waits.isObject());
    for (const auto& [kind, wait] : waits.asObject()) {
        SCOPED_TRACE(kind);
        EXPECT_TRUE(catalog.contains(kind)) << "the kind is no catalog entry";
        EXPECT_GE(requiredMember<std::int64_t>(wait, "days"), 0);
    }
}

TEST(Content, WaitTimesNameCatalogEntriesAndMatchablePostalPrefixes) {
    // Goes through countries() instead of contentFolders(), so a waiting-time file in the world
    // folder would not be looked at.
    for (const Country& country : countries()) {
        const auto path = std::filesystem::path("content") / country.code / "wait-times.json";
        if (!std::filesystem::exists(resourceFolder() / path)) {
            continue;
        }
        SCOPED_TRACE(path.string());
        const std::set<std::string> catalog = joinedCatalogIds(country.code);
        const JSONValue file = readResource(path);
        // The file repeats its country code, which exposes a file copied into the wrong folder.
        EXPECT_EQ(requiredMember<std::string>(file, "country"), country.code);
        expectWaits(requiredMember<JSONValue>(file, "default"), catalog);
        std::set<std::string> zones;
        const JSONValue list = requiredMember<JSONValue>(file, "zones");
        for (const JSONValue& zone : list.asArray()) {
            const auto id = requiredMember<std::string>(zone, "id");
            SCOPED_TRACE(id);
            EXPECT_TRUE(zones.insert(id).second) << "zone listed twice";
            EXPECT_FALSE(requiredMember<std::string>(zone, "name").empty());
            for (const auto& prefix :
                 requiredMember<std::vector<std::string>>(zone, "postalCodes")) {
                // Codes are matched in their upper-case letters-and-digits form only.
                EXPECT_TRUE(std::all_of(prefix.begin(), prefix.end(), [](unsigned char c) {
                    // For example "75" and "2A" pass, while "2a" fails on its letter and "2 A" on
                    // its space.
                    return std::isdigit(c) || std::isupper(c);
                })) << prefix;
            }
            expectWaits(requiredMember<JSONValue>(zone, "waitDays"), catalog);
        }
    }
}

} // namespace
} // namespace norvalle::testing
