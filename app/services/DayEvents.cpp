// The shared agenda events of one day.
#include "app/services/DayEvents.hpp"

namespace norvalle {

const std::vector<AgendaEvent>& DayEvents::none() {
    static const std::vector<AgendaEvent> empty;
    return empty;
}

std::vector<AgendaEvent>& DayEvents::owned() {
    if (!list_)
        list_ = std::make_shared<List>(std::vector<AgendaEvent>{});
    else if (list_.use_count() > 1)
        list_ = std::make_shared<List>(list_->events);
    return list_->events;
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
