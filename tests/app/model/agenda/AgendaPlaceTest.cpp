/*
 * Checks how accounts and the main agenda are named for display, and how stored week hours are
 * read. Expected texts come from the same English phrases that the functions receive, so the tests
 * pin which phrase is picked and not its wording. The week hours pass through the settings of a
 * GlobalState as stored text.
 */
#include "app/model/agenda/AgendaPlace.hpp"

#include "app/model/agenda/AgendaSettings.hpp"
#include "tests/app/model/state/ActionFixture.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

const Phrases& english() {
    return englishTexts().phrases();
}

TEST(AgendaPlace, AccountTitlesByKind) {
    const std::string hidden = english().text("settings.hiddenName");
    const std::string iCloud = english().text("account.iCloud");
    // An iCloud name that is empty or already contains the word, whatever its capitals, adds
    // nothing and gives the bare label. Masking replaces a name the title would show; an empty
    // name stays unnamed even when masked, as there is nothing to hide.
    struct Case {
        AccountKind kind;
        const char* raw;
        bool masked;
        std::string title;
    } cases[] = {
        {AccountKind::iCloud, "iCloud", false, iCloud},
        {AccountKind::iCloud, "my icloud account", false, iCloud},
        {AccountKind::iCloud, "", false, iCloud},
        {AccountKind::iCloud, "Family", false,
         english().sentence("account.named", {iCloud, "Family"})},
        {AccountKind::iCloud, "Family", true,
         english().sentence("account.named", {iCloud, hidden})},
        {AccountKind::subscribed, "Holidays", false, english().text("account.subscribed")},
        {AccountKind::birthdays, "Birthdays", false, english().text("account.birthdays")},
        {AccountKind::thisMac, "Local", false, english().text("account.thisDevice")},
        {AccountKind::other, "", false, english().text("account.unnamed")},
        {AccountKind::other, "", true, english().text("account.unnamed")},
        {AccountKind::other, "Work", true, hidden},
        {AccountKind::other, "Work", false, "Work"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AgendaPlace::accountTitle(c.kind, c.raw, c.masked, english()), c.title)
            << c.raw << (c.masked ? " masked" : "");
}

TEST(AgendaPlace, ThePlaceOfTheMainAgenda) {
    EXPECT_EQ(AgendaPlace::agendaPlace(std::nullopt, false, english()),
              (AgendaPlace::Place{"calendar", english().text("place.norvalle")}));
    const CalendarInfo google{"cal-g", "Agenda", "me@example.org", AccountKind::google};
    EXPECT_EQ(AgendaPlace::agendaPlace(google, false, english()),
              (AgendaPlace::Place{"g.circle", english().text("place.google")}));
    const CalendarInfo dav{"cal-d", "Team", "Company Calendars Inc.", AccountKind::other};
    const auto place = AgendaPlace::agendaPlace(dav, false, english());
    EXPECT_EQ(place.symbol, "server.rack");
    EXPECT_EQ(place.title, english().sentence("place.other", {"Company Calendars Inc."}));
    // The account title itself ends in a full stop, so a sentence built around it must not end up
    // with two.
    EXPECT_EQ(place.title.find(".."), std::string::npos);
}

TEST(AgendaSettings, WeekHoursFallBackUnlessValid) {
    const WeekHours fallback{7, 21};
    // The rows refuse a start below 0, a start after the end and an end of 24. One absent part
    // drops the whole pair: a lone start of 8 gives 7 to 21, not 8 to 21.
    struct Case {
        const char* text;
        WeekHours hours;
    } cases[] = {
        {R"({"start": 8, "end": 20})", {8, 20}},
        {R"({"start": 20, "end": 8})", fallback},
        {R"({"start": -1, "end": 20})", fallback},
        {R"({"start": 8, "end": 24})", fallback},
        {"not JSON", fallback},
        {R"({"start": 8})", fallback},
    };
    for (const Case& c : cases) {
        // The state is made afresh for each row because emplace keeps an existing key: a shared
        // state would go on reading the first row's text.
        GlobalState state;
        state.settings.emplace("agenda.weekHours",
                               Stamped<std::string>(c.text, "2025-01-01T00:00:00.000Z", "mac-0"));
        EXPECT_EQ(AgendaSettings::weekHours(state, fallback), c.hours) << c.text;
    }
    EXPECT_EQ(AgendaSettings::weekHours(GlobalState{}, fallback), fallback);
}

} // namespace
} // namespace norvalle
