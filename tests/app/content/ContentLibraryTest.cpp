/*
 * Checks how world content and a country's own files merge into the data for one country, and
 * which slot rules are accepted. The fixture writes a small content folder, a test adds or damages
 * files in it, and a library built from it is asked for a country. Files are read while the
 * library is built, and loading answers from what was read, so a test must write before it builds.
 * The remaining tests read the shipped resources or parse slot rules straight from JSON text.
 */
#include "app/clock/WallTime.hpp"
#include "app/content/CountryData.hpp"
#include "app/content/SlotRules.hpp"
#include "tests/support/TempFolder.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace norvalle {
namespace {

using ::testing::ElementsAre;

// One valid rule shared by the entries, so that a test varies only the id and the titles.
const std::string rule = R"({"schedule":{"type":"interval","every":"P1Y"},"mode":"task"})";

std::string entry(const std::string& id, const std::string& titles) {
    return R"({"id":")" + id + R"(","title":)" + titles + R"(,"category":"home","rule":)" + rule +
           "}";
}

// The text must end with the article's own closing brace: the source link test inserts a member
// just before that last character.
std::string article(const std::string& id, const std::string& day,
                    const std::string& title = R"({"en":"T"})") {
    return R"({"id":")" + id + R"(","publishedOn":")" + day + R"(","category":"home","title":)" +
           title + R"(,"summary":{"en":"S"},"body":{"en":["B"]},"audience":{}})";
}

// A content folder of the test's own: the world, one country "fr" speaking French
// then English, and whatever a test adds.
class ContentLibraryTest : public ::testing::Test {
protected:
    TempFolder resources;

    // Gives "fr" no files of its own, so a test that adds none sees the world content alone. One
    // test also calls this again by hand to rebuild the folder between its cases.
    void SetUp() override {
        write("countries.json", R"({"countries":[{"code":"fr","languages":["fr","en"]}]})");
        write("world/catalog.json", R"({"entries":[)" + entry("a", R"({"en":"A"})") + "," +
                                        entry("b", R"({"en":"B"})") + "," +
                                        entry("c", R"({"en":"C"})") + "]}");
        write("world/news.json", R"({"articles":[)" + article("w1", "2025-01-02") + "," +
                                     article("w2", "2025-01-03") + "]}");
    }

    void write(const std::string& name, const std::string& text) {
        writeFile(resources / ("content/" + name), text);
    }

    // Builds a new library on each call, which reads the folder as it stands at that moment.
    ContentLibrary library() const { return ContentLibrary(resources.path(), "en"); }

    // Keeps the order of the items, since the tests check where an item lands and not just that it
    // is there.
    static std::vector<std::string> ids(const auto& items) {
        std::vector<std::string> found;
        for (const auto& item : items)
            found.push_back(item.id);
        return found;
    }
};

TEST_F(ContentLibraryTest, WithoutAKnownCountryTheWorldContentStandsAlone) {
    // No country at all and a country that countries.json does not list must give the same
    // content.
    for (const std::optional<std::string>& country :
         {std::optional<std::string>(), std::optional<std::string>("de")}) {
        const CountryData data = library().load(country);
        EXPECT_EQ(data.country, country) << "the country asked for is kept";
        EXPECT_THAT(ids(data.catalog), ElementsAre("a", "b", "c"));
        EXPECT_THAT(ids(data.news), ElementsAre("w1", "w2"));
        EXPECT_FALSE(data.waitTimes);
    }
    EXPECT_THAT(library().countries(), ElementsAre("fr"));
}

TEST_F(ContentLibraryTest, ACountryDropsReplacesAndAddsItemsInItsLanguages) {
    // Traced: the world's a, b, c lose b through the without list, c is replaced where it stands,
    // then b and d, which match nothing left, are appended in file order.
    write("fr/catalog.json", R"({"without":["b"],"entries":[)" +
                                 entry("c", R"({"fr":"Vaccin ?","de":"Impfung"})") + "," +
                                 entry("b", R"({"de":"nur deutsch"})") + "," +
                                 entry("d", R"({"en":"D"})") + "]}");
    write("fr/wait-times.json", R"({"country":"fr","default":{},"zones":[]})");
    // The upper-case code still finds the "fr" folder.
    const CountryData data = library().load("FR");
    EXPECT_EQ(data.country, "FR") << "the profile's text, not the folder's";
    // Asserted rather than expected, because the lines below index into the catalogue.
    ASSERT_THAT(ids(data.catalog), ElementsAre("a", "c", "b", "d"))
        << "c replaced in its place; the dropped b comes back at the end";
    EXPECT_EQ(data.catalog[1].title, "Vaccin\u00A0?")
        << "no English title: the country's first language, with its no-break space";
    EXPECT_EQ(data.catalog[2].title, "") << "no language tried is there";
    EXPECT_THAT(ids(data.news), ElementsAre("w1", "w2")) << "no country news file";
    EXPECT_TRUE(data.waitTimes);
}

TEST_F(ContentLibraryTest, AMalformedCountryFileCountsAsEmptyAndABadDayDropsOneArticle) {
    // The entry has an id but no title, category or rule, so it cannot be decoded.
    write("fr/catalog.json", R"({"entries":[{"id":"x"}]})");
    // 30 February is well-formed text but no real day. That costs only f1, while f2 in the same
    // file is still added after the world's articles.
    write("fr/news.json", R"({"articles":[)" + article("f1", "2025-02-30") + "," +
                              article("f2", "2025-02-03") + "]}");
    const CountryData data = library().load("fr");
    EXPECT_THAT(ids(data.catalog), ElementsAre("a", "b", "c"))
        << "one bad entry voids the country catalogue";
    EXPECT_THAT(ids(data.news), ElementsAre("w1", "w2", "f2"));
}

TEST_F(ContentLibraryTest, OneMalformedArticleEmptiesItsFile) {
    // Here f2 lacks required members, which voids the file, unlike a day that does not exist. Had
    // the without list survived, w1 would be missing from the result.
    write("fr/news.json", R"({"without":["w1"],"articles":[)" + article("f1", "2025-02-03") +
                              R"(,{"id":"f2","publishedOn":"2025-02-04"}]})");
    EXPECT_THAT(ids(library().load("fr").news), ElementsAre("w1", "w2"))
        << "no article and no without list from the damaged file";
}

TEST_F(ContentLibraryTest, OnlyAWebAddressWithAHostBecomesTheSourceLink) {
    const struct {
        const char* url;
        bool kept;
    } cases[] = {
        {"https://example.org/a", true}, {"HTTP://example.org", true},
        {"javascript:alert(1)", false},  {"file:///etc/passwd", false},
        {"https:///no-host", false},     {"example.org/a", false},
        {"mailto:a@example.org", false},
    };
    for (const auto& source : cases) {
        std::string item = article("w1", "2025-01-02");
        // Inserts before the closing brace, so the source becomes one more member of the article.
        item.insert(item.size() - 1,
                    R"(,"source":{"publisher":"P","url":")" + std::string(source.url) + R"("})");
        write("world/news.json", R"({"articles":[)" + item + "]}");
        // Held in a local of its own, because the library it comes from is a temporary that ends
        // with this statement.
        const std::vector<Article> news = library().load(std::nullopt).news;
        ASSERT_EQ(news.size(), 1u) << source.url;
        EXPECT_EQ(news[0].publisher, "P") << source.url;
        // A refused address costs only the link: the article and its publisher stay.
        EXPECT_EQ(news[0].url.has_value(), source.kept) << source.url;
        if (source.kept) {
            EXPECT_EQ(news[0].url, source.url);
        }
    }
}

TEST_F(ContentLibraryTest, MissingWorldContentOrUnreadableWaitTimesStopTheReadNamingTheFile) {
    const struct {
        const char* file;
        std::optional<std::string> content; // none: removed
    } cases[] = {
        {"countries.json", std::nullopt},
        {"countries.json", R"({"countries":[{"code":"fr"}]})"},
        {"world/catalog.json", std::nullopt},
        {"world/news.json", std::nullopt},
        {"fr/wait-times.json", "not json"},
        {"fr/wait-times.json", R"({"country":"fr"})"},
    };
    // Building the library is enough to fail, with no country loaded. Damaged wait times of a
    // country therefore stop the read, whereas a damaged country catalogue or news file only
    // counts as empty.
    for (const auto& broken : cases) {
        // Each case starts from a complete folder, so that the damage of the case before cannot be
        // what stops this one.
        std::filesystem::remove_all(resources / "content");
        SetUp();
        if (broken.content)
            write(broken.file, *broken.content);
        else
            std::filesystem::remove(resources / ("content/" + std::string(broken.file)));
        try {
            library();
            // Reached only if the library was built without an exception, which is the failure
            // this test looks for.
            ADD_FAILURE() << broken.file << " read";
        } catch (const std::runtime_error& error) {
            EXPECT_THAT(error.what(), ::testing::HasSubstr(broken.file));
        }
    }
}

TEST_F(ContentLibraryTest, FilesDamagedAfterTheReadChangeNothing) {
    write("fr/catalog.json", R"({"entries":[)" + entry("d", R"({"en":"D"})") + "]}");
    write("fr/wait-times.json", R"({"country":"fr","default":{},"zones":[]})");
    // The library must be built before the folder is removed, since loading below has no files
    // left to go back to.
    const ContentLibrary read = library();
    std::filesystem::remove_all(resources / "content");
    const CountryData data = read.load("fr");
    EXPECT_THAT(ids(data.catalog), ElementsAre("a", "b", "c", "d"));
    EXPECT_THAT(ids(data.news), ElementsAre("w1", "w2"));
    EXPECT_TRUE(data.waitTimes);
}

TEST(ShippedContent, TheFrenchContentAndTheSlotRulesLoad) {
    // Runs on the real resource folder, not the fixture's. The slot values below are those of the
    // shipped rules, so a deliberate change to the shipped file has to be made here as well.
    const CountryData data = ContentLibrary(NORVALLE_RESOURCE_DIR, "en").load("fr");
    EXPECT_FALSE(data.catalog.empty());
    EXPECT_FALSE(data.news.empty());
    EXPECT_TRUE(data.waitTimes);
    const SlotRules rules = SlotRules::load(NORVALLE_RESOURCE_DIR);
    EXPECT_EQ(rules.weekHours, (WeekHours{7, 21}));
    EXPECT_EQ(rules.durationMinutes, 60);
    EXPECT_EQ(rules.defaultStart, "09:00");
    EXPECT_EQ(rules.stepMinutes, 15);
    EXPECT_EQ(rules.floatingLane, (SlotRules::FloatingLane{0.25, 22}));
    EXPECT_EQ(rules.pile, (SlotRules::Pile{340, 0.4}));
}

TEST(SlotRulesTest, RulesTheGridCannotServeAreRefused) {
    const std::string lane = R"("floatingLane":{"heightShare":0.25,"rowHeight":22})";
    const std::string pile = R"("pile":{"width":340,"heightShare":0.4})";
    // Left open after a trailing comma: each case appends the lane, the pile or a broken version
    // of them, then the closing brace.
    const std::string base =
        R"({"weekHours":{"start":7,"end":21},"durationMinutes":60,"defaultStart":"09:00","stepMinutes":15,)";
    // The unbroken pieces must load first, otherwise the refusals below would prove nothing about
    // the member each case changes.
    EXPECT_NO_THROW(SlotRules::fromJSON(JSONValue::parse(base + lane + "," + pile + "}")));
    const auto withHoursAndStart = [&](int start, int end, const std::string& defaultStart) {
        return R"({"weekHours":{"start":)" + std::to_string(start) + R"(,"end":)" +
               std::to_string(end) + R"(},"durationMinutes":60,"defaultStart":")" + defaultStart +
               R"(","stepMinutes":15,)" + lane + "," + pile + "}";
    };
    // The widest hours accepted: a start at 0 and an end at 23. The cases below go one step past
    // either side, with -1 and 24.
    EXPECT_EQ(SlotRules::fromJSON(JSONValue::parse(withHoursAndStart(0, 23, "09:00"))).weekHours,
              (WeekHours{0, 23}));
    // Each case changes or omits one thing in rules that otherwise load, and its first text names
    // that thing when the check fails.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"hours that end at 24", withHoursAndStart(7, 24, "09:00")},
        {"hours that end as they start", withHoursAndStart(7, 7, "09:00")},
        {"hours that start before midnight", withHoursAndStart(-1, 21, "09:00")},
        {"a start at 24:00", withHoursAndStart(7, 21, "24:00")},
        {"a start at minute 60", withHoursAndStart(7, 21, "7:60")},
        {"a start without a colon", withHoursAndStart(7, 21, "0730")},
        {"no floating lane", base + pile + "}"},
        {"a lane share above the whole",
         base + R"("floatingLane":{"heightShare":1.5,"rowHeight":22},)" + pile + "}"},
        {"a lane row of no height",
         base + R"("floatingLane":{"heightShare":0.25,"rowHeight":0},)" + pile + "}"},
        {"no pile", base + lane + "}"},
        {"a pile of negative width", base + lane + R"(,"pile":{"width":-1,"heightShare":0.4}})"},
        {"a pile share of nothing", base + lane + R"(,"pile":{"width":340,"heightShare":0}})"},
        {"a step of 0 would divide by zero",
         R"({"weekHours":{"start":7,"end":21},"durationMinutes":60,"defaultStart":"09:00","stepMinutes":0,)" +
             lane + "," + pile + "}"},
        {"hours that end before they start",
         R"({"weekHours":{"start":21,"end":7},"durationMinutes":60,"defaultStart":"09:00","stepMinutes":15,)" +
             lane + "," + pile + "}"},
        {"a start that is no time of day",
         R"({"weekHours":{"start":7,"end":21},"durationMinutes":60,"defaultStart":"9h","stepMinutes":15,)" +
             lane + "," + pile + "}"},
        {"a missing member",
         R"({"weekHours":{"start":7,"end":21},"defaultStart":"09:00","stepMinutes":15,)" + lane +
             "," + pile + "}"},
    };
    // Parsing happens inside the check too, so a new case must be well-formed JSON for its
    // exception to come from the rules.
    for (const auto& [reason, text] : cases)
        EXPECT_ANY_THROW(SlotRules::fromJSON(JSONValue::parse(text))) << reason;
}

TEST(SlotRulesTest, ADefaultStartWithOneHourDigitLoadsAndIsKeptWithTwo) {
    // Begins with a comma and closes the object, so it completes a text that opens with the
    // default start.
    const std::string rest =
        R"(,"weekHours":{"start":7,"end":21},"durationMinutes":60,"stepMinutes":15,)"
        R"("floatingLane":{"heightShare":0.25,"rowHeight":22},"pile":{"width":340,"heightShare":0.4}})";
    // Both spellings stand for 7 * 60 + 30 = 450 minutes. The rules keep the padded text whichever
    // was given, so code that compares or shows the default start meets one form.
    for (const std::string start : {"7:30", "07:30"}) {
        const SlotRules rules =
            SlotRules::fromJSON(JSONValue::parse(R"({"defaultStart":")" + start + "\"" + rest));
        EXPECT_EQ(rules.defaultStart, "07:30") << start;
        EXPECT_EQ(WallTime::read(rules.defaultStart), WallTime{450}) << start;
    }
}

} // namespace
} // namespace norvalle
