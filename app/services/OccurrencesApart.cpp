#include "app/services/OccurrencesApart.hpp"

#include <algorithm>

namespace norvalle {

void OccurrencesApart::note(const std::vector<StoreEvent>& occurrences) {
    for (auto& occurrence : occurrences)
        if (occurrence.isApartFromSeries && occurrence.externalId && occurrence.occurrenceDate)
            noted_.emplace(occurrence.calendarId.value_or(""), *occurrence.externalId,
                           *occurrence.occurrenceDate);
}

std::vector<StoreEvent> OccurrencesApart::standingIn(std::vector<StoreEvent> listed) {
    note(listed);
    if (noted_.empty())
        return listed;
    std::erase_if(listed, [&](const StoreEvent& occurrence) {
        return !occurrence.isApartFromSeries && occurrence.externalId &&
               occurrence.occurrenceDate &&
               noted_.contains({occurrence.calendarId.value_or(""), *occurrence.externalId,
                                *occurrence.occurrenceDate});
    });
    return listed;
}

} // namespace norvalle
