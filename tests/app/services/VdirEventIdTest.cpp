/*
 * Checks that an id written out by text() and read back by parse() keeps its path and uid, with a
 * '#' in either part, a '.ics' ending on the uid, and an empty uid kept apart from none.
 */
#include "app/services/VdirEventId.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

TEST(VdirEventId, ReadsBackWhatItWrites) {
    const VdirEventId cases[] = {
        {"/cal/Work/a.ics", std::nullopt},
        {"/cal/Work/a.ics", "plain@example.org"},
        {"/cal/Work/a.ics", "holds#hash/slash and spaces"},
        {"/cal/Work/a.ics", "ends-like-a-file.ics"},
        {"/cal/Wo#rk/a#b.ics", std::nullopt},
        {"/cal/Wo#rk/a#b.ics", "x#y"},
        {"/cal/Work/a.ics", ""},
    };
    for (auto& id : cases) {
        auto read = VdirEventId::parse(id.text());
        EXPECT_EQ(read.path, id.path) << id.text();
        EXPECT_EQ(read.uid, id.uid) << id.text();
    }
}

} // namespace
} // namespace norvalle
