// The shared agenda events of one day.
#include "app/services/DayEvents.hpp"

namespace norvalle {

const std::vector<AgendaEvent>& DayEvents::none() {
    static const std::vector<AgendaEvent> empty;
    return empty;
}

// A list whose standing events were worked out is replaced even for its sole holder: a once_flag
// cannot be reset, so after a change standing() would go on giving the old result. The events are
// moved into the new list then, and copied only while another value shares them.
std::vector<AgendaEvent>& DayEvents::owned() {
    if (!list_)
        list_ = std::make_shared<List>(std::vector<AgendaEvent>{});
    else if (list_.use_count() > 1)
        list_ = std::make_shared<List>(list_->events);
    else if (list_->hasStanding)
        list_ = std::make_shared<List>(std::move(list_->events));
    return list_->events;
}

const StandingEvents& DayEvents::standing() const {
    static const StandingEvents noneStanding;
    if (!list_)
        return noneStanding;
    // Copies on several threads may ask at once; one works it out and the others wait for it.
    std::call_once(list_->standingOnce, [this] {
        list_->standing = StandingEvents::of(list_->events);
        list_->hasStanding = true;
    });
    return list_->standing;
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
