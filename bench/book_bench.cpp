// The book with 100,000 lines: saving a one-record change, loading it, and the checks
// its start may run beside the load, on a book of contacts and on one of things with
// their occurrences. The loads run on the book's worker and are timed by the clock.
#include "app/storage/BookDatabase.hpp"
#include "app/storage/BookStatements.hpp"
#include "bench/ThingBook.hpp"
#include "core/journal/BookLine.hpp"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <sqlite3.h>
#include <stdlib.h>
#include <string_view>

namespace norvalle {
namespace {

constexpr int lines = 100'000;

GlobalState largeState() {
    GlobalState state;
    for (int i = 0; i < lines; ++i) {
        auto id = "contact-" + std::to_string(i);
        state.contacts.emplace(
            id, Stamped<Contact>(
                    Contact{id, "First " + std::to_string(i), "Last name", "Somewhere", {}},
                    "2025-03-14T09:26:53.120Z", "mac-0000aaaa"));
    }
    return state;
}

struct LargeBook {
    std::filesystem::path folder;
    std::filesystem::path url;
    GlobalState state;

    explicit LargeBook(GlobalState written = largeState()) : state(std::move(written)) {
        auto pattern = (std::filesystem::temp_directory_path() / "norvalle-bench-XXXXXX").string();
        folder = ::mkdtemp(pattern.data());
        url = folder / "book.sqlite";
        BookDatabase book(url);
        book.sync([&](BookDatabase& db) { db.storeBook(state); });
    }
    ~LargeBook() { std::filesystem::remove_all(folder); }
};

LargeBook& largeBook() {
    static LargeBook book;
    return book;
}

// The book as the program keeps it: 25,000 things with three done occurrences each, a
// line per record, with the indexes the program's schema gives the lines.
LargeBook& thingBook() {
    static LargeBook book(
        bench::thingBook(lines / 4, 3, "2025-03-14T09:26:53.120Z", "mac-0000aaaa"));
    return book;
}

// A committed change names the key it touched; a merged state is compared whole.
void saveOneChange(benchmark::State& run, bool hinted) {
    auto& fixture = largeBook();
    BookDatabase book(fixture.url);
    book.sync([](BookDatabase& db) { db.loadBook(); });
    auto state = fixture.state;
    auto touched =
        hinted ? std::optional<BookDatabase::TouchedKeys>({"contacts/contact-4242"}) : std::nullopt;
    int step = 0;
    for (auto _ : run) {
        auto& record = state.contacts.at("contact-4242");
        record.value.firstName = "Renamed " + std::to_string(++step);
        book.sync([&](BookDatabase& db) { db.storeBook(state, touched); });
    }
}

void BM_SaveOneChangeIn100kLines(benchmark::State& run) {
    saveOneChange(run, true);
}
BENCHMARK(BM_SaveOneChangeIn100kLines)->Unit(benchmark::kMillisecond);

void BM_SaveMergedStateIn100kLines(benchmark::State& run) {
    saveOneChange(run, false);
}
BENCHMARK(BM_SaveMergedStateIn100kLines)->Unit(benchmark::kMillisecond);

// What a caller pays to hand over a copy of its state.
void BM_CopyStateOf100kLines(benchmark::State& run) {
    const auto& state = largeBook().state;
    for (auto _ : run) {
        GlobalState copy = state;
        benchmark::DoNotOptimize(copy);
    }
}
BENCHMARK(BM_CopyStateOf100kLines)->Unit(benchmark::kMillisecond);

// The start's load, its check run beside it on a connection of its own and waited for.
void load(benchmark::State& run, LargeBook& fixture) {
    for (auto _ : run) {
        BookDatabase book(fixture.url);
        auto state = book.sync([](BookDatabase& db) { return db.loadBook(); });
        benchmark::DoNotOptimize(state);
    }
}

void BM_Load100kLines(benchmark::State& run) {
    load(run, largeBook());
}
BENCHMARK(BM_Load100kLines)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Load100kLinesOfThings(benchmark::State& run) {
    load(run, thingBook());
}
BENCHMARK(BM_Load100kLinesOfThings)->Unit(benchmark::kMillisecond)->UseRealTime();

// The two checks the start may run on the book beside its load, each on a connection of
// its own as the start runs it: the quick check reads every page; the integrity check
// also compares each index with its table and each key with its neighbours.
void runCheck(benchmark::State& run, const char* check, LargeBook& fixture = largeBook()) {
    for (auto _ : run) {
        sqlite3* db = nullptr;
        sqlite3_open_v2(fixture.url.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, check, -1, &statement, nullptr);
        if (sqlite3_step(statement) != SQLITE_ROW ||
            std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))) !=
                "ok")
            run.SkipWithError("the book does not pass");
        sqlite3_finalize(statement);
        sqlite3_close_v2(db);
    }
}

void BM_QuickCheckOf100kLines(benchmark::State& run) {
    runCheck(run, BookStatements::quickCheck);
}
BENCHMARK(BM_QuickCheckOf100kLines)->Unit(benchmark::kMillisecond);

void BM_IntegrityCheckOf100kLines(benchmark::State& run) {
    runCheck(run, BookStatements::integrityCheck);
}
BENCHMARK(BM_IntegrityCheckOf100kLines)->Unit(benchmark::kMillisecond);

void BM_QuickCheckOf100kLinesOfThings(benchmark::State& run) {
    runCheck(run, BookStatements::quickCheck, thingBook());
}
BENCHMARK(BM_QuickCheckOf100kLinesOfThings)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_IntegrityCheckOf100kLinesOfThings(benchmark::State& run) {
    runCheck(run, BookStatements::integrityCheck, thingBook());
}
BENCHMARK(BM_IntegrityCheckOf100kLinesOfThings)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace norvalle

namespace norvalle {
namespace {

void BM_KeyChangesOf100kLines(benchmark::State& run) {
    auto written = largeBook().state;
    auto current = written;
    current.contacts.at("contact-4242").value.firstName = "Renamed";
    for (auto _ : run)
        benchmark::DoNotOptimize(BookLine::keyChanges(written, current));
}
BENCHMARK(BM_KeyChangesOf100kLines)->Unit(benchmark::kMillisecond);

void BM_SaveOneChangeInASmallBook(benchmark::State& run) {
    auto& fixture = largeBook();
    BookDatabase book(fixture.folder / "small.sqlite");
    GlobalState state;
    state.contacts = {*fixture.state.contacts.begin()};
    int step = 0;
    for (auto _ : run) {
        state.contacts.begin()->second.value.firstName = "Renamed " + std::to_string(++step);
        book.sync([&](BookDatabase& db) { db.storeBook(state); });
    }
}
BENCHMARK(BM_SaveOneChangeInASmallBook)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace norvalle
