// The account wizard's request runner over the model and a driver that records what it
// is asked: the failure it stores, its busy mark, the forms it refuses, and the answers
// to the other-account question.
#include "app/backup/BackupWizardRunner.hpp"

#include "tests/app/model/AppModelFixture.hpp"
#include "tests/app/shell/ShellApplication.hpp"
#include "tests/support/SQLiteProbe.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace norvalle {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Requests stay unanswered in syncChanges until a test calls answer(), so the state between a
// request and its end can be checked.
class BackupWizardRunnerTest : public AppModelFixture {
public:
    std::unique_ptr<BackupWizardRunner> runner;

    void SetUp() override {
        AppModelFixture::SetUp();
        testing::shellApplication();
        makeModel();
        // Set by hand so that the edges are known here: a password of 9 characters is one too
        // short.
        CloudLimits limits;
        limits.passwordMinLength = 10;
        limits.passwordMaxLength = 128;
        runner = std::make_unique<BackupWizardRunner>(*model, limits);
    }

    FakeSyncDriver& driver() { return *syncChanges.driver; }
    // Answers the oldest request waiting.
    void answer(std::optional<CloudError> error) {
        // The callback leaves the queue before it runs, so a request started from within it joins
        // a queue that no longer holds the answered one.
        ASSERT_FALSE(syncChanges.unanswered.empty());
        auto done = std::move(syncChanges.unanswered.front());
        syncChanges.unanswered.pop_front();
        done(error);
    }
    // The failure is kept in the model's session and not in the runner, so it can still be read
    // once the runner is gone.
    const std::optional<CloudError>& failure() const { return model->session().backupFailure(); }

    // Gives the book a line to lose. The refusing trigger in the last test fires per deleted row,
    // so with an empty book it would stop nothing.
    void putThing() {
        model->commit([](GlobalState& state, const std::string& stamp, const std::string& device) {
            const Tracker thing = ActionFixture::thing("t-1", "Water the plants", Schedule::once());
            state.trackers.insert_or_assign(thing.id, Stamped<Tracker>(thing, stamp, device));
        });
    }
};

TEST_F(BackupWizardRunnerTest, ARequestClearsTheFailureIsBusyUntilItEndsAndStoresItsError) {
    // An older failure is planted first, to prove that starting a request removes it.
    model->session().setBackupFailure(CloudError("rate_limited", 429));
    std::vector<bool> ended;
    QObject::connect(runner.get(), &BackupWizardRunner::requestEnded,
                     [&ended](bool succeeded) { ended.push_back(succeeded); });

    ASSERT_TRUE(runner->logIn(" ada@example.org\t", "  secret "));
    EXPECT_EQ(failure(), std::nullopt) << "the banner goes as the request starts";
    EXPECT_TRUE(runner->isBusy());
    EXPECT_FALSE(runner->logIn("ada@example.org", "again")) << "one request at a time";
    answer(CloudError("credentials_invalid", 401));
    EXPECT_FALSE(runner->isBusy());
    EXPECT_EQ(failure(), CloudError("credentials_invalid", 401));

    ASSERT_TRUE(runner->logIn("ada@example.org", "secret"));
    answer(std::nullopt);
    EXPECT_EQ(failure(), std::nullopt);
    EXPECT_THAT(ended, ElementsAre(false, true));
    // Three log-ins were tried but two are recorded: the one made while the first was waiting
    // never reached the driver. The space before the address and the tab after it are gone.
    EXPECT_THAT(syncChanges.requests, ElementsAre("logIn ada@example.org", "logIn ada@example.org"))
        << "the address is sent without its blanks";
}

TEST_F(BackupWizardRunnerTest, IncompleteFormsSendNothingAndShowNothing) {
    model->session().setBackupFailure(CloudError("rate_limited", 429));
    struct Case {
        const char* reason;
        std::function<bool()> start;
    };
    // Each form breaks a single rule. "ABCD-EFGO" has its eight symbols and fails on the letter O,
    // while "ABCD-EFG" has one symbol too few. The last is refused because the driver holds no
    // sign-up to take an address from.
    const Case cases[] = {
        {"no domain", [&] { return runner->logIn("ada@example", "secret"); }},
        {"no password", [&] { return runner->logIn("ada@example.org", ""); }},
        {"a code with an O", [&] { return runner->signInWithCode("ABCD-EFGO"); }},
        {"seven symbols", [&] { return runner->signInWithCode("ABCD-EFG"); }},
        {"an address of three pieces", [&] { return runner->sendSignupCode("a@b@c.d"); }},
        {"five digits", [&] { return runner->verifySignupCode("12345"); }},
        {"nine characters", [&] { return runner->createPassword("123456789", false); }},
        {"no sign-up to log in to", [&] { return runner->logInExisting("secret"); }},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(c.start()) << c.reason;
    EXPECT_THAT(syncChanges.requests, IsEmpty());
    EXPECT_EQ(failure(), CloudError("rate_limited", 429)) << "an incomplete form clears nothing";
    EXPECT_FALSE(runner->isBusy());
}

TEST_F(BackupWizardRunnerTest, EachFormSendsWhatTheDriverExpects) {
    // The calls are kept as functions so that each starts only after the one before was answered;
    // the runner refuses a second request while one waits.
    const std::function<bool()> starts[] = {
        [&] { return runner->signInWithCode("abcd\u2013efgh"); },
        [&] { return runner->sendSignupCode(" ada@example.org "); },
        [&] { return runner->verifySignupCode("123456"); },
        [&] { return runner->createPassword(QString::fromUtf8("🇫🇷").repeated(10), true); },
        [&] {
            // Only the password is passed to logInExisting(); the address comes from the driver's
            // sign-up, which therefore has to be set before the call.
            syncChanges.signup =
                SyncDriver::Signup{SyncDriver::Signup::Step::existingAccount, "bo@example.org", {}};
            return runner->logInExisting("x");
        },
    };
    for (const auto& start : starts) {
        ASSERT_TRUE(start());
        answer(std::nullopt);
    }
    EXPECT_THAT(syncChanges.requests,
                ElementsAre("signInWithCode ABCDEFGH", "sendSignupCode ada@example.org",
                            "verifySignupCode 123456", "createPassword consent",
                            "logIn bo@example.org"));
}

TEST_F(BackupWizardRunnerTest, AnAnswerAfterTheRunnerIsGoneTouchesNothing) {
    ASSERT_TRUE(runner->sendSignupCode("ada@example.org"));
    // The callback outlives the runner in the driver's queue. Answering it must neither reach the
    // destroyed runner nor store the error in the session.
    runner.reset();
    answer(CloudError("rate_limited", 429));
    EXPECT_EQ(failure(), std::nullopt) << "nothing is left to write it";
}

TEST_F(BackupWizardRunnerTest, TheOtherAccountAnswersJoinOnlyAPendingSession) {
    putThing();
    syncChanges.otherAccount = SyncDriver::OtherAccount{"ada@example.org", "bo@example.org"};

    // The pending session is checked before the book is touched. In the other order, the user's
    // things would be erased with no account to join.
    runner->emptyBook();
    EXPECT_THAT(syncChanges.requests, IsEmpty()) << "no session waits: nothing is emptied";
    EXPECT_EQ(model->state().trackers.size(), 1u);

    syncChanges.hasPendingSession = true;
    runner->keepBook();
    answer(std::nullopt);
    // Cancelling is given no answer here, and the next emptyBook() still starts, so it does not
    // leave the runner busy.
    runner->cancelOtherAccount();
    runner->emptyBook();
    // Checked before the answer arrives: the book is already empty while the join is still
    // waiting.
    EXPECT_TRUE(model->state().trackers.empty()) << "the book is emptied before the join";
    EXPECT_TRUE(runner->isBusy());
    answer(std::nullopt);
    EXPECT_THAT(syncChanges.requests, ElementsAre("keepBookForOtherAccount", "dropPendingSession",
                                                  "emptyBookForOtherAccount"));
}

TEST_F(BackupWizardRunnerTest, ABookThatCannotBeEmptiedJoinsNothing) {
    putThing();
    syncChanges.otherAccount = SyncDriver::OtherAccount{"ada@example.org", "bo@example.org"};
    syncChanges.hasPendingSession = true;
    // The trigger aborts the deletion, so emptying fails before any request. Joining anyway would
    // bring the old account's things into the other one.
    SQLiteProbe(folder / "book.sqlite")
        .run("CREATE TRIGGER refuse BEFORE DELETE ON line "
             "BEGIN SELECT RAISE(ABORT, 'database is locked'); END");
    DiagnosticLines diagnostics;

    runner->emptyBook();
    EXPECT_THAT(syncChanges.requests, IsEmpty());
    EXPECT_TRUE(runner->eraseFailed());
    EXPECT_EQ(model->state().trackers.size(), 1u);
    EXPECT_TRUE(syncChanges.otherAccount) << "the question stays open";

    runner->keepBook();
    // The message goes when the next answer is given, without waiting for the driver to reply.
    EXPECT_FALSE(runner->eraseFailed()) << "the next answer clears the message";
}

} // namespace
} // namespace norvalle
