/*
 * Checks the texts, symbols and buttons of the country strip and the profile strip. Both are
 * worked out from a reader profile and one region's phrases, without a widget. country() returns
 * nothing when no strip is needed, while profile() turns into an invitation when the birth year is
 * unknown.
 */
#include "app/screens/NewsStripContent.hpp"

#include "app/presentation/LocaleTexts.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

const Phrases& phrasesIn(const std::string& region) {
    // Each region's texts are loaded once and live until the program ends, so a returned reference
    // stays valid when other regions are asked for later.
    static std::map<std::string, std::unique_ptr<LocaleTexts>> made;
    auto& texts = made[region];
    if (!texts)
        texts =
            std::make_unique<LocaleTexts>(NORVALLE_TRANSLATION_DIR, DisplayLocale{"en", region});
    return texts->phrases();
}

ReaderProfile profileWith(std::optional<std::string> country,
                          std::optional<std::int64_t> birthYear = std::nullopt) {
    ReaderProfile profile;
    profile.country = std::move(country);
    profile.birthYear = birthYear;
    profile.attributes = {"car"};
    profile.postalCode = "75011";
    return profile;
}

TEST(NewsStripContent, TheCountryStripOffersTheDesktopsRegionOrAsksForOne) {
    using Action = NewsStripContent::Button::Action;
    // The code is lower case and the profile's "FR" upper case, so the match has to ignore case.
    const std::vector<std::string> codes{"fr"};
    EXPECT_FALSE(NewsStripContent::country(profileWith("FR"), codes, phrasesIn("GB")))
        << "a country with content needs no strip";

    // Without a country in the profile, the region of the locale becomes the first button and the
    // profile the second.
    const auto inFrance =
        NewsStripContent::country(profileWith(std::nullopt), codes, phrasesIn("FR"));
    ASSERT_TRUE(inFrance);
    EXPECT_EQ(inFrance->text, "Choose your country for advice that fits.");
    ASSERT_EQ(inFrance->buttons.size(), 2u);
    EXPECT_EQ(inFrance->buttons[0],
              (NewsStripContent::Button{"France", Action::setCountry, "FR", true}));
    EXPECT_EQ(inFrance->buttons[1].action, Action::openProfile);

    // An empty region leaves nothing to offer, so only the button for choosing remains.
    const auto noRegion =
        NewsStripContent::country(profileWith(std::nullopt), codes, phrasesIn(""));
    ASSERT_TRUE(noRegion);
    ASSERT_EQ(noRegion->buttons.size(), 1u);
    EXPECT_EQ(noRegion->buttons[0].title, "Choose a country");

    // A country that is set but has no content still gets a strip, here with the bare code in its
    // text.
    const auto unknown = NewsStripContent::country(profileWith("XX"), codes, phrasesIn("GB"));
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->text, "No content for XX yet: here is the general advice.");
}

TEST(NewsStripContent, TheProfileStripNeedsABirthYear) {
    const CalendarDate day = CalendarDate::parse("2026-01-05");
    const auto withCountry =
        NewsStripContent::profile(profileWith("FR", 1990), day, phrasesIn("GB"));
    // Only the year of birth is known, so the age is a difference of years: 2026 - 1990 = 36, even
    // on 5 January.
    EXPECT_EQ(withCountry.text, "For you: 36 years old \u00B7 France");
    EXPECT_EQ(withCountry.symbol, "person.crop.circle.fill");
    EXPECT_EQ(NewsStripContent::profile(profileWith(std::nullopt, 1990), day, phrasesIn("GB")).text,
              "For you: 36 years old");
    const auto unknown = NewsStripContent::profile(profileWith("FR"), day, phrasesIn("GB"));
    EXPECT_EQ(unknown.text, "Tell a little about yourself for better chosen news.");
    EXPECT_EQ(unknown.symbol, "person.crop.circle.badge.questionmark");
}

} // namespace
} // namespace norvalle
