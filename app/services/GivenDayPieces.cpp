/*
 * Swaps lists in the caller's map for identical earlier ones; an empty map changes nothing.
 */
#include "app/services/GivenDayPieces.hpp"

namespace norvalle {

void GivenDayPieces::share(EventsByDay& pieces) {
    if (pieces.empty())
        return;
    for (auto& [day, list] : pieces) {
        auto& given = given_[day];
        if (given.isIdenticalTo(list))
            list = given;
        else
            given = list;
    }
    // Cutting days 300 to 306 keeps the lists of days 100 to 506.
    const CalendarDate first = pieces.begin()->first.addingDays(-keptDays);
    const CalendarDate last = pieces.rbegin()->first.addingDays(keptDays);
    given_.erase(given_.begin(), given_.lower_bound(first));
    given_.erase(given_.upper_bound(last), given_.end());
}

} // namespace norvalle
