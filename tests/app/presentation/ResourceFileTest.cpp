/*
 * Checks the reading of resource files: a regular file gives its content, a missing one gives no
 * value, and a hostile one throws BrokenResource with the file's name. The symbol list is then
 * loaded from the same hostile kinds, to show that its reader turns the failure into one
 * diagnostic instead of letting the exception out.
 */
#include "app/presentation/ResourceFile.hpp"

#include "app/presentation/BrokenResource.hpp"
#include "app/presentation/gui/Symbols.hpp"
#include "tests/support/CapturedDiagnostics.hpp"
#include "tests/support/HostileFile.hpp"
#include "tests/support/TempFolder.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace norvalle {
namespace {

TEST(ResourceFile, ReadsARegularFileAndNothingForAMissingOne) {
    TempFolder folder;
    writeFile(folder / "a.json", "{}");
    EXPECT_EQ(ResourceFile::read(folder / "a.json", "a.json"), "{}");
    EXPECT_EQ(ResourceFile::read(folder / "b.json", "b.json"), std::nullopt);
}

TEST(ResourceFile, RefusesWhatIsNoRegularFileWithoutWaitingOrFillingMemory) {
    for (HostileFile kind : everyHostileFile) {
        // Each kind gets a new folder, so the path is free when the next one is placed.
        TempFolder folder;
        placeHostileFile(kind, folder / "blocks.json");
        try {
            ResourceFile::read(folder / "blocks.json", "blocks.json");
            // Reached only when read() returns without throwing; the failure is recorded and the
            // remaining kinds still run.
            ADD_FAILURE() << "kind " << static_cast<int>(kind) << " read";
        } catch (const BrokenResource& broken) {
            EXPECT_EQ(broken.file, "blocks.json");
        }
    }
}

TEST(ResourceFile, SymbolsWithAHostileListReportItAndDrawNone) {
    for (HostileFile kind : everyHostileFile) {
        TempFolder folder;
        placeHostileFile(kind, folder / "symbols/symbols.json");
        CapturedDiagnostics diagnostics;
        const Symbols symbols(folder.path());
        EXPECT_FALSE(symbols.knows("bell"));
        ASSERT_EQ(diagnostics.lines().size(), 1u);
        EXPECT_THAT(diagnostics.lines()[0], ::testing::HasSubstr("symbols.json"));
    }
}

} // namespace
} // namespace norvalle
