// A trial, not a timing: a long-used book damaged as disks damage files, then loaded as
// the program's start loads it. For each damage given, a fresh book of 600 things with
// three done occurrences each is written, damaged (one page zeroed, or the file cut), and
// loaded; the line printed says how many things and records came back and what the
// salvage counted as lost. The damaged book is copied to `damaged.sqlite` beside it before
// the load, for trying it on the program.
//
// Usage: book_damage_trial <work folder> [--things N] <damage>...
// A damage is "page:N" (page N, from 1, overwritten with zeros) or "cut:N" (the file's
// last N bytes cut off). Exits 1 when a damage brings back fewer than 90 % of the things.

#include "app/storage/BookDatabase.hpp"
#include "bench/ThingBook.hpp"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

using namespace norvalle;

namespace {

constexpr int occurrencesPerThing = 3;
constexpr std::int64_t pageSize = 4096;

void damage(const std::filesystem::path& book, const std::string& how) {
    const auto colon = how.find(':');
    const std::string kind = how.substr(0, colon);
    const std::int64_t amount = std::stoll(how.substr(colon + 1));
    if (kind == "cut") {
        std::filesystem::resize_file(book, std::filesystem::file_size(book) - amount);
        return;
    }
    std::fstream file(book, std::ios::in | std::ios::out | std::ios::binary);
    file.seekp((amount - 1) * pageSize);
    file << std::string(pageSize, '\0');
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: book_damage_trial <work folder> <page:N|cut:N>...\n");
        return 2;
    }
    const std::filesystem::path work = argv[1];
    int first = 2, things = 600;
    if (argc > 3 && std::string(argv[2]) == "--things") {
        things = std::stoi(argv[3]);
        first = 4;
    }
    const GlobalState written =
        bench::thingBook(things, occurrencesPerThing, "2026-01-01T00:00:00.000Z", "trial-device");
    bool failed = false;
    for (int index = first; index < argc; ++index) {
        const std::string how = argv[index];
        const auto folder = work / ("damage-" + std::to_string(index));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        const auto url = folder / "book.sqlite";
        {
            BookDatabase book(url);
            book.sync([&](BookDatabase& db) {
                db.loadBook();
                db.storeBook(written);
            });
        } // the last connection's close folds the log into the file
        const auto size = std::filesystem::file_size(url);
        damage(url, how);
        std::filesystem::copy_file(url, folder / "damaged.sqlite",
                                   std::filesystem::copy_options::overwrite_existing);
        BookDatabase book(url);
        GlobalState loaded;
        std::optional<BookSalvage> salvage;
        try {
            loaded = book.sync([](BookDatabase& db) { return db.loadBook(); });
            salvage = book.sync([](BookDatabase& db) { return db.takeSalvage(); });
        } catch (const BookDatabase::Unavailable& unavailable) {
            std::printf("%-10s unavailable: %s\n", how.c_str(), unavailable.reason.c_str());
            failed = true;
            continue;
        }
        const std::size_t records = loaded.trackers.size() + loaded.occurrences.size();
        const std::size_t allRecords = written.trackers.size() + written.occurrences.size();
        std::printf("%-10s of %zu pages: %zu/%d things, %zu/%zu records back", how.c_str(),
                    static_cast<std::size_t>(size / pageSize), loaded.trackers.size(), things,
                    records, allRecords);
        if (salvage)
            std::printf("; salvage counted %s%zu unread%s%s", salvage->isEstimate ? "about " : "",
                        salvage->unreadRecords,
                        salvage->readToTheEnd ? "" : ", could not tell how many",
                        salvage->everyRecordRead ? ", every record read" : "");
        else
            std::printf("; no salvage");
        std::printf("\n");
        failed = failed || loaded.trackers.size() * 10 < static_cast<std::size_t>(things) * 9;
    }
    return failed ? 1 : 0;
}
