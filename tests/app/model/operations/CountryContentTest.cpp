/*
 * Checks that the model's content and country name follow the country in the reader's profile, and
 * that content is read once and then kept. The first test switches countries on the fixture's
 * model. The second builds its own model over a temporary resource folder, deletes the files and
 * shows that the content still answers.
 */
#include "tests/app/model/operations/OperationsFixture.hpp"

namespace norvalle {
namespace {

class CountryContentTest : public OperationsFixture {
protected:
    // The whole profile is replaced, so everything but the country returns to its default.
    void setCountry(std::optional<std::string> country) {
        ReaderProfile profile;
        profile.country = std::move(country);
        model->setReaderProfile(profile);
    }
};

TEST_F(CountryContentTest, TheContentFollowsTheProfilesCountryAndIsLoadedOncePerCountry) {
    start();
    // A copy, not a reference, so the content without a country can still be compared after the
    // switch to France.
    const CountryData world = model->content();
    EXPECT_EQ(world.country, std::nullopt);
    EXPECT_FALSE(world.waitTimes);
    EXPECT_EQ(&model->content(), &model->content());

    setCountry("FR");
    EXPECT_EQ(model->content().country, "FR");
    EXPECT_TRUE(model->content().waitTimes);
    EXPECT_NE(model->content().catalog, world.catalog);
    EXPECT_EQ(model->countryName(), "France");

    setCountry("de");
    EXPECT_EQ(model->countryName(), "Germany");
    setCountry("XZ");
    EXPECT_EQ(model->countryName(), "XZ") << "a code the locale cannot name";
    setCountry(std::nullopt);
    EXPECT_EQ(model->countryName(), std::nullopt);
}

TEST_F(CountryContentTest, FilesRemovedAfterTheStartChangeNoCountrysContent) {
    TempFolder resources;
    const std::string rule = R"({"schedule":{"type":"once"},"mode":"task"})";
    writeFile(resources / "content/countries.json", R"({"countries":[]})");
    writeFile(
        resources / "content/world/catalog.json",
        R"({"entries":[{"id":"flu","title":{"en":"Flu jab"},"category":"health","image":"syringe","rule":)" +
            rule + "}]}");
    writeFile(resources / "content/world/news.json", R"({"articles":[]})");
    // Built after the files are written and before they are removed, because it reads them at the
    // start.
    const ContentLibrary library(resources.path(), "en");
    model = std::make_unique<AppModel>(
        AppModelServices{defaults, folder, machineId, clock, activity, englishTexts(), syncFactory,
                         zone, *(calendar = std::make_unique<CalendarService>(calendars, zone)),
                         BookingEvents::Timing{"09:00", 60}, SlotRules::load(NORVALLE_RESOURCE_DIR),
                         library, nullptr});
    ASSERT_EQ(model->content().catalog.size(), 1u);

    std::filesystem::remove_all(resources / "content/world");
    EXPECT_EQ(model->content().catalog.size(), 1u) << "served from the cache";
    Tracker made = monthly("t-1", "Flu");
    made.entryId = "flu";
    EXPECT_EQ(model->catalogEntry(made)->title, "Flu jab");
    EXPECT_EQ(model->catalogImage("flu"), "syringe");
    made.entryId = "not-in-catalogue";
    EXPECT_EQ(model->catalogEntry(made), std::nullopt);
    EXPECT_EQ(model->catalogImage("not-in-catalogue"), std::nullopt);
    // The folder never held anything for Germany, so the single entry can only be the world
    // catalogue's, whose files are already gone.
    setCountry("de");
    EXPECT_EQ(model->content().catalog.size(), 1u)
        << "another country is served from what was read at the start";
}

} // namespace
} // namespace norvalle
