/*
 * Checks how a store starts: which device identifier it takes, and whether its state comes from
 * the book database or from an older JSON file in the `devices` folder. The fixture gives each
 * test a fresh folder, in-memory defaults and a machine id file that match each other, and the
 * tests then disturb one of these before constructing a store and loading it. Several tests run
 * more than one store in turn on the same folder, since an import and the removal of the imported
 * file happen in different starts. The last one destroys a store while its load is still queued.
 */
#include "app/storage/StateStore.hpp"

#include "core/records/DeviceFile.hpp"
#include "core/records/DeviceFileCodec.hpp"
#include "tests/core/journal/LineFixtures.hpp"
#include "tests/support/DiagnosticLines.hpp"
#include "tests/support/MemoryDefaults.hpp"
#include "tests/support/TempFolder.hpp"

#include <atomic>
#include <chrono>
#include <fstream>
#include <future>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace norvalle {
namespace {

using namespace fixtures;

// `folder` and `machineId` are built from `temp`, so `temp` has to stay declared before them.
class StateStoreTest : public ::testing::Test {
public:
    TempFolder temp;
    MemoryDefaults defaults;
    std::filesystem::path folder = temp / "Norvalle";
    std::filesystem::path machineId = temp / "machine-id";

    void SetUp() override {
        writeFile(machineId, "machine-one\n");
        defaults.setString("deviceId", "mac-0000aaaa");
        // The stored fingerprint matches the machine id file, so a store keeps `mac-0000aaaa`. A
        // test that rewrites the file afterwards makes the store replace the identifier.
        defaults.setString("deviceMachine", *DeviceIdentity::machineFingerprint(machineId));
    }

    // Builds the same state on each call, so tests can compare what `load` returns with what
    // `writeLegacy` wrote.
    static GlobalState legacyState() {
        GlobalState state;
        putContact(state, "c1", "From the old file");
        return state;
    }

    std::filesystem::path legacyFile(const std::string& id = "mac-0000aaaa") {
        return folder / "devices" / (id + ".json");
    }

    void writeLegacy(const std::string& format = "norvalle.device", std::int64_t version = 1,
                     const std::string& id = "mac-0000aaaa") {
        auto file = DeviceFile::make(id, at, legacyState());
        // Format and version are replaced after a valid file is made, so they alone can make it
        // unusable.
        file.format = format;
        file.version = version;
        writeFile(legacyFile(id), toJSON(file).jsonText());
    }

    // Whether the thread `id` of this process comes to sleep (waiting on a lock or a
    // condition) within a bound far above what it takes.
    static bool comesToSleep(const std::atomic<pid_t>& id) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < giveUp) {
            // Zero means that the watched thread has not stored its id yet.
            if (id != 0) {
                std::ifstream file("/proc/self/task/" + std::to_string(id.load()) + "/stat");
                const std::string stat((std::istreambuf_iterator<char>(file)),
                                       std::istreambuf_iterator<char>());
                // The thread's name stands in parentheses and may itself hold spaces or a `)`, so
                // the search is for the last one. In `12 (a) b) S 1` the state letter is two
                // characters after it; `S` is a sleep that can be interrupted.
                const auto end = stat.rfind(')');
                if (end != std::string::npos && end + 2 < stat.size() && stat[end + 2] == 'S')
                    return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }

    // A missing folder gives an empty list. The order of several names is unspecified, so tests
    // expect at most one.
    std::vector<std::string> devicesFolder() {
        std::vector<std::string> names;
        if (std::filesystem::exists(folder / "devices"))
            for (const auto& entry : std::filesystem::directory_iterator(folder / "devices"))
                names.push_back(entry.path().filename().string());
        return names;
    }
};

TEST_F(StateStoreTest, FirstStartWithoutAnything) {
    defaults.setNumber("clockOffset", 1.5);
    StateStore store(defaults, folder, machineId);
    EXPECT_EQ(store.deviceId, "mac-0000aaaa");
    EXPECT_EQ(store.replacedDeviceId, std::nullopt);
    EXPECT_EQ(store.clockOffset, 1.5);
    EXPECT_EQ(store.lastSavedAt, std::nullopt);
    EXPECT_EQ(store.load(), std::nullopt);
    EXPECT_TRUE(std::filesystem::exists(folder / "book.sqlite"));
}

// The start that imports the file leaves it in place; the next one finds the state in the book and
// removes it.
TEST_F(StateStoreTest, LegacyFileIsImportedOnceThenRemoved) {
    writeLegacy();
    {
        StateStore store(defaults, folder, machineId);
        EXPECT_EQ(store.load(), legacyState());
        EXPECT_TRUE(std::filesystem::exists(legacyFile()));
    }
    StateStore again(defaults, folder, machineId);
    // The scope above has ended the first store, so this one opens the book afresh.
    EXPECT_EQ(again.load(), legacyState()); // from the book now
    EXPECT_FALSE(std::filesystem::exists(legacyFile()));
}

TEST_F(StateStoreTest, UnusableLegacyFilesAreSetAside) {
    // The second case differs from the real format only in one capital letter: the comparison is
    // case-sensitive.
    struct Case {
        std::string name;
        std::function<void(StateStoreTest&)> write;
    } cases[] = {
        {"newer version", [](StateStoreTest& t) { t.writeLegacy("norvalle.device", 2); }},
        {"other format", [](StateStoreTest& t) { t.writeLegacy("Norvalle.device", 1); }},
        {"broken JSON", [](StateStoreTest& t) { writeFile(t.legacyFile(), "{\"format\":"); }},
    };
    for (const auto& c : cases) {
        // Also removes the book of the case before; with a book already there, the legacy file
        // would not be imported.
        std::filesystem::remove_all(folder);
        c.write(*this);
        StateStore store(defaults, folder, machineId);
        EXPECT_EQ(store.load(), std::nullopt) << c.name;
        auto names = devicesFolder();
        ASSERT_EQ(names.size(), 1u) << c.name;
        // The file is renamed, not deleted, so its contents stay available under a name that no
        // longer ends in just the identifier.
        EXPECT_TRUE(names[0].starts_with("mac-0000aaaa.unreadable-")) << names[0];
        EXPECT_TRUE(names[0].ends_with("Z.json")) << names[0];
    }
}

// Reading such a file whole would wait for a writer for ever, or fill memory.
TEST_F(StateStoreTest, LegacyPathThatIsNoSmallFileIsReportedAndLeftAlone) {
    struct Case {
        std::string name;
        std::function<void(const std::filesystem::path&)> make;
        std::string problem;
    } cases[] = {
        {"a FIFO", [](const auto& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); },
         "it is not a regular file"},
        {"a link to /dev/zero",
         [](const auto& path) { std::filesystem::create_symlink("/dev/zero", path); },
         "it is not a regular file"},
        {"a folder", [](const auto& path) { std::filesystem::create_directory(path); },
         "it is not a regular file"},
        {"larger than a whole state",
         [](const auto& path) {
             writeFile(path, "");
             // One byte over the limit, the smallest size that must be refused. Resizing sets the
             // length without writing that many bytes.
             std::filesystem::resize_file(path, DeviceFileCodec::maximumInflatedSize + 1);
         },
         "it is larger than " + std::to_string(DeviceFileCodec::maximumInflatedSize) + " bytes"},
    };
    for (const auto& c : cases) {
        std::filesystem::remove_all(folder);
        // The makers create only the last path component, so the parent folder has to exist first.
        std::filesystem::create_directories(folder / "devices");
        c.make(legacyFile());
        // Constructed before the store, so that it is in place for lines from both the constructor
        // and the load.
        DiagnosticLines diagnostics;
        StateStore store(defaults, folder, machineId);
        EXPECT_EQ(store.load(), std::nullopt) << c.name;
        EXPECT_THAT(diagnostics.lines,
                    ::testing::ElementsAre("StateStore: the legacy device file mac-0000aaaa.json "
                                           "is not read: " +
                                           c.problem))
            << c.name;
        // Unlike a file with unusable contents, this one keeps its name.
        EXPECT_EQ(devicesFolder(), std::vector<std::string>{"mac-0000aaaa.json"}) << c.name;
    }
}

TEST_F(StateStoreTest, LegacyFileBesideAnExistingBook) {
    {
        StateStore store(defaults, folder, machineId);
        store.load(); // the book now exists, empty
    }
    // Written only once the book exists, so this is not a first start and nothing may be imported.
    writeLegacy();
    {
        StateStore store(defaults, folder, machineId);
        EXPECT_EQ(store.load(), std::nullopt); // an old book without data: nothing, file stays
        EXPECT_TRUE(std::filesystem::exists(legacyFile()));
        GlobalState state;
        putContact(state, "c2", "In the book");
        // Once the book holds data, the next load has no more use for the legacy file and removes
        // it.
        store.database.sync([&](BookDatabase& book) { book.storeBook(state); });
    }
    StateStore store(defaults, folder, machineId);
    ASSERT_TRUE(store.load());
    EXPECT_FALSE(std::filesystem::exists(legacyFile())); // removed without being read
}

TEST_F(StateStoreTest, ReplacedIdentifierTakesItsLegacyFileAlong) {
    writeLegacy();
    // The fingerprint in the defaults no longer matches, so the constructor picks a new identifier
    // and reports the old one in `replacedDeviceId`.
    writeFile(machineId, "machine-two\n");
    StateStore store(defaults, folder, machineId);
    ASSERT_EQ(store.replacedDeviceId, "mac-0000aaaa");
    EXPECT_FALSE(std::filesystem::exists(legacyFile(store.deviceId))) << "moved before the load";
    EXPECT_EQ(store.load(), legacyState());
    // The load moves the file to the new identifier's name and imports it from there. As on any
    // importing start, the file itself stays.
    EXPECT_TRUE(std::filesystem::exists(legacyFile(store.deviceId)));
}

TEST_F(StateStoreTest, UnavailableBookLeavesTheLegacyFileAlone) {
    writeLegacy();
    // A folder where the database file should be keeps the book from opening.
    std::filesystem::create_directories(folder / "book.sqlite");
    DiagnosticLines diagnostics;
    StateStore store(defaults, folder, machineId);
    // The failure must be thrown: an empty result would look like a first start with no data.
    EXPECT_THROW(store.load(), BookDatabase::Unavailable);
    EXPECT_EQ(devicesFolder(), std::vector<std::string>{"mac-0000aaaa.json"});
}

// A start that gives up while the book is read ends the store in the middle of its load:
// the load still reads the store's folder (here the legacy file it imports), whole.
TEST_F(StateStoreTest, AStoreEndedWhileItLoadsLetsTheLoadEndFirst) {
    writeLegacy();
    auto store = std::make_unique<StateStore>(defaults, folder, machineId);
    std::promise<void> opened;
    // Holds the database queue on a gate, so the load started next has to wait behind this job.
    // The future is shared so that the lambda holding it can be copied.
    store->database.perform([gate = opened.get_future().share()](BookDatabase&) { gate.wait(); });
    auto loaded = store->startLoad();
    std::atomic<pid_t> ender = 0;
    std::thread ending([&] {
        // Stored before the reset, which then blocks: the main thread needs the id to see this
        // thread sleeping.
        ender = ::gettid();
        store.reset();
    });
    // The load runs only once the store's end waits for the queue.
    EXPECT_TRUE(comesToSleep(ender));
    opened.set_value();
    ending.join();
    // The future outlives the store, and the state must be the complete import although the store
    // was being destroyed when the load ran.
    EXPECT_EQ(loaded.get(), legacyState());
}

} // namespace
} // namespace norvalle
