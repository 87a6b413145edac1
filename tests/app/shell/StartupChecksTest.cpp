/*
 * Runs StartupChecks::load on an intact copy of the shipped resources and on copies with one file
 * removed, rewritten or replaced by something that is no regular file. Each case makes its own
 * copy, damages it, starts capturing diagnostics and then loads, so the captured lines belong to
 * that load. An intact copy must give a result and no line; a damaged one must give no result and
 * exactly one line, which names the file.
 */
#include "app/shell/program/StartupChecks.hpp"

#include "tests/support/CapturedDiagnostics.hpp"
#include "tests/support/HostileFile.hpp"
#include "tests/support/TempFolder.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace norvalle {
namespace {

const std::filesystem::path shipped = NORVALLE_RESOURCE_DIR;

// A copy of the shipped JSON resources and content that a test may damage.
class CopiedResources {
public:
    // Takes the JSON files of the top folder and the whole content tree. Other top-level files are
    // left out, so load has to pass without them.
    CopiedResources() {
        for (const auto& entry : std::filesystem::directory_iterator(shipped))
            if (entry.path().extension() == ".json")
                std::filesystem::copy_file(entry.path(),
                                           folder_ / entry.path().filename().string());
        std::filesystem::copy(shipped / "content", folder_ / "content",
                              std::filesystem::copy_options::recursive);
    }
    std::filesystem::path operator/(const std::string& name) const { return folder_ / name; }
    const std::filesystem::path& path() const { return folder_.path(); }

private:
    TempFolder folder_;
};

TEST(StartupChecks, TheShippedResourcesPass) {
    CapturedDiagnostics diagnostics;
    const CopiedResources resources;
    const auto checks = StartupChecks::load(resources.path(), "en");
    ASSERT_TRUE(checks) << diagnostics.text();
    EXPECT_TRUE(checks->content.load("fr").waitTimes);
    EXPECT_TRUE(diagnostics.lines().empty());
}

TEST(StartupChecks, ABrokenContentFileStopsTheStartWithALineNamingIt) {
    // The rewritten files fail in two ways: cut-off JSON that cannot be parsed, and well-formed
    // JSON of the wrong shape. A broken French file must stop the start even though the start is
    // in English.
    const struct {
        const char* file;
        std::optional<std::string> content; // none: removed
    } cases[] = {
        {"content/countries.json", std::nullopt},
        {"content/world/catalog.json", std::nullopt},
        {"content/world/news.json", std::nullopt},
        {"content/fr/wait-times.json", "{\"country\":"},
        {"content/fr/wait-times.json", R"({"zones":"none"})"},
        {"slots.json", std::nullopt},
        {"form.json", std::nullopt},
        {"form.json", R"({"rhythm": []})"},
    };
    for (const auto& broken : cases) {
        const CopiedResources resources;
        if (broken.content)
            writeFile(resources / broken.file, *broken.content);
        else
            std::filesystem::remove(resources / broken.file);
        CapturedDiagnostics diagnostics;
        EXPECT_FALSE(StartupChecks::load(resources.path(), "en")) << broken.file;
        // A mismatch ends the whole test here, since reading the first line of an empty list would
        // be undefined.
        ASSERT_EQ(diagnostics.lines().size(), 1u) << diagnostics.text();
        EXPECT_THAT(diagnostics.lines()[0], ::testing::HasSubstr(broken.file));
    }
}

TEST(StartupChecks, AFormRuleThatCannotServeStopsTheStartNamingFileAndKey) {
    const CopiedResources resources;
    std::string rules = readFile(resources / "form.json");
    const std::string lastOn = R"("lastOn": "-P6M")";
    ASSERT_NE(rules.find(lastOn), std::string::npos);
    // This is still well-formed JSON with a well-formed duration, but one day ahead in place of
    // six months back, so the refusal has to come from the rule's meaning.
    rules.replace(rules.find(lastOn), lastOn.size(), R"("lastOn": "P1D")");
    writeFile(resources / "form.json", rules);
    CapturedDiagnostics diagnostics;
    EXPECT_FALSE(StartupChecks::load(resources.path(), "en"));
    ASSERT_EQ(diagnostics.lines().size(), 1u) << diagnostics.text();
    EXPECT_THAT(diagnostics.lines()[0], ::testing::HasSubstr("form.json"));
    EXPECT_THAT(diagnostics.lines()[0], ::testing::HasSubstr("dates.lastOn"));
}

TEST(StartupChecks, AResourceThatIsNoRegularFileStopsTheStartAtOnce) {
    // Opening a fifo that has no writer blocks, and /dev/zero never ends, so a plain read would
    // hang this test instead of failing it.
    const struct {
        const char* file;
        HostileFile kind;
    } cases[] = {
        {"blocks.json", HostileFile::fifo},
        {"sync.json", HostileFile::linkToDevZero},
        {"slots.json", HostileFile::fifo},
        {"content/countries.json", HostileFile::linkToDevZero},
        {"content/fr/wait-times.json", HostileFile::fifo},
        {"content/fr/wait-times.json", HostileFile::folder},
    };
    for (const auto& hostile : cases) {
        const CopiedResources resources;
        placeHostileFile(hostile.kind, resources / hostile.file);
        CapturedDiagnostics diagnostics;
        EXPECT_FALSE(StartupChecks::load(resources.path(), "en")) << hostile.file;
        ASSERT_EQ(diagnostics.lines().size(), 1u) << diagnostics.text();
        EXPECT_THAT(diagnostics.lines()[0], ::testing::HasSubstr(hostile.file));
    }
}

} // namespace
} // namespace norvalle
