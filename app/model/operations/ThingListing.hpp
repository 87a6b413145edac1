#pragma once

#include "core/agenda/Lists.hpp"
#include "core/calendar/ListedThing.hpp"

#include <string>
#include <vector>

namespace norvalle {

// What the operations and the notifications read of the model's listing: every thing
// whose cycle the engine computed today, with its occurrences less those a completion
// closed, in the agenda order, and the screens' lists made of them.
class ThingListing {
public:
    virtual ~ThingListing() = default;

    // In the agenda order; a thing the engine refuses is left out.
    virtual const std::vector<Engine::ListedThing>& things() const = 0;
    // The listed thing with the id; nullptr when it is not listed.
    virtual const Engine::ListedThing* entry(const std::string& trackerId) const = 0;
    virtual const Lists& lists() const = 0;
};

} // namespace norvalle
