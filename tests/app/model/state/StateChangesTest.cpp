// The account of the line keys the state wrote: what an ask since a revision is told,
// when it is told nothing, and how the account stays bounded.
#include "app/model/state/StateChanges.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

// `count` setting keys from "settings/<first>" on.
LineKeys settingKeys(std::size_t first, std::size_t count) {
    LineKeys keys;
    for (std::size_t number = first; number < first + count; ++number)
        keys.insert("settings/s" + std::to_string(number));
    return keys;
}

TEST(StateChanges, AnAskIsToldTheKeysWrittenAfterItsRevisionOrNothing) {
    struct Case {
        const char* reason;
        std::function<void(StateChanges&)> writes;
        std::int64_t askedAt;
        std::optional<LineKeys> told;
    };
    const auto threeEdits = [](StateChanges& changes) {
        changes.noteEdit(1, {"trackers/t1"});
        changes.noteEdit(2, {"trackers/t2", "occurrences/o1"});
        changes.noteEdit(3, {"trackers/t1"});
    };
    const std::vector<Case> cases{
        {"nothing written yet", [](StateChanges&) {}, 0, LineKeys{}},
        {"every edit since the start", threeEdits, 0,
         LineKeys{"trackers/t1", "trackers/t2", "occurrences/o1"}},
        {"a key written before and after the revision", threeEdits, 2, LineKeys{"trackers/t1"}},
        {"the last revision noted", threeEdits, 3, LineKeys{}},
        {"a revision ahead of the last noted", threeEdits, 4, std::nullopt},
        {"a whole set after the revision",
         [](StateChanges& changes) {
             changes.noteEdit(1, {"trackers/t1"});
             changes.noteWhole(2);
             changes.noteEdit(3, {"trackers/t2"});
         },
         1, std::nullopt},
        {"only edits after the whole set",
         [](StateChanges& changes) {
             changes.noteEdit(1, {"trackers/t1"});
             changes.noteWhole(2);
             changes.noteEdit(3, {"trackers/t2"});
         },
         2, LineKeys{"trackers/t2"}},
        {"an edit that changed nothing", [](StateChanges& changes) { changes.noteEdit(1, {}); }, 0,
         LineKeys{}},
        {"exactly as many keys as the bound",
         [](StateChanges& changes) { changes.noteEdit(1, settingKeys(0, StateChanges::keyBound)); },
         0, settingKeys(0, StateChanges::keyBound)},
        {"one edit of more keys than the bound",
         [](StateChanges& changes) {
             changes.noteEdit(1, settingKeys(0, StateChanges::keyBound + 1));
         },
         0, std::nullopt},
        {"edits that pass the bound together",
         [](StateChanges& changes) {
             changes.noteEdit(1, settingKeys(0, StateChanges::keyBound));
             changes.noteEdit(2, settingKeys(StateChanges::keyBound, 1));
         },
         0, std::nullopt},
        {"edits after the bound was passed",
         [](StateChanges& changes) {
             changes.noteEdit(1, settingKeys(0, StateChanges::keyBound + 1));
             changes.noteEdit(2, {"trackers/t1"});
         },
         1, LineKeys{"trackers/t1"}},
    };
    for (const Case& c : cases) {
        StateChanges changes;
        c.writes(changes);
        EXPECT_EQ(changes.since(c.askedAt), c.told) << c.reason;
    }
}

// The same key written again and again is kept once: the account does not grow while
// nobody asks.
TEST(StateChanges, AKeyWrittenOftenCountsOnceTowardsTheBound) {
    StateChanges changes;
    for (std::int64_t revision = 1; revision <= 3 * std::int64_t(StateChanges::keyBound);
         ++revision)
        changes.noteEdit(revision, {"trackers/t1", "settings/s" + std::to_string(revision % 10)});
    const std::optional<LineKeys> told = changes.since(0);
    ASSERT_TRUE(told);
    EXPECT_EQ(told->size(), 11U);
}

// The driver asks again only at the revision it was last told or later: an ask forgets
// what lies before it, and an earlier revision is then told nothing.
TEST(StateChanges, AnAskForgetsWhatLiesAtOrBeforeItsRevision) {
    StateChanges changes;
    changes.noteEdit(1, {"trackers/t1"});
    changes.noteEdit(2, {"trackers/t2"});
    EXPECT_EQ(changes.since(1), LineKeys{"trackers/t2"});
    EXPECT_EQ(changes.since(0), std::nullopt);
    changes.noteEdit(3, {"trackers/t3"});
    EXPECT_EQ(changes.since(1), (LineKeys{"trackers/t2", "trackers/t3"}));
    EXPECT_EQ(changes.since(2), LineKeys{"trackers/t3"});
    EXPECT_EQ(changes.since(3), LineKeys{});
}

} // namespace
} // namespace norvalle
