#include "app/storage/UnconfirmedSaves.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

using Keys = UnconfirmedSaves::Keys;

// The saves the book has not said it holds give their keys and device entries, the later
// entry of a key laid over the earlier; a save of every line makes every line unknown
// until the book holds it.
TEST(UnconfirmedSavesTest, SavesNotHeldGiveTheirLinesAndEntriesUntilTheBookHoldsThem) {
    UnconfirmedSaves saves;
    EXPECT_EQ(saves.keys(), Keys{});
    saves.noteHanded(1, Keys{"trackers/t1"}, {{"calendar.write/t1", "{\"a\":1}"}});
    saves.noteHanded(2, Keys{"contacts/c1"}, {{"calendar.write/t1", std::nullopt}});
    EXPECT_EQ(saves.keys(), (Keys{"contacts/c1", "trackers/t1"}));
    EXPECT_EQ(saves.device(), (DeviceEntryChanges{{"calendar.write/t1", std::nullopt}}));

    saves.noteHanded(3, std::nullopt, {});
    EXPECT_FALSE(saves.keys()) << "a whole state was handed";
    saves.noteHeldThrough(2);
    EXPECT_FALSE(saves.keys());
    EXPECT_TRUE(saves.device().empty());
    saves.noteHeldThrough(3);
    EXPECT_TRUE(saves.empty());
    EXPECT_EQ(saves.keys(), Keys{});
}

} // namespace
} // namespace norvalle
