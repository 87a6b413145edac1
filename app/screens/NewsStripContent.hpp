#pragma once

#include "app/presentation/Phrases.hpp"
#include "core/calendar/CalendarDate.hpp"
#include "core/records/ReaderProfile.hpp"

#include <optional>
#include <string>
#include <vector>

// What the two strips above the news say: whether the reader's country has content of
// its own (and, when no country is set, the offer to take the desktop's region), and
// whom the articles are chosen for.

namespace norvalle {

struct NewsStripContent {
    struct Button {
        enum class Action { setCountry, openProfile };
        std::string title;
        Action action = Action::openProfile;
        // The region the button sets as the country.
        std::string region;
        bool prominent = false;
        bool operator==(const Button&) const = default;
    };

    std::string symbol;
    std::string text;
    std::vector<Button> buttons;

    // None when the reader's country has content of its own. `contentCodes` are the
    // lower-case codes with content; the desktop's region is the locale's.
    static std::optional<NewsStripContent> country(const ReaderProfile& profile,
                                                   const std::vector<std::string>& contentCodes,
                                                   const Phrases& phrases);
    // The reader's age on `today` and country, or the question when no birth year is
    // known.
    static NewsStripContent profile(const ReaderProfile& profile, CalendarDate today,
                                    const Phrases& phrases);

    bool operator==(const NewsStripContent&) const = default;
};

} // namespace norvalle
