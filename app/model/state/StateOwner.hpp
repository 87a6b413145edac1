#pragma once

#include "core/records/GlobalState.hpp"

#include <functional>
#include <set>
#include <string>
#include <utility>

namespace norvalle {

// Book line keys ("trackers/t1"), each naming a record, its opaque form and its
// tombstone at once (see core/journal/LineKey.hpp).
using LineKeys = std::set<std::string>;

// The holder of the synchronised state, as the commit and the change wrapper reach
// it: the model, whose setter notifies its observers when the state differs and runs
// its after-set work on every assignment.
class StateOwner {
public:
    virtual ~StateOwner() = default;

    virtual const GlobalState& state() const = 0;
    // The state a write starts from: the owner may first finish reading it.
    virtual const GlobalState& stateToWrite() { return state(); }
    virtual void setState(GlobalState state) = 0;
    // The same assignment of a state that differs from the current one only under
    // `changed` (any of them may be equal), which lets the owner tell which lines were
    // written. An owner that keeps no such account sets the state whole.
    virtual void setState(GlobalState state, const LineKeys& /*changed*/) {
        setState(std::move(state));
    }
    // One write of the state as the setter makes it, done where the state stands:
    // `edit` changes the lines under `changed`, each of them, and no other. The
    // observers hear of it when `changed` is not empty.
    virtual void editState(const LineKeys& changed,
                           const std::function<void(GlobalState&)>& edit) = 0;
};

} // namespace norvalle
