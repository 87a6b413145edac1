#include "app/storage/BookDatabase.hpp"
#include "tests/support/SQLiteProbe.hpp"
#include "tests/support/TempFolder.hpp"

#include <csignal>
#include <gtest/gtest.h>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace norvalle {
namespace {

// The k-th state of a run of saves: each step rewrites some contacts and deletes others.
GlobalState stateAt(std::int64_t k) {
    GlobalState state;
    for (int i = 0; i < 200; ++i) {
        auto id = "c" + std::to_string(i);
        auto stamp = "2025-01-01T00:00:00." + std::to_string(100 + k % 900) + "Z";
        if ((i * 7 + k) % 13 == 0)
            state.tombstones.emplace("contacts/" + id, Tombstone{stamp, "mac-0000aaaa"});
        else
            state.contacts.emplace(
                id, Stamped<Contact>(Contact{id, "v" + std::to_string((i + k) / 5), {}, {}, {}},
                                     stamp, "mac-0000aaaa"));
    }
    return state;
}

// Saves stateAt(first), stateAt(first + 1), ... and reports each committed k on `out`.
[[noreturn]] void saveUntilKilled(const std::filesystem::path& url, std::int64_t first, int out) {
    BookDatabase book(url);
    book.sync([](BookDatabase& db) { db.loadBook(); });
    for (auto k = first;; ++k) {
        auto state = stateAt(k);
        book.sync([&](BookDatabase& db) { db.storeBook(state); });
        if (::write(out, &k, sizeof k) != sizeof k)
            ::_exit(2);
    }
}

TEST(BookCrash, KilledWhileSavingReopensToACommittedState) {
    TempFolder temp;
    auto url = temp / "book.sqlite";
    std::mt19937 random(20250314);
    std::int64_t committed = -1; // the book starts empty
    for (int round = 0; round < 50; ++round) {
        int ends[2];
        ASSERT_EQ(::pipe(ends), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ends[0]);
            saveUntilKilled(url, committed + 1, ends[1]);
        }
        ::close(ends[1]);
        // Once the child saves, kill it at a random moment of the saves that follow.
        std::int64_t k;
        std::int64_t acknowledged = committed;
        if (::read(ends[0], &k, sizeof k) == sizeof k)
            acknowledged = k;
        std::this_thread::sleep_for(std::chrono::milliseconds(random() % 20));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round;
        while (::read(ends[0], &k, sizeof k) == sizeof k)
            acknowledged = k;
        ::close(ends[0]);

        EXPECT_EQ(SQLiteProbe(url).value("PRAGMA integrity_check"), "ok") << "round " << round;
        BookDatabase book(url);
        auto loaded = book.sync([](BookDatabase& db) { return db.loadBook(); });
        // Every acknowledged save is there; the one in flight may have committed too.
        if (loaded == stateAt(acknowledged + 1))
            committed = acknowledged + 1;
        else if (acknowledged >= 0)
            committed = acknowledged;
        ASSERT_EQ(loaded, committed >= 0 ? stateAt(committed) : GlobalState())
            << "round " << round << ", acknowledged " << acknowledged;
    }
    // Every round saved at least once: states 0 to 49 at the least.
    EXPECT_GE(committed, 49);
}

} // namespace
} // namespace norvalle
