#pragma once

// Where a listing finds its things when it makes each one's engine input only as
// it comes to the thing, rather than holding the inputs of all things at once.

#include "core/calendar/EngineInput.hpp"
#include "core/calendar/Tracker.hpp"

#include <cstddef>

namespace norvalle::Engine {

// Read from several threads at once: both readings must be safe to call so.
class ListingInputs {
public:
    virtual ~ListingInputs() = default;

    // The things are counted from 0.
    virtual std::size_t size() const = 0;
    // The thing's tracker, which lives as long as the listing is made.
    virtual const Tracker& tracker(std::size_t thing) const = 0;
    // Makes input the thing's engine input, with a tracker equal to tracker(thing),
    // reusing what input holds from an earlier thing.
    virtual void fill(std::size_t thing, EngineInput& input) const = 0;
};

} // namespace norvalle::Engine
