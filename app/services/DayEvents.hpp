#pragma once

// The agenda events of one day as one list that the copies of the value share.

#include "app/services/AgendaEvent.hpp"
#include "app/services/StandingEvents.hpp"
#include "core/calendar/CalendarDate.hpp"

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace norvalle {

// The agenda events of one day, in order. Copies share one list, so that a listing's
// pieces reach the days held, the days shown and the grid's reads without being copied:
// a week of thousands of occurrences is then laid out once, not once per holder. The
// list is changed only through push_back and eraseIf, which copy it first while another
// value shares it. Reads like a const std::vector<AgendaEvent>. Used on one thread at a
// time, except standing(), which a list's copies may ask for on any thread.
class DayEvents {
public:
    using const_iterator = std::vector<AgendaEvent>::const_iterator;

    DayEvents() = default;
    // Takes the list whole.
    DayEvents(std::vector<AgendaEvent> events)
        : list_(events.empty() ? nullptr : std::make_shared<List>(std::move(events))) {}
    DayEvents(std::initializer_list<AgendaEvent> events)
        : DayEvents(std::vector<AgendaEvent>(events)) {}

    // The events; the empty list when there are none.
    const std::vector<AgendaEvent>& all() const { return list_ ? list_->events : none(); }
    operator const std::vector<AgendaEvent>&() const { return all(); }

    const_iterator begin() const { return all().begin(); }
    const_iterator end() const { return all().end(); }
    std::size_t size() const { return list_ ? list_->events.size() : 0; }
    bool empty() const { return size() == 0; }
    const AgendaEvent& operator[](std::size_t index) const { return all()[index]; }
    // std::out_of_range past the end.
    const AgendaEvent& at(std::size_t index) const { return all().at(index); }
    // The event at `index`, sharing the list that holds it: a value that keeps the list,
    // and the event in it, alive without a copy. The index must be within the list.
    std::shared_ptr<const AgendaEvent> share(std::size_t index) const {
        return {list_, &list_->events[index]};
    }
    // The events that stand in the week grid (StandingEvents), worked out once per list,
    // by whichever copy asks first: the thread that made the list may work them out
    // before handing it over.
    const StandingEvents& standing() const;

    void push_back(AgendaEvent event) { owned().push_back(std::move(event)); }
    // Removes the events that `drop` names, keeping the others' order; the list is not
    // copied when none goes. How many went.
    template <class Drop> std::size_t eraseIf(Drop drop) {
        if (!list_ || std::none_of(list_->events.begin(), list_->events.end(), drop))
            return 0;
        return std::erase_if(owned(), drop);
    }

    // Whether both hold the very same list (both none counts).
    bool shares(const DayEvents& other) const { return list_ == other.list_; }
    // Every event equal field by field, byte for byte: a list read again the same.
    bool isIdenticalTo(const DayEvents& other) const;
    // Every event equal (AgendaEvent's ==); a shared list at once.
    friend bool operator==(const DayEvents& a, const DayEvents& b);

private:
    // The events, with what is worked out of them once.
    struct List {
        explicit List(std::vector<AgendaEvent> events) : events(std::move(events)) {}

        std::vector<AgendaEvent> events;
        std::once_flag standingOnce;
        StandingEvents standing;
        // Set once `standing` is worked out; read only by the list's sole holder.
        bool hasStanding = false;
    };

    static const std::vector<AgendaEvent>& none();
    // The list to change, copied first when it is shared, and made anew when something
    // was worked out of it.
    std::vector<AgendaEvent>& owned();

    std::shared_ptr<List> list_;
};

// Agenda events by day, as the calendars' listings and the agenda's shown days hold them.
using EventsByDay = std::map<CalendarDate, DayEvents>;

} // namespace norvalle
