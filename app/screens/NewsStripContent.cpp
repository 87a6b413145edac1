// The contents of the news screen's country and profile strips.
#include "app/screens/NewsStripContent.hpp"

#include "app/presentation/CountryName.hpp"
#include "core/planners/CountryContent.hpp"
#include "core/records/DeviceRegion.hpp"

namespace norvalle {

// Turns the notice for the profile's country and the content codes into a strip, or into nullopt
// when there is nothing to say.
std::optional<NewsStripContent>
NewsStripContent::country(const ReaderProfile& profile,
                          const std::vector<std::string>& contentCodes, const Phrases& phrases) {
    using Action = Button::Action;
    const CountryContent::Notice notice = CountryContent::notice(profile.country, contentCodes);
    const DisplayLocale& locale = phrases.locale();
    switch (notice.kind) {
    case CountryContent::Notice::Kind::none:
        return std::nullopt;
    case CountryContent::Notice::Kind::noData:
        return NewsStripContent{
            "globe.europe.africa",
            phrases.sentence("news.countryNoData", {countryName(notice.country, locale)}),
            {{phrases.text("news.countryChange"), Action::openProfile, {}, false}}};
    // Leaves the switch, as this strip's buttons depend on the device region and are added below.
    case CountryContent::Notice::Kind::chooseCountry:
        break;
    }
    NewsStripContent strip{"globe.europe.africa", phrases.text("news.countryChoose"), {}};
    // The device's region is offered only if it normalizes; the same normalized code names the
    // button and is stored on a click. Either branch has exactly one prominent button.
    if (const std::optional<std::string> region = DeviceRegion::normalize(locale.region)) {
        strip.buttons.push_back({countryName(*region, locale), Action::setCountry, *region, true});
        strip.buttons.push_back(
            {phrases.text("news.countryOther"), Action::openProfile, {}, false});
    } else {
        strip.buttons.push_back({phrases.text("news.countryPick"), Action::openProfile, {}, true});
    }
    return strip;
}

// The same button serves both forms of the strip; only the symbol and the sentence depend on the
// age.
NewsStripContent NewsStripContent::profile(const ReaderProfile& profile, CalendarDate today,
                                           const Phrases& phrases) {
    const Button preferences{
        phrases.text("news.preferences"), Button::Action::openProfile, {}, true};
    // Tested for presence, not value, so an age of 0 counts as known. Without an age the country
    // is not mentioned, even when it is set.
    const std::optional<std::int64_t> age = profile.age(today);
    if (!age)
        return {"person.crop.circle.badge.questionmark",
                phrases.text("news.forUnknown"),
                {preferences}};
    std::string summary = phrases.sentence("news.ageYears", {std::to_string(*age)});
    // The country follows the age after a middle dot; with none set, the age stands alone in the
    // sentence.
    if (profile.country)
        summary += " \u00B7 " + countryName(*profile.country, phrases.locale());
    return {"person.crop.circle.fill", phrases.sentence("news.for", {summary}), {preferences}};
}

} // namespace norvalle
