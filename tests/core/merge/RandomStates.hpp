/*
 * Generates whole device states for the property tests from one seeded engine. Ids, values, stamps
 * and devices come from small fixed pools, so separately drawn states often hold competing copies
 * of a record or a tombstone for it. Each draw advances the same engine, so adding, removing or
 * reordering draws changes what a seed produces from that point on.
 */
#pragma once

#include "MergeFixtures.hpp"

#include <random>
#include <string>
#include <vector>

namespace norvalle::mergeFixtures {

// Seeded random device states over small pools of ids, stamps, devices and values,
// so that copies of one id meet often and tie often: edits, deletions, undecoded
// records of known and unknown collections, open and closed occurrences, and things
// with legacy person names.
class RandomStates {
public:
    explicit RandomStates(std::uint64_t seed) : random_(seed) {}

    // Each loop runs from zero up to its maximum number of times, so a state may lack a collection
    // entirely. Repeated ids overwrite the earlier draw, which leaves at most one typed record for
    // each id.
    GlobalState state() {
        GlobalState state;
        for (int i = count(6); i > 0; --i) {
            // Drawn once and reused, because the key and the id inside the record must agree.
            const std::string id = pick(contactIds);
            state.contacts.insert_or_assign(
                id, Stamped<Contact>(Contact{id, pick(names), {}, {}, {}}, stamp(), device()));
        }
        for (int i = count(4); i > 0; --i) {
            state.settings.insert_or_assign(pick(settingIds),
                                            Stamped<std::string>(pick(names), stamp(), device()));
        }
        for (int i = count(6); i > 0; --i) {
            const std::string id = pick(occurrenceIds);
            Stamped<OccurrenceRecord> record =
                openOccurrence(id, pick(trackerIds), stamp(), device());
            // About one occurrence in three is closed; the rest stay open, and with only two
            // things to share they collide often.
            if (chance(3)) {
                record.value.occurrence.outcome = Outcome::done;
            }
            state.occurrences.insert_or_assign(id, record);
        }
        for (int i = count(2); i > 0; --i) {
            const std::string id = pick(trackerIds);
            Tracker tracker;
            tracker.id = id;
            tracker.title = pick(names);
            tracker.category = "health";
            tracker.startDate = CalendarDate::unchecked(2025, 1, 1);
            // Half of the things carry a legacy person name and so trigger the migration; the
            // others point to a contact id, which need not exist in the state.
            if (chance(2)) {
                tracker.forWhom = pick(names);
            } else {
                tracker.contactId = pick(contactIds);
            }
            state.trackers.insert_or_assign(id, Stamped<Tracker>(tracker, stamp(), device()));
        }
        for (int i = count(2); i > 0; --i) {
            // Uses the ids of the typed contacts, so one state can hold an id both decoded and
            // undecoded. The collection entry appears only when a record is added, so no empty
            // collection is drawn.
            state.opaque["contacts"][pick(contactIds)] = opaque(pick(names), stamp(), device());
        }
        for (int i = count(3); i > 0; --i) {
            state.opaque["notes"][pick(noteIds)] = opaque(pick(names), stamp(), device());
        }
        for (int i = count(5); i > 0; --i) {
            // Keys use the same ids and stamps as the records, so a tombstone may be older than,
            // equal to or newer than a record, even in its own state.
            state.tombstones[tombstoneKey()] = Tombstone{stamp(), device()};
        }
        return state;
    }

    std::vector<GlobalState> states(int minimum, int maximum) {
        std::vector<GlobalState> states;
        // Both bounds are included, so states(1, 4) gives one to four states.
        for (int n = std::uniform_int_distribution<int>(minimum, maximum)(random_); n > 0; --n) {
            states.push_back(state());
        }
        return states;
    }

    // Handed out by reference so that shuffles continue the same random sequence instead of
    // starting another.
    std::mt19937_64& engine() { return random_; }

private:
    // The id "a/b" contains a slash and gives the tombstone key "contacts/a/b", which must be
    // split at the first slash only.
    inline static const std::vector<std::string> contactIds{"c1", "c2", "c3", "a/b"};
    inline static const std::vector<std::string> settingIds{"s1", "s2", "s3"};
    inline static const std::vector<std::string> occurrenceIds{"o1", "o2", "o3", "o4", "o5"};
    inline static const std::vector<std::string> trackerIds{"t1", "t2"};
    inline static const std::vector<std::string> noteIds{"n1", "n2"};
    // Names that differ only in case, or by one more letter, exercise the byte order and the
    // migration of names.
    inline static const std::vector<std::string> names{"Ann", "Bob", "ann", "Anna", ""};
    inline static const std::vector<std::string> devices{"mac-a", "mac-b", "mac-c"};

    // The maximum is included: count(4) gives 0 to 4, five values.
    int count(int maximum) { return std::uniform_int_distribution<int>(0, maximum)(random_); }
    // True once in the given number of draws on average: chance(3) draws 0, 1 or 2 and accepts 0.
    // The argument must be at least 1.
    bool chance(int inverse) { return count(inverse - 1) == 0; }

    const std::string& pick(const std::vector<std::string>& pool) {
        // The pool must not be empty, since its size less one would wrap round to a huge index.
        return pool[std::uniform_int_distribution<std::size_t>(0, pool.size() - 1)(random_)];
    }

    // Gives the five times ending in .000Z to .004Z. The count must stay a single digit, or the
    // width changes and text order no longer matches time order.
    std::string stamp() { return "2025-01-01T10:00:00.00" + std::to_string(count(4)) + "Z"; }
    std::string device() { return pick(devices); }

    std::string tombstoneKey() {
        // The five outcomes are equally likely; the default branch takes the remaining value, 4.
        switch (count(4)) {
        case 0:
            return "contacts/" + pick(contactIds);
        case 1:
            return "settings/" + pick(settingIds);
        case 2:
            return "occurrences/" + pick(occurrenceIds);
        case 3:
            return "trackers/" + pick(trackerIds);
        default:
            return "notes/" + pick(noteIds);
        }
    }

    std::mt19937_64 random_;
};

} // namespace norvalle::mergeFixtures
