/*
 * Checks a container that keeps pointers to records in numbered groups, each read back as one
 * contiguous slice in order. The tests fill it in one go from two parallel lists, then edit it by
 * insert and erase, and compare the slices with plain vectors. The records serve as addresses to
 * tell apart; their values are not read.
 */
#include "core/records/ThingIndexGroups.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace norvalle {
namespace {

using Groups = ThingIndexGroups<int>;

// Copies the slice into a vector, because std::span has no equality operator.
std::vector<const int*> pointersOf(const Groups& groups, Groups::Group group) {
    const std::span<const int* const> slice = groups[group];
    return {slice.begin(), slice.end()};
}

TEST(ThingIndexGroupsTest, FillKeepsEachGroupInWalkOrder) {
    const int records[5] = {};
    // Runs parallel to walk: the record at walk[i] goes to group groupOf[i], so group 2 gets
    // records 0, 2 and 3 in that order.
    const std::vector<Groups::Group> groupOf = {2, 0, 2, 2, 0};
    const std::vector<const int*> walk = {&records[0], &records[1], &records[2], &records[3],
                                          &records[4]};
    Groups groups;
    groups.fill(4, groupOf, walk);
    EXPECT_EQ(pointersOf(groups, 0), (std::vector<const int*>{&records[1], &records[4]}));
    EXPECT_TRUE(groups[1].empty());
    EXPECT_EQ(pointersOf(groups, 2),
              (std::vector<const int*>{&records[0], &records[2], &records[3]}));
    EXPECT_TRUE(groups[3].empty());
    // A group never added reads as empty.
    EXPECT_TRUE(groups[9].empty());
}

// Many inserts and erases across a few groups, each growing past its slice many times
// over so that slices move and the array is packed again, checked after every step
// against one plain list per group.
TEST(ThingIndexGroupsTest, EditsReadAsPlainListsThroughMovesAndPacking) {
    std::vector<int> records(64);
    std::vector<Groups::Group> groupOf;
    std::vector<const int*> walk;
    std::vector<std::vector<const int*>> expected(3);
    for (int index = 0; index < 6; ++index) {
        const auto group = static_cast<Groups::Group>(index % 3);
        groupOf.push_back(group);
        walk.push_back(&records[static_cast<std::size_t>(index)]);
        expected[group].push_back(walk.back());
    }
    Groups groups;
    groups.fill(3, groupOf, walk);
    // Group numbers run on from the filled ones, so this is group 3, matching the list appended to
    // expected.
    groups.addGroup();
    expected.emplace_back();

    // The fixed seed and plain remainders, in place of a standard distribution, give the same run
    // of edits with each standard library.
    std::mt19937 random(20);
    for (int step = 0; step < 2000; ++step) {
        const auto group = static_cast<Groups::Group>(random() % expected.size());
        std::vector<const int*>& list = expected[group];
        if (!list.empty() && random() % 3 == 0) {
            const auto at = list.begin() + static_cast<std::ptrdiff_t>(random() % list.size());
            // The group gives up the first of equal pointers.
            const int* pointer = *at;
            groups.erase(group, pointer);
            list.erase(std::find(list.begin(), list.end(), pointer));
        } else {
            const std::size_t position = random() % (list.size() + 1);
            const int* pointer = &records[random() % records.size()];
            groups.insert(group, position, pointer);
            list.insert(list.begin() + static_cast<std::ptrdiff_t>(position), pointer);
        }
        // All groups are compared, not just the edited one, because moving one slice must leave
        // the others as they were.
        for (Groups::Group each = 0; each < expected.size(); ++each)
            ASSERT_EQ(pointersOf(groups, each), expected[each]) << "step " << step;
    }
}

TEST(ThingIndexGroupsTest, ErasingAPointerTheGroupDoesNotHoldChangesNothing) {
    const int records[2] = {};
    Groups groups;
    groups.fill(2, std::vector<Groups::Group>{0, 1},
                std::vector<const int*>{&records[0], &records[1]});
    // Group 1 holds this pointer and group 0 does not, so an erase reaching beyond its own slice
    // would show in the second check.
    groups.erase(0, &records[1]);
    EXPECT_EQ(pointersOf(groups, 0), (std::vector<const int*>{&records[0]}));
    EXPECT_EQ(pointersOf(groups, 1), (std::vector<const int*>{&records[1]}));
}

} // namespace
} // namespace norvalle
