// Reading and writing the main agenda choice, with the move from its older key.
#include "app/model/state/MainAgendaChoice.hpp"

namespace norvalle {
namespace {

constexpr const char* mainKey = "agenda.main";
constexpr const char* olderKey = "destinationCalendarId";
constexpr const char* ownAgenda = "norvalle";

} // namespace

MainAgendaChoice MainAgendaChoice::load(UserDefaults& defaults) {
    if (auto older = defaults.string(olderKey)) {
        // A choice already under the main key wins over the older one, whatever type of value it
        // is.
        if (!defaults.value(mainKey))
            defaults.setString(mainKey, *older);
        // If the older key stayed, choosing the system default, which removes the main key, would
        // be undone by the next load: the older value would be moved in again.
        defaults.remove(olderKey);
    }
    // Read after the move, so a choice just carried over counts in this same load.
    auto stored = defaults.string(mainKey);
    if (!stored)
        return systemDefault();
    if (*stored == ownAgenda)
        return norvalle();
    return calendar(*stored);
}

void MainAgendaChoice::store(UserDefaults& defaults) const {
    switch (kind) {
    case Kind::systemDefault:
        defaults.remove(mainKey);
        return;
    case Kind::norvalle:
        defaults.setString(mainKey, ownAgenda);
        return;
    case Kind::calendar:
        defaults.setString(mainKey, calendarId);
        return;
    }
}

} // namespace norvalle
