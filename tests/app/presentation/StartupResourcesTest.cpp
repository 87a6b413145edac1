/*
 * Checks the loading of domains.json, blocks.json and categories.json at the start. The cases load
 * either the shipped folder or a copy of it in which one file is replaced, often by a text from
 * the helpers below, and compare the result and the reported lines. Trouble in the domains or the
 * blocks gives no resources and one line that names the file, with the key where one is at fault.
 * Replaced categories leave their list empty and the start goes on.
 */
#include "app/presentation/StartupResources.hpp"

#include "tests/app/presentation/PinnedLocales.hpp"
#include "tests/support/TempFolder.hpp"

#include <filesystem>
#include <gtest/gtest.h>

namespace norvalle::testing {
namespace {

const std::filesystem::path shipped = NORVALLE_RESOURCE_DIR;

// A resource folder holding copies of the shipped files, one of them replaced.
class ResourceFolder {
public:
    // Every folder begins with copies of the shipped files, which load, so a refusal comes from
    // what the case then replaces or removes. copy_file() throws if a file cannot be copied, which
    // fails the test at once.
    ResourceFolder() {
        for (const char* name : {"domains.json", "blocks.json", "categories.json"}) {
            std::filesystem::copy_file(shipped / name, folder_ / name);
        }
    }
    void replace(const std::string& name, const std::string& content) {
        writeFile(folder_ / name, content);
    }
    const std::filesystem::path& path() const { return folder_.path(); }

private:
    TempFolder folder_;
};

// SPACING is a marker and not JSON: the text only parses after blocksWithSpacing() has put a value
// in its place. The top and bottom sides are above 0, so these blocks have bumps and need a
// spacing.
const char* const goodBlocks = R"({
  "planned": {"sides": {"top": 0.6, "right": 0, "bottom": 0.6, "left": 0},
              "bump": {"share": 0.12, "min": 3, "max": 6},
              "spacing": SPACING, "cornerRadius": 7, "line": 1.5,
              "lineOpacity": 0.85, "fillOpacity": 0.18},
  "done": {"fillOpacity": 0.12, "stripeOpacity": 0.22}})";

std::string blocksWithSpacing(const std::string& spacing) {
    std::string text = goodBlocks;
    // 7 is the length of the marker. The value goes in as raw JSON, so a case can also pass a
    // number the parser refuses.
    text.replace(text.find("SPACING"), 7, spacing);
    return text;
}

// `api` is raw JSON, so callers write the quotes themselves; that lets one case pass the number 42
// instead of a text. The default platform list is valid, which leaves the host as the only thing
// under test.
std::string domainsWithApi(const std::string& api,
                           const std::string& platforms = R"([{"id": "linux", "terms": null}])") {
    return R"({"hosts": {"www": "www.norvalle.app", "account": "account.norvalle.app", "api": )" +
           api + R"(}, "platforms": )" + platforms + "}";
}

TEST(StartupResources, ReadTheShippedFiles) {
    CapturedDiagnostics diagnostics;
    const auto resources = StartupResources::load(shipped);
    ASSERT_TRUE(resources.has_value());
    EXPECT_EQ(resources->domains.hosts.api, "api.norvalle.app");
    EXPECT_EQ(resources->domains.platforms.size(), 2u);
    EXPECT_EQ(resources->blocks.planned.cloud.spacing, 3.2);
    EXPECT_FALSE(resources->categories.empty());
    EXPECT_TRUE(diagnostics.lines.empty());
}

TEST(StartupResources, ReadHostsWithAPortAndPlatformsWithoutTerms) {
    ResourceFolder folder;
    folder.replace(
        "domains.json",
        domainsWithApi(R"("api.norvalle.app:8443")",
                       R"([{"id": "linux", "extra": 1}, {"id": "mac", "terms": null}])"));
    const auto resources = StartupResources::load(folder.path());
    ASSERT_TRUE(resources.has_value());
    EXPECT_EQ(resources->domains.hosts.api, "api.norvalle.app:8443");
    // Terms left out and terms written as null both give std::nullopt, and the unknown member
    // "extra" is ignored.
    EXPECT_EQ(resources->domains.platforms,
              (std::vector<Domains::Platform>{{"linux", std::nullopt}, {"mac", std::nullopt}}));
    // An empty platform list is accepted; leaving the member out is what stops the start, as the
    // next test shows.
    folder.replace("domains.json", domainsWithApi(R"("api.norvalle.app")", "[]"));
    EXPECT_TRUE(StartupResources::load(folder.path()).has_value());
}

TEST(StartupResources, StopTheStartWithOneLineNamingTheFileAndKey) {
    // One problem is reported for each load: with "planned" and "done" both empty, the line names
    // planned.sides alone. 1e999 is beyond the range of a double, so it fails in the parser and
    // the line says "not JSON" without a key.
    const struct {
        // Names the case in the failure messages, as the loop runs them all in one test.
        const char* why;
        const char* file;
        std::string content;
        const char* line; // the line, or how it starts
    } cases[] = {
        {"a host that gains a path", "domains.json", domainsWithApi(R"("api.norvalle.app/v1")"),
         "Resources: domains.json: hosts.api: \"api.norvalle.app/v1\" is not a bare host name"},
        {"a host with user info", "domains.json", domainsWithApi(R"("me@api.norvalle.app")"),
         "Resources: domains.json: hosts.api: \"me@api.norvalle.app\" is not a bare host name"},
        {"a host with a scheme", "domains.json", domainsWithApi(R"("https://api.norvalle.app")"),
         "Resources: domains.json: hosts.api: \"https://api.norvalle.app\" is not a bare host "
         "name"},
        {"a host with a query", "domains.json", domainsWithApi(R"("api.norvalle.app?x=1")"),
         "Resources: domains.json: hosts.api: \"api.norvalle.app?x=1\" is not a bare host name"},
        {"an empty host", "domains.json", domainsWithApi(R"("")"),
         "Resources: domains.json: hosts.api: \"\" is not a bare host name"},
        {"a host that is not a text", "domains.json", domainsWithApi("42"),
         "Resources: domains.json: hosts.api: not a text"},
        {"no platforms", "domains.json",
         R"({"hosts": {"www": "a.b", "account": "a.b", "api": "a.b"}})",
         "Resources: domains.json: platforms: missing"},
        {"a platform without id", "domains.json",
         domainsWithApi(R"("a.b")", R"([{"terms": null}])"),
         "Resources: domains.json: platforms[0].id: missing"},
        {"spacing zero with bumps", "blocks.json", blocksWithSpacing("0"),
         "Resources: blocks.json: planned.spacing: must be above 0 when a side has bumps"},
        {"negative spacing with bumps", "blocks.json", blocksWithSpacing("-1"),
         "Resources: blocks.json: planned.spacing: must be above 0 when a side has bumps"},
        {"an endless number", "blocks.json", blocksWithSpacing("1e999"),
         "Resources: blocks.json: not JSON: "},
        {"a missing opacity", "blocks.json", R"({"planned": {}, "done": {}})",
         "Resources: blocks.json: planned.sides: missing"},
        {"not JSON", "blocks.json", "{", "Resources: blocks.json: not JSON: "},
    };
    for (const auto& test : cases) {
        // A new folder for each case, so that no earlier replacement is still there.
        ResourceFolder folder;
        folder.replace(test.file, test.content);
        CapturedDiagnostics diagnostics;
        EXPECT_EQ(StartupResources::load(folder.path()), std::nullopt) << test.why;
        // A mismatch leaves the test here, because the check below reads lines[0].
        ASSERT_EQ(diagnostics.lines.size(), 1u) << test.why;
        // The line itself, or how it starts where the parser's message follows.
        EXPECT_EQ(diagnostics.lines[0].rfind(test.line, 0), 0u)
            << test.why << ": " << diagnostics.lines[0];
    }
}

TEST(StartupResources, AllowStraightSidesWithoutSpacingAndStopOnAMissingFile) {
    ResourceFolder folder;
    // The spacing of 0 that is refused when a side has bumps passes here, because all four sides
    // are 0.
    folder.replace("blocks.json",
                   R"({"planned": {"sides": {"top": 0, "right": 0, "bottom": 0, "left": 0},
                       "bump": {"share": 0.1, "min": 1, "max": 2}, "spacing": 0,
                       "cornerRadius": 7, "line": 1, "lineOpacity": 1, "fillOpacity": 1},
                       "done": {"fillOpacity": 1, "stripeOpacity": 1}})");
    EXPECT_TRUE(StartupResources::load(folder.path()).has_value());
    // The replaced blocks.json has just loaded, so the removed file is the only reason for the
    // refusal below.
    std::filesystem::remove(folder.path() / "domains.json");
    CapturedDiagnostics diagnostics;
    EXPECT_EQ(StartupResources::load(folder.path()), std::nullopt);
    // Comparing the whole list also shows that the missing file is reported once and nothing else
    // is.
    EXPECT_EQ(diagnostics.lines,
              std::vector<std::string>{"Resources: domains.json: missing or unreadable"});
}

TEST(StartupResources, NeverStopForBrokenCategories) {
    ResourceFolder folder;
    folder.replace("categories.json", "[]");
    const auto resources = StartupResources::load(folder.path());
    // The same check as for a good folder: whatever becomes of the categories, the domains and
    // blocks are still delivered.
    ASSERT_TRUE(resources.has_value());
    EXPECT_TRUE(resources->categories.empty());
}

} // namespace
} // namespace norvalle::testing
