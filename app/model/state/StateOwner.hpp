#pragma once

#include "core/records/GlobalState.hpp"

namespace norvalle {

// The holder of the synchronised state, as the commit and the change wrapper reach
// it: the model, whose setter notifies its observers when the state differs and runs
// its after-set work on every assignment.
class StateOwner {
public:
    virtual ~StateOwner() = default;

    virtual const GlobalState& state() const = 0;
    virtual void setState(GlobalState state) = 0;
};

} // namespace norvalle
