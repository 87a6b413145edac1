/*
 * Settles which version of a changed occurrence stands, one entry per calendar, UID and original
 * start, and filters listings by it. standingIn() notes its own listing before it erases, so the
 * order of the occurrences within a listing does not decide what an entry removes. Entries stay
 * for later calls, so an occurrence noted from one listing also acts on the next.
 */
#include "app/services/OccurrencesApart.hpp"

#include <algorithm>
#include <limits>

namespace norvalle {

namespace {

bool isVersion(const StoreEvent& occurrence) {
    return occurrence.isApartFromSeries || occurrence.changeSequence.has_value();
}

} // namespace

void OccurrencesApart::note(const std::vector<StoreEvent>& occurrences) {
    for (auto& occurrence : occurrences) {
        // Without a UID or an original start there is no key to compare under, so standingIn()
        // leaves such an occurrence in the listing.
        if (!isVersion(occurrence) || !occurrence.externalId || !occurrence.occurrenceDate)
            continue;
        // A missing stamp counts as the earliest possible, so at equal sequences a version with a
        // later stamp wins over it.
        Standing version{occurrence.changeSequence.value_or(0),
                         occurrence.changeStamp.value_or(std::numeric_limits<std::int64_t>::min()),
                         occurrence.isApartFromSeries, occurrence.eventIdentifier.value_or(""),
                         occurrence.isApartFromSeries};
        auto [standing, first] =
            standing_.try_emplace({occurrence.calendarId.value_or(""), *occurrence.externalId,
                                   *occurrence.occurrenceDate},
                                  version);
        if (first)
            continue;
        auto& held = standing->second;
        // Stays true once set, even when the winner is not apart: sequence 2 in a series' file
        // beats an apart sequence 1, yet the series' unchanged occurrence must still go.
        const bool anyApart = held.anyApart || version.apart;
        if (std::tie(version.sequence, version.stamp, version.apart) >
            std::tie(held.sequence, held.stamp, held.apart))
            held = std::move(version);
        held.anyApart = anyApart;
    }
}

std::vector<StoreEvent> OccurrencesApart::standingIn(std::vector<StoreEvent> listed) {
    note(listed);
    if (standing_.empty())
        return listed;
    std::erase_if(listed, [&](const StoreEvent& occurrence) {
        if (!occurrence.externalId || !occurrence.occurrenceDate)
            return false;
        auto standing = standing_.find({occurrence.calendarId.value_or(""), *occurrence.externalId,
                                        *occurrence.occurrenceDate});
        if (standing == standing_.end())
            return false;
        if (!isVersion(occurrence))
            return standing->second.anyApart;
        return occurrence.eventIdentifier.value_or("") != standing->second.identifier;
    });
    return listed;
}

} // namespace norvalle
