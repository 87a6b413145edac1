// A fuzz run of the salvage's page reader, not a timing: a long-used book of the program's
// own shape, saved twice so that older copies of its pages exist (the second save rewrites
// every line at a later stamp and removes ten things without a trace), is damaged at random
// as disks and programs damage files (random bytes over pages, header fields and log
// frames; truncations; pages swapped, duplicated or replaced by an older copy), and each
// damaged file is read page by page as a salvage reads it. Prints a line per damage kind:
// files read, the slowest read, lines kept, lines kept under a key the book never held,
// which must be none, lines the second save had removed, lines kept in their older text,
// and lines whose text the book never held: bytes changed inside a text that still decodes
// as its record, which no check without checksums tells, SQLite's reading included. Run it
// under the sanitizers (the asan preset) to look for bad reads.
//
// The damaged file of each kind that kept the fewest lines is left in the work folder as
// `worst-<kind number>.sqlite`, and the one that kept the most removed lines as
// `removed-<kind number>.sqlite`, for trying them on the program.
//
// Usage: book_page_fuzz <work folder> [files] [seed]
// Exits 1 when a file gives a line under a key the book never held or takes over 10 s.

#include "app/storage/BookDatabase.hpp"
#include "app/storage/BookPageSalvage.hpp"
#include "app/storage/SalvagedLines.hpp"
#include "bench/ThingBook.hpp"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sqlite3.h>
#include <string>

using namespace norvalle;

namespace {

constexpr std::size_t pageSize = 4096;

std::string readAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void writeAll(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Every line (key, a space, book text) the book holds.
std::set<std::string> linesOf(const std::filesystem::path& url) {
    std::set<std::string> texts;
    sqlite3* db = nullptr;
    sqlite3_open_v2(url.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "SELECT tbl || '/' || id || ' ' || ifnull(book, '') FROM line", -1,
                       &statement, nullptr);
    while (sqlite3_step(statement) == SQLITE_ROW)
        texts.insert(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
    sqlite3_finalize(statement);
    sqlite3_close_v2(db);
    return texts;
}

void saveBook(const std::filesystem::path& url, const GlobalState& state) {
    BookDatabase book(url);
    book.sync([&](BookDatabase& db) {
        db.loadBook();
        db.storeBook(state);
    });
}

struct Damage {
    const char* name;
    std::string (*apply)(std::string file, const std::string& older, std::mt19937& random);
};

std::size_t pagesOf(const std::string& file) {
    return std::max<std::size_t>(1, file.size() / pageSize);
}

std::size_t anyPage(const std::string& file, std::mt19937& random) {
    return std::uniform_int_distribution<std::size_t>(0, pagesOf(file) - 1)(random);
}

void randomBytes(std::string& file, std::size_t at, std::size_t count, std::mt19937& random) {
    for (std::size_t i = 0; i < count && at + i < file.size(); ++i)
        file[at + i] = static_cast<char>(random());
}

const Damage damages[] = {
    {"random bytes over a page",
     [](std::string file, const std::string&, std::mt19937& random) {
         randomBytes(file, anyPage(file, random) * pageSize, pageSize, random);
         return file;
     }},
    {"a few bytes anywhere",
     [](std::string file, const std::string&, std::mt19937& random) {
         for (int i = 0; i < 4; ++i)
             randomBytes(file, random() % file.size(), 1 + random() % 8, random);
         return file;
     }},
    {"a page header or cell pointers",
     [](std::string file, const std::string&, std::mt19937& random) {
         const auto page = anyPage(file, random);
         randomBytes(file, page * pageSize + (page == 0 ? 100 : 0) + random() % 40, 2, random);
         return file;
     }},
    {"a header field",
     [](std::string file, const std::string&, std::mt19937& random) {
         const std::size_t fields[] = {16, 18, 19, 20, 24, 28, 32, 36, 44, 47, 56, 92, 96, 103};
         randomBytes(file, fields[random() % std::size(fields)], 1 + random() % 4, random);
         return file;
     }},
    {"cut",
     [](std::string file, const std::string&, std::mt19937& random) {
         file.resize(random() % file.size());
         return file;
     }},
    {"two pages swapped",
     [](std::string file, const std::string&, std::mt19937& random) {
         const auto one = anyPage(file, random), other = anyPage(file, random);
         std::swap_ranges(file.begin() + one * pageSize, file.begin() + (one + 1) * pageSize,
                          file.begin() + other * pageSize);
         return file;
     }},
    {"a page duplicated over another",
     [](std::string file, const std::string&, std::mt19937& random) {
         const auto from = anyPage(file, random), to = anyPage(file, random);
         file.replace(to * pageSize, pageSize, file.substr(from * pageSize, pageSize));
         return file;
     }},
    {"a stale page",
     [](std::string file, const std::string& older, std::mt19937& random) {
         const auto page = std::min(anyPage(file, random), pagesOf(older) - 1);
         file.replace(page * pageSize, pageSize, older.substr(page * pageSize, pageSize));
         return file;
     }},
    {"older pages past the end",
     [](std::string file, const std::string& older, std::mt19937& random) {
         file += older.substr(anyPage(older, random) * pageSize, 4 * pageSize);
         randomBytes(file, anyPage(file, random) * pageSize, pageSize, random);
         return file;
     }},
};

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: book_page_fuzz <work folder> [files] [seed]\n");
        return 2;
    }
    const std::filesystem::path work = argv[1];
    const int files = argc > 2 ? std::stoi(argv[2]) : 2000;
    std::mt19937 random(argc > 3 ? static_cast<unsigned>(std::stoul(argv[3])) : 117u);
    std::filesystem::create_directories(work);
    const auto url = work / "book.sqlite";
    std::filesystem::remove(url);
    saveBook(url, bench::thingBook(150, 3, "2026-01-01T00:00:00.000Z", "fuzz-device"));
    const std::string older = readAll(url);
    const auto olderLines = linesOf(url);
    auto later = bench::thingBook(160, 4, "2026-02-01T00:00:00.000Z", "fuzz-device");
    for (int number = 0; number < 10; ++number) {
        const auto id = bench::bookThing(number).id;
        later.trackers.erase(id);
        for (int index = 0; index < 4; ++index)
            later.occurrences.erase(id + "-occurrence-" + std::to_string(100 + index));
    }
    saveBook(url, later);
    const std::string intact = readAll(url);
    const auto currentLines = linesOf(url);

    struct Tally {
        int files = 0;
        double slowest = 0;
        std::size_t kept = 0;
        std::size_t foreign = 0;
        std::size_t removed = 0;
        std::size_t outdated = 0;
        std::size_t altered = 0;
        std::size_t fewest = SIZE_MAX;
        std::size_t mostRemoved = 0;
    };
    const auto keyOfLine = [](const std::string& line) { return line.substr(0, line.find(' ')); };
    std::set<std::string> keys, currentKeys;
    for (const auto& line : currentLines)
        currentKeys.insert(keyOfLine(line));
    for (const auto& line : olderLines)
        keys.insert(keyOfLine(line));
    keys.insert(currentKeys.begin(), currentKeys.end());
    std::map<std::string, Tally> tallies;
    bool failed = false;
    const auto damaged = work / "damaged.sqlite";
    for (int n = 0; n < files; ++n) {
        const auto& damage = damages[static_cast<std::size_t>(n) % std::size(damages)];
        writeAll(damaged, damage.apply(intact, older, random));
        const auto start = std::chrono::steady_clock::now();
        auto pages = readBookPages(damaged);
        auto salvaged = newestSalvagedLines({}, std::move(pages));
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        auto& tally = tallies[damage.name];
        ++tally.files;
        tally.slowest = std::max(tally.slowest, seconds);
        tally.kept += salvaged.lines.size();
        if (salvaged.lines.size() < tally.fewest) {
            tally.fewest = salvaged.lines.size();
            std::filesystem::copy_file(
                damaged, work / ("worst-" + std::to_string(n % std::size(damages)) + ".sqlite"),
                std::filesystem::copy_options::overwrite_existing);
        }
        const auto removedBefore = tally.removed;
        for (const auto& line : salvaged.lines) {
            const auto key = line.tbl + "/" + line.id;
            const auto text = key + " " + line.book.value_or("");
            if (!keys.count(key)) {
                if (++tally.foreign <= 3)
                    std::fprintf(stderr, "book_page_fuzz: %s, a key never held: %s\n", damage.name,
                                 key.c_str());
            } else if (currentLines.count(text)) {
                continue;
            } else if (!olderLines.count(text)) {
                ++tally.altered;
            } else if (!currentKeys.count(key)) {
                ++tally.removed;
            } else {
                ++tally.outdated;
            }
        }
        if (tally.removed - removedBefore > tally.mostRemoved) {
            tally.mostRemoved = tally.removed - removedBefore;
            std::filesystem::copy_file(
                damaged, work / ("removed-" + std::to_string(n % std::size(damages)) + ".sqlite"),
                std::filesystem::copy_options::overwrite_existing);
        }
        failed = failed || seconds > 10 || tally.foreign > 0;
    }
    std::printf("%-32s %6s %10s %10s %12s %8s %8s %12s\n", "damage", "files", "slowest s",
                "lines kept", "foreign keys", "removed", "older", "texts changed");
    for (const auto& [name, tally] : tallies)
        std::printf("%-32s %6d %10.3f %10zu %12zu %8zu %8zu %12zu\n", name.c_str(), tally.files,
                    tally.slowest, tally.kept, tally.foreign, tally.removed, tally.outdated,
                    tally.altered);
    return failed ? 1 : 0;
}
