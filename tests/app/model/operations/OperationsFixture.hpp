/*
 * Prepares a model for the operation tests and fills it with contacts, groups and things. A test
 * calls start() first, because the storing helpers write through the model. These helpers all pass
 * through storeRecords, where one commit hands its stamp and device to the body, so records stored
 * together share them. The static helpers build values or collect ids for comparison and touch no
 * model.
 */
#pragma once

// The model with a window's undo manager, and helpers that store people and things
// as a sync would have left them.

#include "tests/app/model/AppModelFixture.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace norvalle {

class OperationsFixture : public AppModelFixture {
public:
    UndoManager undo;

    void start() {
        // The model has to exist before the undo manager can be attached to it.
        makeModel();
        model->attachUndoManager(&undo);
    }

    static Contact person(std::string id, std::string first,
                          std::optional<std::string> last = std::nullopt,
                          std::optional<std::string> location = std::nullopt) {
        return Contact{std::move(id), std::move(first), std::move(last), std::move(location),
                       std::nullopt};
    }

    // Stores records in one commit, outside any change.
    void storeRecords(
        const std::function<void(GlobalState&, const std::string&, const std::string&)>& body) {
        model->commit(body);
    }

    void storeContact(const Contact& contact) {
        storeRecords([&](GlobalState& state, const std::string& stamp, const std::string& device) {
            putContact(state, contact, stamp, device);
        });
    }

    void storeMember(const std::string& groupId, const std::string& contactId) {
        storeRecords([&](GlobalState& state, const std::string& stamp, const std::string& device) {
            setGroupMember(state, true, groupId, contactId, stamp, device);
        });
    }

    // The thing and its occurrences go into one commit, so the state is not left with one but not
    // the other. A thing with the same id is replaced.
    void storeThing(Tracker tracker, const std::vector<Occurrence>& occurrences = {}) {
        storeRecords([&](GlobalState& state, const std::string& stamp, const std::string& device) {
            const std::string id = tracker.id;
            state.trackers.insert_or_assign(id, Stamped<Tracker>(tracker, stamp, device));
            setOccurrences(state, id, occurrences, stamp, device);
        });
    }

    // A thing that repeats every month, optionally tied to a contact or a group.
    static Tracker monthly(const char* id, const char* title,
                           std::optional<std::string> contactId = std::nullopt,
                           std::optional<std::string> groupId = std::nullopt) {
        Tracker tracker =
            ActionFixture::thing(id, title, Schedule::interval(DateDuration::make(0, 1, 0, 0)));
        tracker.contactId = std::move(contactId);
        tracker.groupId = std::move(groupId);
        return tracker;
    }

    // Works for a range whose items have a public id, and keeps their order, so a test can check
    // sorting too.
    static std::vector<std::string> ids(const auto& items) {
        std::vector<std::string> found;
        for (const auto& item : items)
            found.push_back(item.id);
        return found;
    }

    // Entries carry their id on the tracker inside, which is why they need a helper of their own.
    static std::vector<std::string> thingIds(const std::vector<Entry>& things) {
        std::vector<std::string> found;
        for (const Entry& thing : things)
            found.push_back(thing.tracker().id);
        return found;
    }

    // The key joins the kind of record and its id, as in "events/" followed by the id.
    bool hasTombstone(const std::string& key) const {
        return model->state().tombstones.contains(key);
    }
};

} // namespace norvalle
