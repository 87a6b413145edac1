/*
 * Checks the functions that take single lines out of a state: changedLines keeps what differs
 * between two states, copyLine carries one key from a source to a target, and restricted keeps
 * chosen keys. They work on whole entries without weighing stamps, so an older record can replace
 * a newer one. The expected results are complete states or key lists, which also exposes entries
 * left behind.
 */
#include "core/journal/ChangedLines.hpp"

#include "core/journal/BookLine.hpp"
#include "core/journal/LineKeys.hpp"
#include "tests/core/journal/LineFixtures.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

using namespace fixtures;

TEST(ChangedLines, AgainstItselfAndAgainstNothing) {
    auto state = sample();
    EXPECT_TRUE(changedLines(state, state).isEmpty());
    EXPECT_EQ(changedLines(state, GlobalState()), state);
}

// The result is one-sided: it holds what the newer state has and the older one lacks or has
// differently. The older state keeps f1 under elsewhere, a key that the newer state does not have
// and that must not show up in the result.
TEST(ChangedLines, AnyDifferenceCountsNoMerge) {
    auto older = sample();
    auto newer = older;
    putContact(newer, "c1", "Anne", "2000-01-01T00:00:00.000Z"); // an older stamp still counts
    newer.settings.erase("theme");
    putTombstone(newer, "settings/theme");
    older.opaque["elsewhere"] = older.opaque["future"]; // same record, other collection
    older.opaque.erase("future");

    auto changed = changedLines(newer, older);
    EXPECT_EQ(sortedLineKeys(changed),
              (std::vector<std::string>{"contacts/c1", "settings/theme", "future/f1"}));
    // The setting was replaced by a tombstone, so its key is reported through the tombstone alone.
    EXPECT_TRUE(changed.settings.empty());
}

TEST(CopyLine, CopiesOneKeyInEveryForm) {
    auto source = sample();
    putTombstone(source, "trackers/t1");
    GlobalState target;
    putContact(target, "c1", "Other");
    putOpaque(target, "future", "f2", R"({"updatedAt":"a","updatedBy":"b"})");
    putOpaque(target, "gone", "g1", R"({"updatedAt":"a","updatedBy":"b"})");

    copyLine(target, "contacts/c2", source); // record and tombstone
    EXPECT_EQ(target.contacts.at("c2"), source.contacts.at("c2"));
    EXPECT_EQ(target.tombstones.at("contacts/c2"), source.tombstones.at("contacts/c2"));
    // Copying means making the key equal to the source, so a key that the source lacks is removed
    // from the target.
    copyLine(target, "contacts/c1", GlobalState()); // the source lacks it
    EXPECT_FALSE(target.contacts.contains("c1"));
    copyLine(target, "future/f1", source);
    EXPECT_EQ(target.opaque.at("future").size(), 2u);
    copyLine(target, "gone/g1", source); // the last record of a collection
    // The emptied collection must go along with its last record, since an empty entry left in the
    // map would make otherwise equal states compare as different.
    EXPECT_FALSE(target.opaque.contains("gone"));

    auto before = target;
    // These keys name nothing in the source, and the target must stay as it is instead of losing
    // or gaining entries.
    for (auto key : {"contacts", "/contacts", "contacts/", ""})
        copyLine(target, key, source);
    EXPECT_EQ(target, before);

    GlobalState slashed;
    putSetting(slashed, "a/b", "x");
    putTombstone(slashed, "settings/a/b");
    GlobalState into;
    copyLine(into, "settings/a/b", slashed);
    EXPECT_EQ(into, slashed);
}

TEST(CopyLine, RestrictedToAllKeysGivesTheSource) {
    auto source = sample();
    auto keys = sortedLineKeys(source);
    EXPECT_EQ(restricted(source, keys, 0, keys.size()), source);
    EXPECT_EQ(restricted(source, std::set<std::string>{"contacts/c1"}).contacts.size(), 1u);
    // The range is half open: indexes 1 and 2 are taken and 3 is not. Two keys give three lines
    // because c2 has both a record and a tombstone.
    EXPECT_EQ(lineCount(restricted(source, keys, 1, 3)), 3u); // contacts/c2 twice, settings/theme
}

} // namespace
} // namespace norvalle
