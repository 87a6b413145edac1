/*
 * Cuts an ordered list of requests down to the pending limit, holding places for appointments that
 * would otherwise fall behind earlier requests. The choice is made on keys and kinds and returned
 * as positions; cut then moves the chosen requests out, adds a sentinel at the first dropped fire
 * time and sorts again. Requests must arrive in fire order, since position stands for earliness.
 */
#include "core/planners/NotificationCutChoice.hpp"
#include "core/planners/NotificationPlanner.hpp"
#include "core/text/UnicodeText.hpp"

#include <algorithm>
#include <set>

namespace norvalle::NotificationPlanner {
namespace {

std::set<std::string_view> reservedKeys(const std::vector<CutItem>& items, std::int64_t count) {
    std::set<std::string_view> keys;
    std::int64_t taken = 0;
    for (const CutItem& item : items) {
        // Counts appointments, not distinct keys, so two with one key use up two reservations but
        // leave one entry in the set.
        if (taken >= count) {
            break;
        }
        if (item.kind == Kind::appointment) {
            keys.insert(item.key);
            ++taken;
        }
    }
    return keys;
}

} // namespace

CutChoice chooseKept(const std::vector<CutItem>& items, std::int64_t maxPending,
                     std::int64_t reservedAppointments) {
    const std::set<std::string_view> reserved = reservedKeys(items, reservedAppointments);
    // With a limit of 4 and reserved appointments at positions 2 and 4 of six requests, 4 - 1 - 2
    // leaves one free place: 0, 2 and 4 are kept, 1 is the first dropped, and the sentinel is the
    // fourth.
    std::int64_t freePlaces = maxPending - 1 - static_cast<std::int64_t>(reserved.size());
    CutChoice choice;
    for (std::size_t index = 0; index < items.size(); ++index) {
        if (reserved.contains(items[index].key)) {
            choice.kept.push_back(index);
        } else if (freePlaces > 0) {
            --freePlaces;
            choice.kept.push_back(index);
        } else if (!choice.firstDropped) {
            choice.firstDropped = index;
        }
    }
    return choice;
}

Request sentinel(const LocalDateTime& firstDroppedFireAt) {
    return Request{"s:" + firstDroppedFireAt.date.description(),
                   firstDroppedFireAt,
                   Kind::sentinel,
                   std::nullopt,
                   {},
                   Message{"notif.sentinel", {}}};
}

void sortByFireTime(std::vector<Request>& requests) {
    std::stable_sort(requests.begin(), requests.end(), [](const Request& a, const Request& b) {
        if (a.fireAt != b.fireAt) {
            return a.fireAt < b.fireAt;
        }
        return text::canonicallyPrecedes(a.key, b.key);
    });
}

Plan cut(std::vector<Request> requests, std::int64_t maxPending,
         std::int64_t reservedAppointments) {
    if (static_cast<std::int64_t>(requests.size()) <= maxPending) {
        return Plan{std::move(requests), false};
    }
    std::vector<CutItem> items;
    items.reserve(requests.size());
    for (const Request& request : requests) {
        // The item's key is a view into the request's text, so requests must stay unchanged until
        // chooseKept has returned.
        items.push_back(CutItem{request.key, request.kind});
    }
    const CutChoice choice = chooseKept(items, maxPending, reservedAppointments);
    std::vector<Request> kept;
    kept.reserve(choice.kept.size() + 1);
    for (std::size_t index : choice.kept) {
        kept.push_back(std::move(requests[index]));
    }
    if (choice.firstDropped) {
        // This request was not among the kept ones, so it has not been moved from and its fire
        // time is still valid.
        kept.push_back(sentinel(requests[*choice.firstDropped].fireAt));
    }
    // The sentinel was appended last, but reserved appointments may fire after it.
    sortByFireTime(kept);
    return Plan{std::move(kept), true};
}

} // namespace norvalle::NotificationPlanner
