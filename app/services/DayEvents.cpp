// The shared agenda events of one day.
#include "app/services/DayEvents.hpp"

namespace norvalle {

const std::vector<AgendaEvent>& DayEvents::none() {
    static const std::vector<AgendaEvent> empty;
    return empty;
}

std::vector<AgendaEvent>& DayEvents::owned() {
    if (!events_)
        events_ = std::make_shared<std::vector<AgendaEvent>>();
    else if (events_.use_count() > 1)
        events_ = std::make_shared<std::vector<AgendaEvent>>(*events_);
    return *events_;
}

bool DayEvents::isIdenticalTo(const DayEvents& other) const {
    if (shares(other))
        return true;
    return std::equal(
        begin(), end(), other.begin(), other.end(),
        [](const AgendaEvent& a, const AgendaEvent& b) { return a.isIdenticalTo(b); });
}

bool operator==(const DayEvents& a, const DayEvents& b) {
    return a.shares(b) || a.all() == b.all();
}

} // namespace norvalle
