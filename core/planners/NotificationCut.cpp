#include "core/planners/NotificationPlanner.hpp"
#include "core/text/UnicodeText.hpp"

#include <algorithm>
#include <set>

namespace norvalle::NotificationPlanner {
namespace {

std::set<std::string> reservedKeys(const std::vector<Request>& requests, std::int64_t count) {
    std::set<std::string> keys;
    std::int64_t taken = 0;
    for (const Request& request : requests) {
        if (taken >= count) {
            break;
        }
        if (request.kind == Kind::appointment) {
            keys.insert(request.key);
            ++taken;
        }
    }
    return keys;
}

Request sentinel(const Request& firstDropped) {
    return Request{"s:" + firstDropped.fireAt.date.description(),
                   firstDropped.fireAt,
                   Kind::sentinel,
                   std::nullopt,
                   {},
                   Message{"notif.sentinel", {}}};
}

} // namespace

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
    const std::set<std::string> reserved = reservedKeys(requests, reservedAppointments);
    std::int64_t freePlaces = maxPending - 1 - static_cast<std::int64_t>(reserved.size());
    std::vector<Request> kept;
    std::optional<Request> firstDropped;
    for (Request& request : requests) {
        if (reserved.contains(request.key)) {
            kept.push_back(std::move(request));
        } else if (freePlaces > 0) {
            --freePlaces;
            kept.push_back(std::move(request));
        } else if (!firstDropped) {
            firstDropped = std::move(request);
        }
    }
    if (firstDropped) {
        kept.push_back(sentinel(*firstDropped));
    }
    sortByFireTime(kept);
    return Plan{std::move(kept), true};
}

} // namespace norvalle::NotificationPlanner
