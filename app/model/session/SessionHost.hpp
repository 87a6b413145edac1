#pragma once

// What the session's did-sets ask of the model: the thing a selection stands for, and
// the shown events read again after the shown period was written.

#include "app/model/state/ModelRecords.hpp"

#include <optional>
#include <string>

namespace norvalle {

class SessionHost {
public:
    virtual ~SessionHost() = default;

    // The thing of a booking or band, of a done slot that exists; none for an event.
    virtual std::optional<std::string> trackerIdOf(const Selection& selection) const = 0;
    // The agenda's mode or focus day was written, equal or not.
    virtual void shownPeriodWritten() = 0;
};

} // namespace norvalle
