// A real book damaged as disks and programs damage files, loaded as the program's start
// loads it: the salvage ends, brings back the newest copy of each line that reads and no
// line the book had removed, keeps the damaged file byte for byte, and counts what it
// lost exactly where it met it and within a bound where it estimated it.
#include "app/storage/BookDatabase.hpp"
#include "tests/app/storage/MadeBook.hpp"
#include "tests/core/journal/LineFixtures.hpp"
#include "tests/support/DiagnosticLines.hpp"
#include "tests/support/FolderFiles.hpp"
#include "tests/support/SQLiteProbe.hpp"
#include "tests/support/TempFolder.hpp"

#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <tuple>

namespace norvalle {
namespace {

using namespace fixtures;

constexpr std::uint32_t bookPageSize = 4096;
const std::string newer = "2025-03-15T10:00:00.000Z";

// 400 contacts, then 80 of them renamed and 30 removed at a later stamp, and 50 others
// removed without a trace (their tombstones gone), a few with notes long enough for
// overflow chains.
GlobalState firstSavedState() {
    GlobalState state;
    for (int i = 0; i < 400; ++i)
        putContact(state, "c" + std::to_string(1000 + i),
                   "Anne " + std::string(i % 40 == 3 ? 12000 : 200, char('a' + i % 26)));
    return state;
}

GlobalState laterState() {
    auto state = firstSavedState();
    for (int i = 0; i < 400; i += 5)
        putContact(state, "c" + std::to_string(1000 + i), "Bea " + std::string(180, 'z'), newer);
    for (int i = 2; i < 400; i += 13) {
        state.contacts.erase("c" + std::to_string(1000 + i));
        putTombstone(state, "contacts/c" + std::to_string(1000 + i), newer);
    }
    for (int i = 3; i < 400; i += 6)
        if (i % 5 != 0 && i % 13 != 2)
            state.contacts.erase("c" + std::to_string(1000 + i));
    return state;
}

std::vector<std::uint32_t> linePages(const std::filesystem::path& url, const std::string& type) {
    std::vector<std::uint32_t> pages;
    for (const auto& row : SQLiteProbe(url).rows("SELECT pageno FROM dbstat WHERE name = 'line' "
                                                 "AND pagetype = '" +
                                                 type + "' ORDER BY path"))
        pages.push_back(static_cast<std::uint32_t>(std::stoul(row)));
    return pages;
}

std::string pageBytes(const std::filesystem::path& url, std::uint32_t number) {
    return readFile(url).substr(std::uint64_t{number - 1} * bookPageSize, bookPageSize);
}

void setByte(const std::filesystem::path& url, std::uint64_t offset, std::uint8_t value) {
    overwrite(url, offset, std::string(1, char(value)));
}

std::uint32_t bigEndian(const std::string& bytes, std::size_t at) {
    return std::uint32_t(std::uint8_t(bytes[at])) << 24 |
           std::uint32_t(std::uint8_t(bytes[at + 1])) << 16 |
           std::uint32_t(std::uint8_t(bytes[at + 2])) << 8 | std::uint8_t(bytes[at + 3]);
}

std::string bigEndianBytes(std::uint32_t value) {
    return {char(value >> 24), char(value >> 16 & 0xff), char(value >> 8 & 0xff),
            char(value & 0xff)};
}

// Gives the book a log of one more commit, then renumbers that commit's last frame and
// its database size to `number`, its checksum made good again, as a writer gone wrong
// would leave it.
void forgeLogFrame(const std::filesystem::path& url, std::uint32_t number) {
    sqlite3* db = nullptr;
    sqlite3_open(url.c_str(), &db);
    sqlite3_exec(db,
                 "PRAGMA wal_autocheckpoint = 0; UPDATE line SET book = book WHERE id = 'c1001'",
                 nullptr, nullptr, nullptr);
    int keep = 1;
    sqlite3_file_control(db, "main", SQLITE_FCNTL_PERSIST_WAL, &keep);
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_close_v2(db);
    const auto log = url.string() + "-wal";
    auto bytes = readFile(log);
    const bool bigEndianSums = (std::uint8_t(bytes[3]) & 1) == 1;
    const std::size_t frameSize = 24 + bookPageSize;
    const std::size_t frames = (bytes.size() - 32) / frameSize;
    ASSERT_GT(frames, 0u);
    const std::size_t last = 32 + (frames - 1) * frameSize;
    const std::size_t before = frames == 1 ? 24 : last - frameSize + 16;
    std::uint32_t sums[2] = {bigEndian(bytes, before), bigEndian(bytes, before + 4)};
    bytes.replace(last, 4, bigEndianBytes(number));
    bytes.replace(last + 4, 4, bigEndianBytes(number));
    const auto word = [&](std::size_t at) {
        const auto value = bigEndian(bytes, at);
        return bigEndianSums ? value : __builtin_bswap32(value);
    };
    const auto carry = [&](std::size_t from, std::size_t size) {
        for (std::size_t at = from; at < from + size; at += 8) {
            sums[0] += word(at) + sums[1];
            sums[1] += word(at + 4) + sums[0];
        }
    };
    carry(last, 8);
    carry(last + 24, bookPageSize);
    bytes.replace(last + 16, 4, bigEndianBytes(sums[0]));
    bytes.replace(last + 20, 4, bigEndianBytes(sums[1]));
    writeFile(log, bytes);
}

// What tells a file from another: its size and its first bytes, as far as a test reads a
// sparse file of gigabytes.
std::pair<std::uintmax_t, std::string> fileFingerprint(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::string start(std::size_t{4} << 20, '\0');
    in.read(start.data(), static_cast<std::streamsize>(start.size()));
    start.resize(static_cast<std::size_t>(in.gcount()));
    return {std::filesystem::file_size(path), start};
}

struct LoadOutcome {
    GlobalState state;
    std::optional<BookSalvage> salvage;
    std::optional<std::filesystem::path> setAside;
};

LoadOutcome loadSalvaging(const std::filesystem::path& url) {
    BookDatabase book(url);
    LoadOutcome outcome;
    outcome.state = book.sync([](BookDatabase& db) { return db.loadBook(); });
    std::tie(outcome.salvage, outcome.setAside) = book.sync(
        [](BookDatabase& db) { return std::tuple(db.takeSalvage(), db.takeSetAsideFile()); });
    return outcome;
}

TEST(BookSalvage, EachDamageEndsWithTheNewestOfWhatReadsAndSaysWhatItLost) {
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> damage;
        // Lines the salvage may lose: none, or a few pages' worth.
        std::size_t mayLose;
        // The count is an estimate; it tells how many were lost; every record read.
        bool estimates;
        bool tells = true;
        bool every = false;
        // How far an estimate may lie from the lines lost.
        double estimateWithin = 20;
    };
    const auto leafAt = [](double share) {
        return [share](const std::filesystem::path& url) {
            const auto leaves = linePages(url, "leaf");
            return leaves.at(static_cast<std::size_t>(share * double(leaves.size() - 1)));
        };
    };
    const auto middleLeaf = leafAt(0.5);
    const Case cases[] = {
        {"a middle leaf zeroed", [&](const auto& url) { zeroPage(url, middleLeaf(url)); }, 20,
         true},
        {"a log frame numbered 4,294,967,280 and a leaf zeroed",
         [&](const auto& url) {
             const auto leaf = middleLeaf(url);
             forgeLogFrame(url, 4294967280u);
             zeroPage(url, leaf);
         },
         40, true},
        {"a sparse 16 GiB file with a leaf zeroed",
         [&](const auto& url) {
             zeroPage(url, middleLeaf(url));
             std::filesystem::resize_file(url, std::uintmax_t{16} << 30);
         },
         20, true},
        {"the file cut by 20 KB", [](const auto& url) { cutFile(url, 20 * 1024); }, 60, true},
        {"the schema's root page of the lines moved by one",
         [](const auto& url) {
             SQLiteProbe probe(url);
             probe.run("PRAGMA writable_schema = ON; UPDATE sqlite_master SET rootpage = "
                       "rootpage + 1 WHERE name = 'line'");
         },
         0, true},
        {"the roots of the lines and the device entries swapped",
         [](const auto& url) {
             SQLiteProbe probe(url);
             probe.run("PRAGMA writable_schema = ON; UPDATE sqlite_master SET rootpage = (SELECT "
                       "sum(rootpage) FROM sqlite_master WHERE name IN ('line', "
                       "'device_entry')) - rootpage WHERE name IN ('line', 'device_entry')");
         },
         0, true},
        {"the lines' root swapped with one of its leaves",
         [](const auto& url) {
             const auto root = linePages(url, "internal").at(0);
             const auto leaf = linePages(url, "leaf").at(5);
             const auto rootBytes = pageBytes(url, root), leafBytes = pageBytes(url, leaf);
             overwrite(url, std::uint64_t{root - 1} * bookPageSize, leafBytes);
             overwrite(url, std::uint64_t{leaf - 1} * bookPageSize, rootBytes);
         },
         0, true},
        {"an index's leaf swapped with a page of the lines",
         [](const auto& url) {
             const auto index = SQLiteProbe(url).rows(
                 "SELECT pageno FROM dbstat WHERE name = 'line_unsent' ORDER BY path DESC LIMIT 1");
             ASSERT_EQ(index.size(), 1u);
             const auto other = static_cast<std::uint32_t>(std::stoul(index.at(0)));
             const auto line = linePages(url, "leaf").at(7);
             const auto otherBytes = pageBytes(url, other), lineBytes = pageBytes(url, line);
             overwrite(url, std::uint64_t{other - 1} * bookPageSize, lineBytes);
             overwrite(url, std::uint64_t{line - 1} * bookPageSize, otherBytes);
         },
         0, true},
        {"a leaf overwritten by an empty one",
         [&](const auto& url) {
             std::string empty(bookPageSize, '\0');
             empty[0] = 0x0a;
             empty[5] = 0x10;
             overwrite(url, std::uint64_t{middleLeaf(url) - 1} * bookPageSize, empty);
         },
         20, true},
        {"a leaf copied over its neighbour",
         [&](const auto& url) {
             const auto leaves = linePages(url, "leaf");
             const auto from = leaves.at(leaves.size() / 2);
             overwrite(url, std::uint64_t{leaves.at(leaves.size() / 2 + 1) - 1} * bookPageSize,
                       pageBytes(url, from));
         },
         20, true},
        {"page 1's cell count changed", [](const auto& url) { setByte(url, 104, 1); }, 0, false},
        {"the schema format byte changed", [](const auto& url) { setByte(url, 47, 9); }, 0, false,
         true, true},
        {"the page size field changed", [](const auto& url) { setByte(url, 16, 0x20); }, 0, false,
         true, true},
        {"the reserved bytes field changed", [](const auto& url) { setByte(url, 20, 32); }, 0,
         false, true, true},
        {"a leaf's cell count raised by 124",
         [&](const auto& url) {
             const auto leaf = middleLeaf(url);
             const auto page = pageBytes(url, leaf);
             const auto count = std::uint8_t(page[3]) << 8 | std::uint8_t(page[4]);
             overwrite(url, std::uint64_t{leaf - 1} * bookPageSize + 3,
                       {char((count + 124) >> 8), char((count + 124) & 0xff)});
         },
         0, false},
        {"an overflow chain that loops",
         [](const auto& url) {
             // The second page of a chain leads back to the first.
             const auto chain = SQLiteProbe(url).rows(
                 "SELECT pageno FROM dbstat WHERE name = 'line' AND pagetype = 'overflow' AND "
                 "path LIKE (SELECT substr(path, 1, length(path) - 1) FROM dbstat WHERE name = "
                 "'line' AND path LIKE '%+000002' LIMIT 1) || '%' ORDER BY path");
             ASSERT_GE(chain.size(), 3u);
             overwrite(url, (std::stoull(chain.at(1)) - 1) * bookPageSize,
                       bigEndianBytes(static_cast<std::uint32_t>(std::stoul(chain.at(0)))));
         },
         1, false},
        // The lines on the root itself are lost with it, one between each two of its
        // subtrees, which nothing else lists.
        {"the root zeroed, an older copy of a leaf past the end",
         [](const auto& url) {
             const auto root = linePages(url, "internal").at(0);
             zeroPage(url, root);
         },
         10, true, true, false, 0},
        // A page the freelist held, once that is lost, is one no tree reaches.
        {"the root and the freelist zeroed, an older copy of a leaf on a page it held",
         [](const auto& url) {
             const auto trunk = bigEndian(pageBytes(url, 1), 32);
             ASSERT_GT(trunk, 0u);
             const auto freed = bigEndian(pageBytes(url, trunk), 8);
             ASSERT_GT(bigEndian(pageBytes(url, trunk), 4), 0u);
             const auto size = std::filesystem::file_size(url);
             overwrite(url, std::uint64_t{freed - 1} * bookPageSize,
                       readFile(url).substr(size - bookPageSize));
             zeroPage(url, trunk);
             zeroPage(url, linePages(url, "internal").at(0));
         },
         10, true, true, false, 0},
    };
    for (const auto& c : cases) {
        TempFolder temp;
        const auto url = temp / "book.sqlite";
        const auto final = laterState();
        std::string olderLeaf;
        {
            BookDatabase book(url);
            book.sync([](BookDatabase& db) { return db.loadBook(); });
            book.sync([&](BookDatabase& db) { db.storeBook(firstSavedState()); });
        }
        olderLeaf = pageBytes(url, linePages(url, "leaf").at(3));
        {
            BookDatabase book(url);
            book.sync([](BookDatabase& db) { return db.loadBook(); });
            book.sync([&](BookDatabase& db) { db.storeBook(final); });
        }
        overwrite(url, std::filesystem::file_size(url), olderLeaf);
        c.damage(url);
        const auto damaged = fileFingerprint(url);

        const auto outcome = loadSalvaging(url);
        ASSERT_TRUE(outcome.salvage) << c.name;
        ASSERT_TRUE(outcome.setAside) << c.name;
        EXPECT_TRUE(fileFingerprint(*outcome.setAside) == damaged) << "kept as it was, " << c.name;
        // Only the newest copy of a line the book holds comes back.
        for (const auto& [id, contact] : outcome.state.contacts)
            EXPECT_TRUE(final.contacts.contains(id) && final.contacts.at(id) == contact)
                << c.name << ": " << id;
        for (const auto& [key, tombstone] : outcome.state.tombstones)
            EXPECT_TRUE(final.tombstones.contains(key) && final.tombstones.at(key) == tombstone)
                << c.name << ": " << key;
        const auto total = final.contacts.size() + final.tombstones.size();
        const auto kept = outcome.state.contacts.size() + outcome.state.tombstones.size();
        EXPECT_GE(kept + c.mayLose, total) << c.name;
        const auto& salvage = *outcome.salvage;
        EXPECT_EQ(salvage.readToTheEnd, c.tells) << c.name;
        EXPECT_EQ(salvage.isEstimate, c.estimates) << c.name;
        EXPECT_LE(salvage.unreadRecords, total) << c.name;
        if (c.tells && salvage.isEstimate) {
            EXPECT_NEAR(double(kept + salvage.unreadRecords), double(total), c.estimateWithin)
                << c.name;
        } else if (c.tells) {
            EXPECT_EQ(kept + salvage.unreadRecords, total) << c.name;
        }
        EXPECT_EQ(salvage.everyRecordRead, c.every) << c.name;
        if (salvage.everyRecordRead) {
            EXPECT_EQ(kept, total) << c.name;
        }
        EXPECT_EQ(SQLiteProbe(url).value("PRAGMA integrity_check"), "ok") << c.name;
    }
}

// A salvage stopped part-way (a kill, a power cut) leaves the book set aside and a marker
// naming it; the next opening makes the salvage again before anything opens or creates a
// book, and says so. A marker left by a salvage that ended, or by one stopped before the
// book moved, leaves the book as it is.
TEST(BookSalvage, ASalvageStoppedPartWayIsMadeAgainAtTheNextOpening) {
    const std::string setAsideName = "book.unreadable-2026-12-18T03-00-00Z.sqlite";
    struct Case {
        const char* name;
        // Whether the book was moved aside before the stop, and whether the new book had
        // taken its place.
        bool movedAside;
        bool placed;
        bool resumes;
    } cases[] = {
        {"stopped after the book went aside", true, false, true},
        {"stopped before the book went aside", false, false, false},
        {"stopped after the new book took its place", true, true, false},
    };
    for (const auto& c : cases) {
        TempFolder temp;
        const auto url = temp / "book.sqlite";
        const auto final = laterState();
        {
            BookDatabase book(url);
            book.sync([](BookDatabase& db) { return db.loadBook(); });
            book.sync([&](BookDatabase& db) { db.storeBook(final); });
        }
        zeroPage(url, linePages(url, "leaf").at(2));
        const auto damaged = readFile(url);
        writeFile(temp / "book.salvage-pending", setAsideName);
        // A new book half written beside it.
        writeFile(temp / "book.salvage.sqlite", "SQLite format 3");
        if (c.movedAside)
            std::filesystem::rename(url, temp / setAsideName);
        if (c.placed)
            writeFile(url, readFile(temp / setAsideName));

        BookDatabase book(url);
        const auto state = book.sync([](BookDatabase& db) { return db.loadBook(); });
        const auto [salvage, setAside] = book.sync(
            [](BookDatabase& db) { return std::tuple(db.takeSalvage(), db.takeSetAsideFile()); });
        EXPECT_FALSE(std::filesystem::exists(temp / "book.salvage-pending")) << c.name;
        EXPECT_FALSE(std::filesystem::exists(temp / "book.salvage.sqlite")) << c.name;
        if (!c.resumes) {
            EXPECT_TRUE(!salvage || !salvage->resumed) << c.name;
            continue;
        }
        ASSERT_TRUE(salvage) << c.name;
        EXPECT_TRUE(salvage->resumed) << c.name;
        EXPECT_EQ(setAside, temp / setAsideName) << c.name;
        EXPECT_TRUE(readFile(temp / setAsideName) == damaged) << "kept as it was, " << c.name;
        EXPECT_GE(state.contacts.size() + state.tombstones.size() + 20,
                  final.contacts.size() + final.tombstones.size())
            << c.name;
        for (const auto& [id, contact] : state.contacts)
            EXPECT_TRUE(final.contacts.at(id) == contact) << c.name << ": " << id;
    }
}

} // namespace
} // namespace norvalle
