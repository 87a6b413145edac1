/*
 * Checks how settings are read as typed values and how the file that holds them is treated when it
 * is missing, damaged, linked elsewhere or not writable. One set of tests runs against both the
 * in-memory store and the file store, so the two must convert types alike. The tests of the file
 * mostly plant something at its path, start capturing diagnostics, make the defaults, change a
 * value, and then look at the value, the messages and the disk. The capture has to come before the
 * defaults, because their constructor reads the file and reports on it. A second JSONFileDefaults
 * on the same path shows what was really written. The last tests cover launch arguments, which are
 * laid over the stored values, and how they are parsed.
 */
#include "app/storage/JSONFileDefaults.hpp"
#include "app/storage/LaunchArgumentDefaults.hpp"
#include "tests/support/CapturedDiagnostics.hpp"
#include "tests/support/FileSizeLimit.hpp"
#include "tests/support/HostileFile.hpp"
#include "tests/support/MemoryDefaults.hpp"
#include "tests/support/TempFolder.hpp"
#include "tests/support/WithoutPermissionOverride.hpp"

#include <ctime>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <memory>
#include <sys/stat.h>

namespace norvalle {
namespace {

// The typed reads and writes asked of the in-memory fake and of the real file.
class UserDefaultsBehaviour : public ::testing::TestWithParam<bool> {
protected:
    // The parameter is true for the file and false for memory. The Norvalle folder is not made
    // here, so the file store has to make it with its first write.
    void SetUp() override {
        if (GetParam())
            defaults = std::make_unique<JSONFileDefaults>(folder / "Norvalle/defaults.json");
        else
            defaults = std::make_unique<MemoryDefaults>();
    }

    // Declared before the defaults, so it is destroyed after them and the file store does not
    // outlive its folder.
    TempFolder folder;
    std::unique_ptr<UserDefaults> defaults;
};

// A stored integer also reads as a number, 3 as 3.0. False and the empty list must come back as
// values: the getters return optionals, and an absent value would not equal either of them.
TEST_P(UserDefaultsBehaviour, EachTypeReadsBackAsWritten) {
    defaults->setString("agenda.main", "norvalle");
    defaults->setNumber("clockOffset", 90.5);
    defaults->setInteger("backup.offerDeclines", 3);
    defaults->setBoolean("notifications.enabled", false);
    defaults->setTextList("agenda.hiddenCalendars", {"work", "h\xC3\xB6me"});
    defaults->setTextList("agenda.hiddenSources", {});

    EXPECT_EQ(defaults->string("agenda.main"), "norvalle");
    EXPECT_EQ(defaults->number("clockOffset"), 90.5);
    EXPECT_EQ(defaults->integer("backup.offerDeclines"), 3);
    EXPECT_EQ(defaults->number("backup.offerDeclines"), 3.0);
    EXPECT_EQ(defaults->boolean("notifications.enabled"), false);
    EXPECT_EQ(defaults->textList("agenda.hiddenCalendars"),
              (std::vector<std::string>{"work", "h\xC3\xB6me"}));
    EXPECT_EQ(defaults->textList("agenda.hiddenSources"), std::vector<std::string>{});
}

// A mismatch gives no value instead of a rounded or partial one: 1.25 is not cut to the integer 1,
// and the list with a 2 in it is refused whole instead of being read as its one text.
TEST_P(UserDefaultsBehaviour, AnotherTypeOrNoValueReadsAsNothing) {
    defaults->setNumber("clockOffset", 1.25);
    defaults->setString("agenda.main", "calendar-7");
    defaults->setValue("mixed", JSONValue(JSONValue::Array{"a", 2}));

    EXPECT_EQ(defaults->integer("clockOffset"), std::nullopt);
    EXPECT_EQ(defaults->string("clockOffset"), std::nullopt);
    EXPECT_EQ(defaults->boolean("agenda.main"), std::nullopt);
    EXPECT_EQ(defaults->number("agenda.main"), std::nullopt);
    EXPECT_EQ(defaults->textList("mixed"), std::nullopt);
    EXPECT_EQ(defaults->textMap("mixed"), std::nullopt);
    EXPECT_EQ(defaults->string("missing"), std::nullopt);
}

// Settings given as launch arguments are texts, so the typed getters have to read them. The whole
// text must spell the value: "2024-02-29" is not the number 2024. "1" and "0" read as number,
// integer and boolean alike, while "12" is no boolean.
TEST_P(UserDefaultsBehaviour, TextsReadAsTheValuesTheySpell) {
    // The three optionals are what each typed getter should give for the text, with nullopt where
    // it spells no such value.
    struct Case {
        std::string text;
        std::optional<double> number;
        std::optional<std::int64_t> integer;
        std::optional<bool> boolean;
    };
    for (const Case& c : std::vector<Case>{
             {"90.5", 90.5, std::nullopt, std::nullopt},
             {"12", 12, 12, std::nullopt},
             {"1", 1, 1, true},
             {"0", 0, 0, false},
             {"true", std::nullopt, std::nullopt, true},
             {"NO", std::nullopt, std::nullopt, false},
             {"2024-02-29", std::nullopt, std::nullopt, std::nullopt},
             {"", std::nullopt, std::nullopt, std::nullopt},
         }) {
        defaults->setString("key", c.text);
        EXPECT_EQ(defaults->number("key"), c.number) << c.text;
        EXPECT_EQ(defaults->integer("key"), c.integer) << c.text;
        EXPECT_EQ(defaults->boolean("key"), c.boolean) << c.text;
        // Reading a text as another type does not convert what is stored.
        EXPECT_EQ(defaults->string("key"), c.text);
    }
    // A list can be spelled too, as the JSON text of an array.
    defaults->setString("key", R"(["a","b"])");
    EXPECT_EQ(defaults->textList("key"), (std::vector<std::string>{"a", "b"}));
}

TEST_P(UserDefaultsBehaviour, TextMapsReadOnlyWhenEveryMemberIsAText) {
    // Set as raw JSON, so that a map with a number among its members can be stored at all. That
    // one member makes the whole map unreadable; it is not merely left out.
    defaults->setValue("old", JSONValue::parse(R"({"occ-1":"event-1","occ-2":"event-2"})"));
    defaults->setValue("spoiled", JSONValue::parse(R"({"occ-1":"event-1","occ-2":7})"));
    EXPECT_EQ(defaults->textMap("old"),
              (std::map<std::string, std::string>{{"occ-1", "event-1"}, {"occ-2", "event-2"}}));
    EXPECT_EQ(defaults->textMap("spoiled"), std::nullopt);
}

TEST_P(UserDefaultsBehaviour, RemovingAndNonFiniteNumbersLeaveNoValue) {
    // A value is there first, so the test shows that NaN clears the key and is not just ignored.
    // JSON has no way to write NaN.
    defaults->setNumber("clockOffset", 4);
    defaults->setNumber("clockOffset", std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(defaults->value("clockOffset"), std::nullopt);
    defaults->setBoolean("flag", true);
    defaults->remove("flag");
    // Removing a key that was never set must do no harm.
    defaults->remove("never-there");
    EXPECT_EQ(defaults->value("flag"), std::nullopt);
}

// The generator gives the two runs readable names, so a failure ends in /File or /Memory instead
// of an index.
INSTANTIATE_TEST_SUITE_P(UserDefaults, UserDefaultsBehaviour, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "File" : "Memory"; });

// The path is built from the folder, so the folder must be declared first. The two folders above
// the file are not made here, and tests that place a link at the path make them first.
class JSONFileDefaultsTest : public ::testing::Test {
protected:
    TempFolder folder;
    std::filesystem::path file = folder / "config/Norvalle/defaults.json";
};

// The block ends the first object before the file is opened again, so the values can come only
// from disk. The mode is masked with 0777 to leave out the file type bits, and 0600 lets nobody
// but the owner read or write.
TEST_F(JSONFileDefaultsTest, ValuesSurviveAReopenInAUserOnlyFile) {
    {
        JSONFileDefaults defaults(file);
        defaults.setTextList("agenda.announcedDone", {"t1.2024-03-01"});
        defaults.setBoolean("maskAgenda", true);
    }
    JSONFileDefaults reopened(file);
    EXPECT_EQ(reopened.textList("agenda.announcedDone"), std::vector<std::string>{"t1.2024-03-01"});
    EXPECT_EQ(reopened.boolean("maskAgenda"), true);

    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600);
    // Nothing but the file itself is left in its folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(file.parent_path()),
                            std::filesystem::directory_iterator()),
              1);
}

// Starts from a file that group and others may read (0644). Keeping the old mode on a rewrite
// would leave the settings open to them.
TEST_F(JSONFileDefaultsTest, ARewriteMakesAnExistingFileUserOnly) {
    writeFile(file, R"({"agenda.main":"norvalle"})");
    std::filesystem::permissions(file, std::filesystem::perms(0644));
    JSONFileDefaults defaults(file);
    defaults.setString("agenda.main", "cal-2");
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600);
    EXPECT_EQ(JSONFileDefaults(file).string("agenda.main"), "cal-2");
}

// The contents fail in different ways: JSON cut short, valid JSON that is an array and no object,
// bytes that are not UTF-8, and nothing at all. The file is planted again in each round, over the
// good one that the round before wrote.
TEST_F(JSONFileDefaultsTest, BadFileContentsAreReportedAndKeptUntilTheNextWrite) {
    for (std::string bad : {"{\"agenda.main\": ", "[1, 2]", "\xFF\xFE", ""}) {
        writeFile(file, bad);
        CapturedDiagnostics diagnostics;
        JSONFileDefaults defaults(file);

        // Asserted, not just expected, because the next check indexes the first line.
        ASSERT_EQ(diagnostics.lines().size(), 1u) << bad;
        EXPECT_TRUE(
            diagnostics.lines()[0].starts_with("UserDefaults: " + file.string() + " does not read"))
            << diagnostics.text();
        EXPECT_EQ(defaults.string("agenda.main"), std::nullopt);
        // Making the defaults must not rewrite the file; the write further down is what replaces
        // it.
        EXPECT_EQ(readFile(file), bad);

        defaults.setInteger("backup.offerDeclines", 1);
        EXPECT_EQ(JSONFileDefaults(file).integer("backup.offerDeclines"), 1);
    }
}

// The files kept aside beside `file`.
std::vector<std::filesystem::path> keptAside(const std::filesystem::path& file) {
    // The folder must exist, or the iterator throws. The order of a folder's entries is not fixed,
    // so callers first assert that there is one and then use kept[0]. Hidden files are not
    // counted, as their names begin with a dot.
    std::vector<std::filesystem::path> kept;
    for (const auto& entry : std::filesystem::directory_iterator(file.parent_path()))
        if (entry.path().filename().string().starts_with("defaults.unreadable-"))
            kept.push_back(entry.path());
    return kept;
}

TEST_F(JSONFileDefaultsTest, ADamagedFileIsKeptAsideAndWhatItStillHoldsIsUsed) {
    using namespace std::string_literals;
    // When main holds nothing, the case also expects readFailed to be true; when it holds a text,
    // the file counts as read in spite of its damage.
    struct Case {
        std::string name;
        std::string bytes;
        std::optional<std::string> main; // what is read back, when anything is
    };
    // A comma too many before a closing bracket and a byte order mark can be got over; a cut text
    // and a NUL cannot. The fourth case has ",}" and ",]" inside a text, which must stay: only its
    // last comma is dropped, and the value reads back as a,}b,]. The NUL case needs the s suffix,
    // since a plain literal would end at the NUL when made a string.
    for (const Case& c : std::vector<Case>{
             {"trailing comma", R"({"deviceId":"mac-0000abcd","agenda.main":"cal-1",})", "cal-1"},
             {"comma before ]", "{\"list\":[\"a\",\n],\"agenda.main\":\"cal-1\" , \n}", "cal-1"},
             {"byte order mark", "\xEF\xBB\xBF{\"agenda.main\":\"cal-1\"}", "cal-1"},
             {"commas in a text", R"({"agenda.main":"a,}b,]",})", "a,}b,]"},
             {"cut", R"({"deviceId":"mac-0000abcd","agenda.main":"ca)", std::nullopt},
             {"NUL", "{\"deviceId\":\"mac-0000abcd\",\0\"agenda.main\":\"cal-1\"}"s, std::nullopt},
         }) {
        TempFolder temp;
        auto damaged = temp / "defaults.json";
        writeFile(damaged, c.bytes);
        CapturedDiagnostics diagnostics;
        JSONFileDefaults defaults(damaged);

        EXPECT_EQ(defaults.string("agenda.main"), c.main) << c.name;
        EXPECT_EQ(defaults.readFailed(), !c.main) << c.name;
        // Even where the contents could be mended, the file keeps its damaged bytes, and so does
        // the copy. Mended text reaches the disk with a later write at the earliest.
        EXPECT_EQ(readFile(damaged), c.bytes) << c.name;
        auto kept = keptAside(damaged);
        ASSERT_EQ(kept.size(), 1u) << c.name;
        EXPECT_EQ(readFile(kept[0]), c.bytes) << c.name;
        // The copy holds the same settings, so it gets the same user-only mode.
        EXPECT_EQ(std::filesystem::status(kept[0]).permissions(), std::filesystem::perms(0600));
        ASSERT_EQ(diagnostics.lines().size(), 1u) << diagnostics.text();
        EXPECT_NE(diagnostics.lines()[0].find("it is kept as " + kept[0].string()),
                  std::string::npos)
            << diagnostics.text();

        // A file that stays as it was is kept once.
        JSONFileDefaults again(damaged);
        // Without this, a damaged file that is never written to would gain another copy at each
        // start.
        EXPECT_EQ(keptAside(damaged).size(), 1u) << c.name;
    }
}

// What stands at the path of the defaults for a case, and what reading it must keep.
struct Planted {
    // What must survive: the path itself, or a link's target.
    std::filesystem::path original;
    // Taken before the defaults see the path. Inode, size, mode and times are compared with it
    // later to tell a move from a copy and an untouched file from a rewritten one.
    struct stat before {};
    // Its bytes, for a small regular file.
    std::string bytes;
};

// Takes the status through links. If stat fails, the status stays zero, which is no regular file,
// so no bytes are read.
Planted plantedAt(const std::filesystem::path& original) {
    Planted planted{original, {}, {}};
    ::stat(original.c_str(), &planted.before);
    // The type check keeps the test from opening a FIFO, which would block with no writer at the
    // other end, and the size check keeps it from loading the 2 GB case.
    if (S_ISREG(planted.before.st_mode) && planted.before.st_size < 4096)
        planted.bytes = readFile(original);
    return planted;
}

// For a path temp/config/Norvalle/defaults.json the target is temp/config/dotfiles/norvalle.json,
// in another folder, so it does not show among the files kept aside. The result describes the
// target and not the link, since the target is what must survive.
Planted plantLink(const std::filesystem::path& path, const std::string& targetText) {
    auto target = path.parent_path().parent_path() / "dotfiles" / "norvalle.json";
    writeFile(target, targetText);
    std::filesystem::create_directories(path.parent_path());
    std::filesystem::create_symlink(target, path);
    return plantedAt(target);
}

// A file the program does not read is never lost to the next write: it is moved or copied
// aside first, or, where it is not the program's to replace, left as it is with the
// changes held for the run.
TEST_F(JSONFileDefaultsTest, WhatDoesNotReadIsKeptAsideBeforeAWriteOrLeftForTheRun) {
    // Moved means the very same inode under a new name, copied means equal bytes in another file.
    // With leftInPlace the change does not reach the disk; with writtenThrough it reaches the
    // target and the link stays.
    enum class Kept { moved, copied, leftInPlace, writtenThrough };
    const std::string settings = R"({"deviceId":"mac-0000abcd","agenda.main":"cal-1"})";
    using Plant = std::function<Planted(const std::filesystem::path&)>;
    // The line is the start of what follows the path in the message, so a case can stop before a
    // part that varies, such as the parser's words or the time in a file name.
    struct Case {
        const char* name;
        Plant plant;
        Kept kept;
        bool readFailed;
        std::string line; // how the diagnostic line goes on after the path; none when empty
        bool likeAUser = false;
    };
    // 16777216 is 16 * 1024 * 1024. The number is part of the expected message, so a change of the
    // limit has to be made here too.
    const std::string tooLarge = " is not read: it is larger than 16777216 bytes; it is kept as ";
    const std::string notRegular = " is not a regular file; it is left as it is; ";
    const std::vector<Case> cases{
        {"a sparse file of 2 GB",
         [&](const std::filesystem::path& path) {
             writeFile(path, settings);
             // Growing the file this way leaves a hole that takes hardly any disk space. The cast
             // comes before the shift because 2 << 30 does not fit a 32-bit int.
             std::filesystem::resize_file(path, std::uintmax_t(2) << 30);
             return plantedAt(path);
         },
         Kept::moved, true, tooLarge},
        {"valid settings past the size limit",
         [&](const std::filesystem::path& path) {
             // 17 << 20 is 17825792 letters, past the limit of 16777216, so this file is refused
             // for its size although its JSON is good.
             writeFile(path, R"({"agenda.main":")" + std::string(17 << 20, 'a') + R"("})");
             return plantedAt(path);
         },
         Kept::moved, true, tooLarge},
        {"a file the user cannot read",
         [&](const std::filesystem::path& path) {
             writeFile(path, settings);
             // Renaming a file needs rights on its folder and not on the file, so even one that
             // cannot be opened can be moved aside.
             std::filesystem::permissions(path, std::filesystem::perms::none);
             return plantedAt(path);
         },
         Kept::moved, true, " is not read: it does not open (Permission denied); it is kept as ",
         true},
        {"text that is no JSON",
         [&](const std::filesystem::path& path) {
             writeFile(path, "agenda.main = cal-1");
             return plantedAt(path);
         },
         Kept::copied, true, " does not read ("},
        {"a folder",
         [&](const std::filesystem::path& path) {
             // Makes the path itself a folder, and one that is not empty.
             std::filesystem::create_directories(path / "inside");
             return plantedAt(path);
         },
         Kept::leftInPlace, true, notRegular},
        {"a FIFO",
         [&](const std::filesystem::path& path) {
             placeHostileFile(HostileFile::fifo, path);
             return plantedAt(path);
         },
         Kept::leftInPlace, true, notRegular},
        {"a link to a text of the user's",
         [&](const std::filesystem::path& path) { return plantLink(path, "my notes\n"); },
         Kept::leftInPlace, true, " is a link to a file that does not read as settings ("},
        {"a link to settings",
         [&](const std::filesystem::path& path) { return plantLink(path, settings); },
         Kept::writtenThrough, false, ""},
    };
    // The cases share one course: plant, make the defaults, check the report, change a value,
    // destroy the defaults, then compare the disk with what was planted.
    for (const auto& c : cases) {
        TempFolder temp;
        auto path = temp / "config/Norvalle/defaults.json";
        const auto planted = c.plant(path);
        CapturedDiagnostics diagnostics;
        // Declared outside the block, so that the defaults outlive the permission guard and can be
        // destroyed at a chosen point.
        std::optional<JSONFileDefaults> defaults;
        {
            // Root may open a file whatever its mode, so the unreadable case would read well in a
            // run as root. The guard covers the construction alone; the write and the checks come
            // after it has gone.
            std::optional<WithoutPermissionOverride> likeAUser;
            if (c.likeAUser)
                likeAUser.emplace();
            defaults.emplace(path);
        }
        EXPECT_EQ(defaults->readFailed(), c.readFailed) << c.name;
        if (c.line.empty()) {
            EXPECT_TRUE(diagnostics.lines().empty()) << c.name << ": " << diagnostics.text();
        } else {
            ASSERT_EQ(diagnostics.lines().size(), 1u) << c.name << ": " << diagnostics.text();
            EXPECT_TRUE(
                diagnostics.lines()[0].starts_with("UserDefaults: " + path.string() + c.line))
                << c.name << ": " << diagnostics.text();
        }
        // This is the write that could lose the planted file.
        defaults->setString("agenda.main", "cal-9");
        // Destroyed before the disk is looked at, so nothing the object still does can come after
        // the checks.
        defaults.reset();

        auto kept = keptAside(path);
        const bool isKept = c.kept == Kept::moved || c.kept == Kept::copied;
        ASSERT_EQ(kept.size(), isKept ? 1u : 0u) << c.name;
        if (isKept) {
            // The message must name the real file, or the user could not find the old settings.
            // The first line is still the one from the construction, as later lines are added
            // behind it.
            EXPECT_NE(diagnostics.lines()[0].find("it is kept as " + kept[0].string()),
                      std::string::npos)
                << c.name;
            // With the old file out of the way or copied, the path takes the new value and reads
            // normally again.
            EXPECT_EQ(JSONFileDefaults(path).string("agenda.main"), "cal-9") << c.name;
        }
        struct stat now {};
        switch (c.kept) {
        case Kept::moved:
            // The very file, whatever its size or mode.
            ASSERT_EQ(::stat(kept[0].c_str(), &now), 0) << c.name;
            // An equal inode shows a rename. A copy would have to read the file, which the
            // unreadable case forbids and the 2 GB case makes costly.
            EXPECT_EQ(now.st_ino, planted.before.st_ino) << c.name;
            EXPECT_EQ(now.st_size, planted.before.st_size) << c.name;
            EXPECT_EQ(now.st_mode, planted.before.st_mode) << c.name;
            break;
        case Kept::copied:
            EXPECT_EQ(readFile(kept[0]), planted.bytes) << c.name;
            break;
        case Kept::leftInPlace:
            // Neither the path nor what a link points to is touched, and the change is
            // held for the run only.
            ASSERT_EQ(::stat(planted.original.c_str(), &now), 0) << c.name;
            EXPECT_EQ(now.st_ino, planted.before.st_ino) << c.name;
            // Adding or removing an entry changes a folder's modification time, so this also
            // catches a stray file made inside the planted folder. The nanoseconds matter because
            // the whole test may run within one second.
            EXPECT_EQ(now.st_mtim.tv_sec, planted.before.st_mtim.tv_sec) << c.name;
            EXPECT_EQ(now.st_mtim.tv_nsec, planted.before.st_mtim.tv_nsec) << c.name;
            // Bytes are read only from a regular file. For the folder and the FIFO both sides are
            // empty texts.
            EXPECT_EQ(S_ISREG(now.st_mode) ? readFile(planted.original) : "", planted.bytes)
                << c.name;
            break;
        case Kept::writtenThrough:
            // Replacing the path by a rename would turn the link into a plain file and leave the
            // user's target with the old settings.
            EXPECT_TRUE(std::filesystem::is_symlink(path)) << c.name;
            EXPECT_EQ(JSONFileDefaults(planted.original).string("agenda.main"), "cal-9") << c.name;
            // The value that was not changed must still be there, so the target is read first and
            // not overwritten with the new key alone.
            EXPECT_EQ(JSONFileDefaults(planted.original).string("deviceId"), "mac-0000abcd")
                << c.name;
            break;
        }
    }
}

// White space runs long enough to overflow a recursive matcher's stack, in a file that
// reads no further, so the device id is looked for in its text.
TEST_F(JSONFileDefaultsTest, LongWhiteSpaceInADamagedFileCostsNoMoreThanTheFile) {
    // 204800 characters in one run, well under the size limit, so the file is read in full and the
    // search has to cross the whole run.
    constexpr std::size_t runLength = 200 * 1024;
    const std::string spaces(runLength, ' '), lineBreaks(runLength, '\n');
    struct Case {
        std::string name;
        std::string bytes;
        std::optional<std::string> deviceId;
    };
    // White space may stand on either side of the colon. The last two cases give no id: one has
    // nothing after the spaces, and the other has an id of 201 letters, which is refused and not
    // cut.
    for (const Case& c : std::vector<Case>{
             {"spaces before the id", "{\"deviceId\":" + spaces + "\"mac-0000abcd\",",
              "mac-0000abcd"},
             {"line breaks before the id", "{\"deviceId\":" + lineBreaks + "\"mac-0000abcd\"",
              "mac-0000abcd"},
             {"spaces before the colon", "{\"deviceId\"" + spaces + ":\"mac-0000abcd\" ,,",
              "mac-0000abcd"},
             {"spaces and no id", "{\"deviceId\":" + spaces, std::nullopt},
             {"an id too long", "{\"deviceId\":\"" + std::string(201, 'a') + "\"" + spaces,
              std::nullopt},
         }) {
        TempFolder temp;
        auto damaged = temp / "defaults.json";
        writeFile(damaged, c.bytes);
        CapturedDiagnostics diagnostics;
        JSONFileDefaults defaults(damaged);

        // Finding the id does not make the file count as read: readFailed stays true even in the
        // cases where deviceId has a value, unlike with a file whose commas could be mended.
        EXPECT_TRUE(defaults.readFailed()) << c.name;
        EXPECT_EQ(defaults.string("deviceId"), c.deviceId) << c.name;
        auto kept = keptAside(damaged);
        ASSERT_EQ(kept.size(), 1u) << c.name;
        EXPECT_EQ(readFile(kept[0]), c.bytes) << c.name;
        ASSERT_EQ(diagnostics.lines().size(), 1u) << c.name;
        EXPECT_NE(diagnostics.lines()[0].find("it is kept as " + kept[0].string()),
                  std::string::npos)
            << c.name;
        JSONFileDefaults again(damaged);
        EXPECT_EQ(keptAside(damaged).size(), 1u) << c.name;
    }
}

// A link to nothing is left as it is: nothing is made where it points, now or later
// when a value changes, and the values of the run are held for the run.
TEST_F(JSONFileDefaultsTest, ALinkToNothingIsLeftAloneAndTheValuesHeldForTheRun) {
    // The target is never made. Opening a dangling link for writing with creation allowed would
    // make it, which is what the test guards against.
    auto target = folder / "elsewhere.json";
    std::filesystem::create_directories(file.parent_path());
    std::filesystem::create_symlink(target, file);
    CapturedDiagnostics diagnostics;
    JSONFileDefaults defaults(file);
    // A set, a removal and another set each get a chance to write, and still the message from the
    // construction is the only one.
    defaults.setString("deviceId", "mac-0000abcd");
    defaults.remove("deviceId");
    defaults.setString("agenda.main", "cal-1");

    // A dangling link counts as having no settings yet and not as settings that failed to read.
    EXPECT_FALSE(defaults.readFailed());
    EXPECT_EQ(defaults.string("agenda.main"), "cal-1");
    EXPECT_EQ(diagnostics.lines(),
              std::vector<std::string>{"UserDefaults: " + file.string() +
                                       " is a link to nothing; the built-in defaults are used "
                                       "and changes are kept for this run only"});
    EXPECT_TRUE(std::filesystem::is_symlink(file));
    EXPECT_FALSE(std::filesystem::exists(target));

    // A link that appears once the file has been read is not written through either.
    std::filesystem::remove(file);
    // Read while nothing stands at the path, so these defaults expect to be able to write. The
    // link put there afterwards must be noticed at the write itself.
    JSONFileDefaults beforeTheLink(file);
    std::filesystem::create_symlink(target, file);
    beforeTheLink.setString("agenda.main", "cal-2");
    EXPECT_EQ(beforeTheLink.string("agenda.main"), "cal-2");
    // The same capture still holds the message of the first object, so the last line is the one to
    // look at.
    EXPECT_EQ(diagnostics.lines().back(),
              "UserDefaults: " + file.string() + " is not written: it is a link to nothing");
    EXPECT_FALSE(std::filesystem::exists(target));
}

// Writes killed before their rename leave hidden files beside the file; they go as the
// defaults are made, once no write can still be making them, and nothing else goes.
TEST_F(JSONFileDefaultsTest, HiddenFilesThatInterruptedWritesLeftAreRemovedAtTheStart) {
    writeFile(file, R"({"agenda.main":"cal-1"})");
    const auto folderPath = file.parent_path();
    // To be removed, a name needs the dot, the name of the defaults or of a copy kept aside, and
    // an ending like those here of six characters. Another program's .notes.json file and an
    // editor's .swp file fail one of these and stay.
    struct Case {
        const char* name;
        bool removed;
    };
    const Case cases[] = {
        {".defaults.json.Xq3Zk9", true},
        {".defaults.unreadable-20240229T101500Z.json.a0B1c2", true},
        {".notes.json.Xq3Zk9", false},
        {".defaults.json.swp", false},
    };
    // Access and modification times are both set an hour back, which makes the files too old to
    // belong to a write still going on.
    const timespec hourAgo{::time(nullptr) - 3600, 0};
    const timespec times[2] = {hourAgo, hourAgo};
    for (const auto& c : cases) {
        writeFile(folderPath / c.name, "{");
        ASSERT_EQ(::utimensat(AT_FDCWD, (folderPath / c.name).c_str(), times, 0), 0);
    }
    // Named like a leftover but just made, so it could belong to another process that is writing
    // at this moment. Its age alone saves it.
    writeFile(folderPath / ".defaults.json.Fresh1", "{");
    CapturedDiagnostics diagnostics;
    JSONFileDefaults defaults(file);

    EXPECT_EQ(defaults.string("agenda.main"), "cal-1");
    for (const auto& c : cases)
        EXPECT_EQ(std::filesystem::exists(folderPath / c.name), !c.removed) << c.name;
    EXPECT_TRUE(std::filesystem::exists(folderPath / ".defaults.json.Fresh1"));
    // One line gives the count for the folder. The settings themselves read well and add no line
    // of their own.
    EXPECT_EQ(diagnostics.lines(),
              std::vector<std::string>{"UserDefaults: " + folderPath.string() +
                                       " held 2 hidden files that interrupted writes left; they "
                                       "are removed"});
}

// A first start must leave no trace: neither making the defaults nor removing a key that is not
// there creates the file. The first value set does, together with its folders.
TEST_F(JSONFileDefaultsTest, AMissingFileIsSilentAndWrittenOnTheFirstWrite) {
    CapturedDiagnostics diagnostics;
    JSONFileDefaults defaults(file);
    EXPECT_TRUE(diagnostics.lines().empty());
    EXPECT_FALSE(std::filesystem::exists(file));
    defaults.remove("nothing");
    EXPECT_FALSE(std::filesystem::exists(file));
    defaults.setBoolean("tips.chosenDay", true);
    EXPECT_TRUE(std::filesystem::exists(file));
}

TEST_F(JSONFileDefaultsTest, AFailedWriteIsReportedAndTheValueHeldForTheRun) {
    CapturedDiagnostics diagnostics;
    JSONFileDefaults defaults(file);
    // A folder made where the file should be once it was read: it cannot be replaced.
    std::filesystem::create_directories(file / "in-the-way");
    // What stands at the path is looked at again for the write, so a folder that came after the
    // read is noticed. The value is kept in memory although it cannot be stored.
    defaults.setString("agenda.main", "cal-3");

    EXPECT_EQ(defaults.string("agenda.main"), "cal-3");
    EXPECT_EQ(diagnostics.lines(),
              std::vector<std::string>{"UserDefaults: " + file.string() +
                                       " is not written: it is not a regular file"});
    EXPECT_TRUE(std::filesystem::is_directory(file / "in-the-way"));
}

// The file size limit makes the write itself fail half way, as a full disk does: the
// file keeps its bytes and the failure is said.
TEST_F(JSONFileDefaultsTest, AWriteTheDiskRefusesKeepsTheFileAsItWas) {
    // The old file is 18 bytes, within the limit of 64 set below, while the new value alone has
    // 200 letters, so the write must fail.
    const std::string before = R"({"deviceId":"d-1"})";
    writeFile(file, before);
    CapturedDiagnostics diagnostics;
    JSONFileDefaults defaults(file);
    {
        // The block lifts the limit again before the checks.
        FileSizeLimit limit(64);
        defaults.setString("agenda.main", std::string(200, 'c'));
    }
    EXPECT_EQ(defaults.string("agenda.main"), std::string(200, 'c'));
    EXPECT_EQ(diagnostics.lines(), std::vector<std::string>{"UserDefaults: cannot write " +
                                                            file.string() + " (File too large)"});
    // The old bytes survive because the new text is not written over them in place, and the count
    // below shows that the unfinished file is cleared away too.
    EXPECT_EQ(readFile(file), before);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(file.parent_path()),
                            std::filesystem::directory_iterator()),
              1);
}

// Opening a FIFO to read or write can wait for ever for the other end, so a reader that did not
// check the type first would hang here.
TEST_F(JSONFileDefaultsTest, AFileLinkedToAFifoOrADeviceIsNeverReplaced) {
    auto fifo = folder / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::filesystem::path& target : {fifo, std::filesystem::path("/dev/null")}) {
        // Removes the link of the round before and not its target, as remove does not follow
        // links. In the first round there is nothing to remove, which is no error.
        std::filesystem::remove(file);
        std::filesystem::create_directories(file.parent_path());
        std::filesystem::create_symlink(target, file);
        CapturedDiagnostics diagnostics;
        JSONFileDefaults defaults(file);
        defaults.setString("agenda.main", "cal-3");

        EXPECT_EQ(defaults.string("agenda.main"), "cal-3");
        EXPECT_EQ(diagnostics.lines(),
                  std::vector<std::string>{
                      "UserDefaults: " + file.string() +
                      " is a link to something that is not a regular file; it is left as it is; "
                      "the built-in defaults are used and changes are kept for this run only"});
        EXPECT_TRUE(std::filesystem::is_symlink(file)) << target;
        // Had the write gone through by replacing the target, it would be a regular file now.
        auto kind = std::filesystem::status(target).type();
        EXPECT_TRUE(kind == std::filesystem::file_type::fifo ||
                    kind == std::filesystem::file_type::character)
            << target;
    }
}

// The arguments are a layer above the file: a getter looks there first, while set and remove work
// on the stored values below. So a change made during the run is not visible until a start without
// that argument.
TEST_F(JSONFileDefaultsTest, LaunchArgumentsWinForTheRunAndAreNeverWritten) {
    writeFile(file, R"({"today":"2024-01-01","screen":"todo"})");
    {
        // The arguments are texts, and clockOffset is read as the number its text spells.
        JSONFileDefaults defaults(file, {{"today", "2024-02-29"}, {"clockOffset", "90.5"}});
        EXPECT_EQ(defaults.string("today"), "2024-02-29");
        EXPECT_EQ(defaults.number("clockOffset"), 90.5);
        EXPECT_EQ(defaults.string("screen"), "todo");

        // Goes to the file although the argument hides it: the next run reads 2024-05-05.
        defaults.setString("today", "2024-05-05");
        EXPECT_EQ(defaults.string("today"), "2024-02-29");
        defaults.remove("clockOffset");
        EXPECT_EQ(defaults.number("clockOffset"), 90.5);
    }
    JSONFileDefaults next(file);
    EXPECT_EQ(next.string("today"), "2024-05-05");
    // The argument's 90.5 must not have slipped into the file with the write of another key.
    EXPECT_EQ(next.value("clockOffset"), std::nullopt);
}

// The program's name is skipped, and a key is a single dash with a name. What follows a key is its
// value even with a dash in front, so -3 is a value. A key at the end without a value is dropped,
// words that fit no pair are passed over, and of a repeated key the last value counts.
TEST(LaunchArgumentDefaults, ReadsKeyValuePairs) {
    struct Case {
        std::vector<std::string> arguments;
        std::map<std::string, std::string> pairs;
    };
    for (const Case& c : std::vector<Case>{
             {{"norvalle"}, {}},
             {{"norvalle", "-today", "2024-02-29", "-screen", "todo"},
              {{"today", "2024-02-29"}, {"screen", "todo"}}},
             {{"norvalle", "-clockOffset", "-3"}, {{"clockOffset", "-3"}}},
             {{"norvalle", "-today"}, {}},
             {{"norvalle", "--verbose", "-", "x", "-screen", "news"}, {{"screen", "news"}}},
             {{"norvalle", "norvalle://signin?code=ABCD1234", "-screen", "a", "-screen", "b"},
              {{"screen", "b"}}},
         }) {
        EXPECT_EQ(launchArgumentDefaults(c.arguments), c.pairs) << c.arguments.size();
    }
}

} // namespace
} // namespace norvalle
