/*
 * Provides the common ground for tests of the journal pass: a journal in memory, settings and
 * limits that a test may change, and short ways to run a pass or only its reading part. The
 * helpers build contacts with the same names and stamps, so a record in a batch and one in a state
 * compare as equal. Settings and limits are handed over when a pass is made, so change them before
 * calling pass, run or reading.
 */
#pragma once

#include "core/cloud/CloudError.hpp"
#include "core/journal/JournalPass.hpp"
#include "tests/core/journal/LineFixtures.hpp"
#include "tests/support/journal/JournalMistakes.hpp"
#include "tests/support/journal/MemoryJournal.hpp"

#include <gtest/gtest.h>

namespace norvalle {

// A journal in memory, a pass over it and the state of the device running it.
class JournalFixture : public ::testing::Test {
protected:
    static constexpr const char* self = "mac-0000aaaa";
    static constexpr const char* other = "mac-0000bbbb";
    static constexpr const char* now = "2025-03-14T10:00:00.000Z";

    JournalPass pass(std::set<JournalPass::Mistake> mistakes = {}) {
        // The pass gets the address of this member, so the mistakes outlive the call that made the
        // pass. Making another pass replaces them for an earlier one as well, so use one pass at a
        // time.
        mistakes_ = testing::JournalMistakes(std::move(mistakes));
        JournalPass made(journal, self, settings, limits, 1);
        made.injectMistakes(&mistakes_);
        return made;
    }

    JournalReport run(const GlobalState& state, const JournalMemory& memory,
                      std::set<JournalPass::Mistake> mistakes = {}, bool confirmed = false) {
        return pass(std::move(mistakes)).run(state, memory, now, confirmed);
    }

    // A report about to read, as the pass starts it.
    JournalReport reading(const GlobalState& state, const JournalMemory& memory,
                          std::set<JournalPass::Mistake> mistakes = {}) {
        // Enters the pass at its reading stage, so a test sees the effect of reading without
        // anything being sent.
        JournalReport report = JournalReport::starting(state, memory);
        pass(std::move(mistakes)).readJournal(report);
        return report;
    }

    // A batch of another device holding one contact.
    static std::string contactBatch(const std::string& id, std::int64_t version = 1) {
        GlobalState batch;
        fixtures::putContact(batch, id, "Name " + id, fixtures::at, other);
        return testing::document(batch, version);
    }

    // Builds each contact just as contactBatch does, with the other device as writer. A state from
    // here therefore has nothing to send once such batches have been read.
    static GlobalState withContacts(std::initializer_list<const char*> ids) {
        GlobalState state;
        for (const char* id : ids) {
            fixtures::putContact(state, id, std::string("Name ") + id, fixtures::at, other);
        }
        return state;
    }

    static JournalMemory memoryAt(std::int64_t epoch, std::int64_t cursor, GlobalState account = {},
                                  std::int64_t base = 0, std::set<std::int64_t> skipped = {}) {
        // The base comes third in the memory but fourth among the parameters, because tests set
        // the account far more often.
        return JournalMemory{epoch, cursor, base, 1, std::move(skipped), std::move(account)};
    }

    testing::MemoryJournal journal;
    JournalSettings settings{10, 0.5, 1'000'000, 0.5};
    // Far above what the small documents here need, so nothing is split or refused for its size
    // until a test lowers one of them.
    JournalLimits limits{1'000'000, 1'000'000};

private:
    testing::JournalMistakes mistakes_;
};

// Runs the call and returns the code of the CloudError it failed with.
template <class Call> std::string failureCode(Call&& call) {
    // Only a CloudError is turned into a code. Other exceptions pass through and fail the test on
    // their own.
    try {
        call();
    } catch (const CloudError& error) {
        return error.code();
    }
    return "no failure";
}

} // namespace norvalle
