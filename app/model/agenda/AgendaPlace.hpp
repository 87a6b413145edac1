#pragma once

#include "app/presentation/Phrases.hpp"
#include "app/services/CalendarAccount.hpp"

#include <optional>
#include <string>

// Where new events go, as the settings name it: the main agenda calendar's account
// with a symbol, or the application's own agenda; and the names and help lines of
// calendar accounts.
namespace norvalle::AgendaPlace {

struct Place {
    std::string symbol;
    std::string title;

    bool operator==(const Place&) const = default;
};

// The account's display title: the kind's name for the big providers (with the
// account's own title after it when that title does not already name the provider),
// a fixed name for subscribed, birthday and local accounts, and the raw title (or
// "account.unnamed") for any other. While titles are masked the account's own title
// shows as "settings.hiddenName"; the tests on the raw title still read the real one.
std::string accountTitle(AccountKind kind, const std::string& rawTitle, bool masked,
                         const Phrases& phrases);

// The help line of an account kind.
std::string accountHelpText(AccountKind kind, const Phrases& phrases);

// The place of the main agenda calendar `info`, or of the own agenda without one.
Place agendaPlace(const std::optional<CalendarInfo>& info, bool masked, const Phrases& phrases);

} // namespace norvalle::AgendaPlace
