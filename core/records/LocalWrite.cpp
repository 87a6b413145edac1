/*
 * Runs the stamp settling of one local write over each known collection in turn, working on a copy
 * of the edited state.
 */
#include "core/records/LocalWrite.hpp"

namespace norvalle::LocalWrite {

GlobalState apply(const GlobalState& edited, const GlobalState& previous, std::string_view now,
                  std::string_view deviceId) {
    GlobalState result = edited;
    // Each call changes only its own collection and the tombstones under its name, and compares
    // with `previous`, so the order is free. A collection without a call here would keep its
    // stamps unsettled.
    settleCollection(&GlobalState::contacts, "contacts", result, previous, now, deviceId);
    settleCollection(&GlobalState::groups, "groups", result, previous, now, deviceId);
    settleCollection(&GlobalState::groupMembers, "groupMembers", result, previous, now, deviceId);
    settleCollection(&GlobalState::categories, "categories", result, previous, now, deviceId);
    settleCollection(&GlobalState::trackers, "trackers", result, previous, now, deviceId);
    settleCollection(&GlobalState::occurrences, "occurrences", result, previous, now, deviceId);
    settleCollection(&GlobalState::anchors, "anchors", result, previous, now, deviceId);
    settleCollection(&GlobalState::events, "events", result, previous, now, deviceId);
    settleCollection(&GlobalState::settings, "settings", result, previous, now, deviceId);
    return result;
}

} // namespace norvalle::LocalWrite
