// The book at start and at the unavailable screen's retry, through the program's own
// pieces: the single-instance lock taken before the book opens, the cause the alert
// names, and a damaged book set aside and told of once.

#include "app/model/session/AppSession.hpp"
#include "app/presentation/gui/ShellLook.hpp"
#include "app/shell/BookSetAsideBanner.hpp"
#include "app/shell/BookUnavailableView.hpp"
#include "app/shell/InstanceServer.hpp"
#include "app/shell/InstanceSocketName.hpp"
#include "app/storage/BookUnavailability.hpp"
#include "core/records/RecordEdits.hpp"
#include "tests/app/shell/ShellViewFixture.hpp"
#include "tests/support/BookFaults.hpp"
#include "tests/support/DiagnosticLines.hpp"
#include "tests/support/DiskDamage.hpp"
#include "tests/support/FolderFiles.hpp"
#include "tests/support/SQLiteProbe.hpp"

#include <QProcess>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <cerrno>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <set>
#include <unistd.h>

namespace norvalle {
namespace {

using namespace std::chrono_literals;
using ::testing::HasSubstr;
using ::testing::Not;

// Runs the model with the program's real lock on the book. The lock belongs to the process and not
// to the model, so the fixture gives it back after each test.
class BookLockAtRetryTest : public AppModelFixture {
protected:
    void SetUp() override {
        AppModelFixture::SetUp();
        testing::shellApplication();
    }
    void TearDown() override {
        // The model goes first, so that the book is closed before the lock is given up. In the
        // other order another copy could take the lock while this one still had the book open.
        model.reset();
        releaseBookLock();
    }
};

// A start whose lock file cannot be used (here a folder in its place, which root cannot
// open either) leaves a well-formed book closed; a retry while another copy holds the
// lock says so and goes on; the retry after both are gone holds the lock before the book
// opens, so that a later launch hands itself over to this copy.
TEST_F(BookLockAtRetryTest, TheBookOpensOnlyUnderItsLockAndALaterLaunchIsHandedOver) {
    // Leaves a sound book with one known setting. Whether "Ada" can be read later tells if the
    // book was opened, and the reset closes the file before the lock comes into play.
    makeModel();
    model->commit([](GlobalState& state, const std::string& stamp, const std::string& device) {
        setSetting(state, "share.name", "Ada", stamp, device);
    });
    model.reset();

    // The model calls this before it opens the book, at the start and at each retry, so it has to
    // be set before makeModel().
    lockBook = [this] { return lockBeforeOpeningBook(folder); };
    std::filesystem::create_directory(folder / "book.lock");
    DiagnosticLines diagnostics;
    makeModel();
    ASSERT_TRUE(model->isBookUnavailable());
    EXPECT_EQ(model->bookUnavailability(),
              (BookUnavailability{BookUnavailability::Cause::lockIsNoFile,
                                  BookFault::ofErrno(EISDIR, folder), std::nullopt}));
    EXPECT_FALSE(model->state().settings.contains("share.name")) << "opened without its lock";
    EXPECT_EQ(model->calendarsRevision(), 0) << "nothing started";

    std::filesystem::remove(folder / "book.lock");
    {
        // Taken in this same process, which is why the holder's pid below is our own. The block's
        // end gives the lock back, and the retry that follows could not succeed without that.
        const BookLock otherCopy = BookLock::take(folder, 0ms);
        ASSERT_EQ(otherCopy.outcome(), BookLock::Outcome::locked);
        model->reopenBook();
        ASSERT_TRUE(model->isBookUnavailable());
        // The lines below read through the optional, so an empty one has to stop the test here.
        ASSERT_TRUE(model->bookUnavailability());
        EXPECT_EQ(model->bookUnavailability()->cause, BookUnavailability::Cause::openElsewhere);
        EXPECT_EQ(model->bookUnavailability()->holderPid, ::getpid());
        EXPECT_EQ(model->bookUnavailability()->fault.folder, folder);
    }

    // Nothing stands in the way now: the folder is gone and the other copy's lock has been
    // released.
    model->reopenBook();
    ASSERT_FALSE(model->isBookUnavailable());
    EXPECT_EQ(model->bookUnavailability(), std::nullopt);
    EXPECT_EQ(model->state().settings.at("share.name").value, "Ada");
    // The revision was 0 after the refused start and is 1 now, so what a normal start sets going
    // was held back until the book opened.
    EXPECT_EQ(model->calendarsRevision(), 1) << "started";
    // A second take is refused even within one process, so this attempt fails only if somebody
    // holds the lock, and here that is the model's retry.
    EXPECT_EQ(BookLock::take(folder, 0ms).outcome(), BookLock::Outcome::heldElsewhere)
        << "the retry holds the lock";

    // The socket's name is made from the folder, which is how a later launch on the same book
    // finds this copy. The server must listen before the second process starts.
    InstanceServer server(instanceSocketName(folder));
    ASSERT_TRUE(server.listen());
    std::vector<InstanceMessage> received;
    QObject::connect(&server, &InstanceServer::messageReceived,
                     [&](const InstanceMessage& message) { received.push_back(message); });
    const auto log = temp / "copies.log";
    QProcess second;
    second.start(NORVALLE_RELAUNCH_COPY, {QString::fromStdString(folder.string()), "fr",
                                          QString::fromStdString(log.string())});
    ASSERT_TRUE(second.waitForStarted());
    // Waits while the event loop runs, because this thread also has to answer the second process.
    // A blocking wait would leave that process without a reply.
    ASSERT_TRUE(testing::runUntil([&] { return second.state() == QProcess::NotRunning; }, 8000));
    const std::string errors = second.readAllStandardError().toStdString();
    EXPECT_EQ(second.exitCode(), 0) << errors;
    EXPECT_THAT(errors, HasSubstr("handed over"));
    // The message may be delivered after the process has ended. The result of the wait is not
    // used, as the count on the next line decides.
    testing::runUntil([&] { return !received.empty(); }, 2000);
    EXPECT_EQ(received.size(), 1u);
    EXPECT_TRUE(readFile(log).empty()) << "the second launch ran on the same book";
}

// Each cause in the user's words, then what to do, with the folder; another copy only
// when the lock says so. The lock file is named only where it is the lock file's own fault.
TEST(BookUnavailableMessage, NamesEachCauseWithItsFolder) {
    const std::filesystem::path folder = "/home/ada/.local/share/Norvalle";
    using Cause = BookUnavailability::Cause;
    // The expected texts are whole sentences or telling pieces of them, since each is looked for
    // inside the message. The number after the fault is the holder's process, and the name after
    // it the holder's computer.
    const struct {
        BookUnavailability unavailability;
        const char* english;
        const char* french;
    } cases[] = {
        {{Cause::fault, {BookFault::Cause::diskFull, folder}, {}},
         "The disk that holds your book (folder /home/ada/.local/share/Norvalle) is full, so "
         "your book cannot be opened. Free some space on it, then try again.",
         "est plein\u00a0: votre carnet ne peut pas être ouvert. Libérez de la place"},
        {{Cause::fault, {BookFault::Cause::folderNotWritable, folder}, {}},
         "Norvalle cannot write in the folder that holds your book "
         "(/home/ada/.local/share/Norvalle). Make the folder writable for your account, then "
         "try again.",
         "Norvalle ne peut pas écrire dans le dossier qui contient votre carnet"},
        {{Cause::fault, {BookFault::Cause::unreadable, folder}, {}},
         "cannot be read",
         "ne peut pas être lu"},
        {{Cause::lockUnusable, {BookFault::Cause::folderNotWritable, folder}, {}},
         "Norvalle cannot use the file “book.lock” in the folder that holds your book",
         "Norvalle ne peut pas utiliser le fichier «\u00a0book.lock\u00a0»"},
        {{Cause::openElsewhere, {BookFault::Cause::unreadable, folder}, 4321},
         "open in another copy of Norvalle (process 4321). Quit the other copy, then try again.",
         "ouvert par une autre copie de Norvalle (processus 4321). Quittez l'autre copie"},
        {{Cause::lockIsNoFile, {BookFault::Cause::unreadable, folder}, {}},
         "Something other than a file stands in place of the lock file",
         "Autre chose qu'un fichier"},
        {{Cause::heldByOtherProgram, {BookFault::Cause::unreadable, folder}, 77},
         "held by another program",
         "tenu par un autre programme"},
        {{Cause::dataFolderIsFile, {BookFault::Cause::unreadable, folder}, {}},
         "A file stands where the folder",
         "Un fichier se trouve à la place du dossier"},
        {{Cause::bookIsFolder, {BookFault::Cause::unreadable, folder}, {}},
         "“book.sqlite” is a folder",
         "«\u00a0book.sqlite\u00a0» est un dossier"},
        {{Cause::bookIsDanglingLink, {BookFault::Cause::unreadable, folder}, {}},
         "a link to a file that does not exist",
         "un lien vers un fichier qui n'existe pas"},
        {{Cause::newerBook, {BookFault::Cause::unreadable, folder}, {}},
         "made by a newer version of Norvalle",
         "version plus récente de Norvalle"},
        {{Cause::openElsewhere, {BookFault::Cause::unreadable, folder}, 4321, "workshop-pc"},
         "open in another copy of Norvalle, on the computer “workshop-pc” (process 4321). Quit "
         "Norvalle on “workshop-pc”, then choose Try again.",
         "sur l'ordinateur «\u00a0workshop-pc\u00a0» (processus 4321). Quittez Norvalle"},
        {{Cause::damagedBookNotMovedAside, {BookFault::Cause::unreadable, folder}, {}},
         "is damaged and could not be moved aside, so it was left unchanged",
         "n'a pas pu être mis de côté"},
    };
    std::set<std::string> texts;
    for (const auto& c : cases) {
        const auto english = bookUnavailableMessage(englishTexts().phrases(), c.unavailability);
        const auto french = bookUnavailableMessage(frenchTexts().phrases(), c.unavailability);
        EXPECT_THAT(english, HasSubstr(c.english));
        EXPECT_THAT(french, HasSubstr(c.french));
        // The folder must appear in both languages, also where the expected piece above leaves it
        // out.
        for (const auto& text : {english, french})
            EXPECT_THAT(text, HasSubstr(folder.string()));
        // Advice to quit another copy would mislead a user whose trouble is a full disk or a
        // damaged book.
        if (c.unavailability.cause != Cause::openElsewhere) {
            EXPECT_THAT(english, Not(HasSubstr("another copy")));
        }
        // openElsewhere comes from the lock too, but its message must not name the file: the
        // remedy is to quit the other copy, not to touch book.lock.
        if (c.unavailability.cause != Cause::lockUnusable &&
            c.unavailability.cause != Cause::lockIsNoFile &&
            c.unavailability.cause != Cause::heldByOtherProgram) {
            EXPECT_THAT(english, Not(HasSubstr("book.lock")));
        }
        texts.insert(english);
    }
    // Thirteen cases have to give thirteen different English messages. The set drops equal ones,
    // so two causes told in the same words would make it smaller. The two openElsewhere cases
    // differ by the computer's name.
    EXPECT_EQ(texts.size(), std::size(cases));
}

// Tests the banner above the screens that tells of a book set aside or opened without a lock. The
// notice is kept in the model, so every banner made for that model shows it until one is closed.
class BookSetAsideTest : public ShellViewFixture {
protected:
    // The banner at the width of the screens' column, on the look's background.
    struct Placed {
        QWidget place;
        // Owned by place as its child widget, so it lives as long as this struct.
        BookSetAsideBanner* banner;

        Placed(AppModel& model, const ViewEnvironment& environment) {
            norvalle::applyLook(place, environment);
            place.setAutoFillBackground(true);
            auto* column = new QVBoxLayout(&place);
            column->setContentsMargins(0, 0, 0, 0);
            banner = new BookSetAsideBanner(model, environment, &place);
            column->addWidget(banner);
        }

        void shoot(const std::string& name) {
            // The message wraps, so its height depends on the width. The layout is asked for the
            // height at 760 pixels, which keeps long texts from being cut off in the picture.
            place.resize(760, place.layout()->totalHeightForWidth(760));
            // The class name is needed, as plain shoot would find this method and not the
            // fixture's.
            ShellViewFixture::shoot(place, name);
        }
    };
};

// A real book cut to half its length while the program was closed: the start sets it
// aside, opens a new book with the records of the half that is left and the window says
// so once, naming the kept file and its folder, and the backup while it is on.
TEST_F(BookSetAsideTest, ADamagedBookIsSaidOnceWithTheNameItIsKeptUnder) {
    // 400 names of 125 characters or more come to at least 50,000 bytes, so the contacts fill much
    // of the file and a cut at half its length falls among them.
    model->commit([](GlobalState& state, const std::string& stamp, const std::string& device) {
        for (int i = 0; i < 400; ++i) {
            const std::string id = "c" + std::to_string(i);
            state.contacts.insert_or_assign(
                id, Stamped<Contact>(Contact{id, "Anne " + std::string(120, 'x'), {}, {}, {}},
                                     stamp, device));
        }
    });
    // Closes the book first, so that the file is complete on disk and nothing writes to it while
    // it is measured and cut.
    model.reset();
    const auto book = folder / "book.sqlite";
    const auto size = std::filesystem::file_size(book);
    ASSERT_GT(size, 64u * 1024);
    std::filesystem::resize_file(book, size / 2);

    DiagnosticLines diagnostics;
    makeModel();
    ASSERT_FALSE(model->isBookUnavailable());
    // Half the file should give back about 200 of the 400 contacts. The bounds are wide because
    // the file also holds other pages than those of the contacts.
    EXPECT_GT(model->state().contacts.size(), 150u);
    EXPECT_LT(model->state().contacts.size(), 250u);
    ASSERT_TRUE(model->setAsideBook());
    const std::filesystem::path kept = *model->setAsideBook();
    EXPECT_EQ(kept.parent_path(), folder);
    EXPECT_THAT(kept.filename().string(),
                ::testing::MatchesRegex(R"(book\.unreadable-[0-9T-]+Z\.sqlite)"));
    // The kept file is the cut one, byte count unchanged: the records are read out of it without
    // repairing it in place.
    EXPECT_EQ(std::filesystem::file_size(kept), size / 2) << "kept as it was";

    // A banner takes its language when it is made, so each language gets its own. The notice is
    // still there for the second one because nobody has closed the first.
    for (const std::string language : {"en", "fr"}) {
        Placed placed(*model, environment(ColorScheme::light, TextSize::large, language));
        placed.shoot("book-set-aside-" + language);
        const std::string message = placed.banner->message().toStdString();
        EXPECT_THAT(message, HasSubstr(kept.filename().string())) << language;
        EXPECT_THAT(message, HasSubstr(folder.string())) << language;
        EXPECT_THAT(message,
                    Not(HasSubstr(textsIn(language).phrases().text("notebook.setAside.backup"))))
            << "backup is off";
        EXPECT_FALSE(placed.banner->backupButton()->isVisibleTo(placed.banner));
    }

    Placed placed(*model, environment(ColorScheme::dark));
    BookSetAsideBanner& banner = *placed.banner;
    // The banner is already standing when the backup goes on, so it has to take up the change by
    // itself and add the sentence and the button.
    static_cast<FakeSyncDriver&>(model->cloud()).setPhase(SyncPhase::on);
    placed.shoot("book-set-aside-backup-dark");
    EXPECT_THAT(banner.message().toStdString(),
                HasSubstr(englishTexts().phrases().text("notebook.setAside.backup")));
    ASSERT_TRUE(banner.backupButton()->isVisible());
    banner.backupButton()->click();
    EXPECT_EQ(model->session().settingsTab(), SettingsTab::backup);

    // Closing clears the notice in the model as well as hiding the banner, so a banner made later
    // has nothing to tell.
    banner.closeButton()->click();
    EXPECT_EQ(model->setAsideBook(), std::nullopt);
    EXPECT_FALSE(banner.isVisible());

    // This start finds the new book, which is sound, so there is no set-aside to tell of.
    makeModel();
    EXPECT_EQ(model->setAsideBook(), std::nullopt) << "the next start tells nothing again";
}

// With the lock file unusable, neither the start nor a retry touches the book, damaged as
// it is: no connection, no set-aside, no new file. Once the lock is had, the damaged
// book goes aside as it was and what reads of it is kept; the window says how much was
// lost and where the book was kept.
TEST_F(BookSetAsideTest, NothingTouchesTheBookBeforeItsLockIsHeld) {
    model->commit([](GlobalState& state, const std::string& stamp, const std::string& device) {
        for (int i = 0; i < 400; ++i) {
            // Starting at 1000 gives all ids the same length, c1000 to c1399, so their order as
            // text is also the order of their numbers.
            const std::string id = "c" + std::to_string(1000 + i);
            state.contacts.insert_or_assign(
                id, Stamped<Contact>(Contact{id, "Anne " + std::string(120, 'x'), {}, {}, {}},
                                     stamp, device));
        }
    });
    model.reset();
    const auto book = folder / "book.sqlite";
    // Only the last 1000 bytes go, a small part of the file. Most contacts can still be read,
    // which is why more than 300 are expected below.
    std::filesystem::resize_file(book, std::filesystem::file_size(book) - 1000);
    std::filesystem::create_directory(folder / "book.lock");
    // Taken after the damage and after the folder book.lock is made, so any difference found later
    // is the model's doing.
    const auto before = folderFiles(folder);

    lockBook = [this] { return lockBeforeOpeningBook(folder); };
    makeModel();
    ASSERT_TRUE(model->isBookUnavailable());
    EXPECT_EQ(model->bookUnavailability()->cause, BookUnavailability::Cause::lockIsNoFile);
    // The retry meets the same obstacle as the start and has to leave the files just as they were.
    model->reopenBook();
    ASSERT_TRUE(model->isBookUnavailable());
    EXPECT_EQ(folderFiles(folder), before) << "the book was touched without its lock";

    std::filesystem::remove(folder / "book.lock");
    model->reopenBook();
    ASSERT_FALSE(model->isBookUnavailable());
    ASSERT_TRUE(model->setAsideBook());
    // Compares the contents, as the name has changed: moving the book aside must not alter a byte
    // of what was found.
    EXPECT_EQ(contentsOf(readFile(*model->setAsideBook())), before.at("book.sqlite"))
        << "kept as it was";
    ASSERT_TRUE(model->salvagedBook());
    const auto kept = model->state().contacts.size();
    EXPECT_GT(kept, 300u);
    const auto& salvage = *model->salvagedBook();
    // Every contact should be accounted for, either kept or counted as unread by the salvage or by
    // the store. With 370 kept and 30 unread, the sum is 400.
    const auto counted = kept + salvage.unreadRecords + model->stateStore().unreadLineCount();
    // An estimate may miss by up to 20, so 380 to 420 passes. A salvage that read to the end must
    // count exactly. One that did neither promises no total, so none is checked.
    if (salvage.isEstimate) {
        EXPECT_NEAR(double(counted), 400.0, 20.0);
    } else if (salvage.readToTheEnd) {
        EXPECT_EQ(counted, 400u);
    }
    const std::string said =
        BookSetAsideBanner(*model, environment(ColorScheme::light)).message().toStdString();
    // The word "about" is looked for only when the number is an estimate and more than one record
    // is missing.
    if (salvage.isEstimate && salvage.unreadRecords > 1) {
        EXPECT_THAT(said, HasSubstr("about " + std::to_string(salvage.unreadRecords)));
    }
    EXPECT_THAT(said, HasSubstr(model->setAsideBook()->filename().string()));
    EXPECT_THAT(said, HasSubstr(folder.string()));
    // Contacts were saved from the old book, so calling the new one empty would be false.
    EXPECT_THAT(said, Not(HasSubstr("new, empty book")));
    // Closes the book before the lock is given up, and gives it up here because this class has no
    // TearDown that does so.
    model.reset();
    releaseBookLock();
}

// A write that finds the book damaged while the program runs sets it aside on the
// book's worker; the window says so as it does at the start.
TEST_F(BookSetAsideTest, ABookSetAsideByAWriteIsSaidAsAtTheStart) {
    model->commit([](GlobalState& state, const std::string& stamp, const std::string& device) {
        setSetting(state, "share.name", "Ada", stamp, device);
    });
    // An empty job waits its turn on the worker, so once it returns the commit above has been
    // written. The damage must not meet a write that is still under way.
    model->stateStore().database.sync([](BookDatabase&) {});
    ASSERT_EQ(model->setAsideBook(), std::nullopt);
    {
        SQLiteProbe probe(folder / "book.sqlite");
        // Asks SQLite's own schema for the page where this table begins, so that the damage hits a
        // chosen place whatever the layout of the file.
        const auto page = std::stoll(
            probe.value("SELECT rootpage FROM sqlite_master WHERE name = 'line_unsent'"));
        const auto pageSize = std::stoll(probe.value("PRAGMA page_size"));
        // Moves the pages waiting in the WAL into the main file. A newer copy left in the WAL
        // would be read in place of the damaged page and hide the damage.
        BookFaults::checkpoint(model->stateStore().database);
        // SQLite counts pages from 1: with pages of 4096 bytes, page 5 begins at byte 16384.
        damagePage(folder / "book.sqlite", page, pageSize);
    }
    // The model's connection is still open and may hold the good page in memory. It has to forget
    // it, or the next write would not notice the damage.
    BookFaults::forgetReadPages(model->stateStore().database);

    DiagnosticLines diagnostics;
    model->commit([](GlobalState& state, const std::string& stamp, const std::string& device) {
        setSetting(state, "share.name", "Bea", stamp, device);
    });
    // The write runs on the worker and the news comes back later, so the notice is waited for and
    // not read straight after the commit.
    ASSERT_TRUE(testing::runUntil([&] { return model->setAsideBook().has_value(); }));
    EXPECT_EQ(model->setAsideBook()->parent_path(), folder);
    Placed placed(*model, environment(ColorScheme::light));
    EXPECT_THAT(placed.banner->message().toStdString(),
                HasSubstr(model->setAsideBook()->filename().string()));
    // The place is never shown in this test, so isVisible() would be false in any case.
    // isVisibleTo() tells whether the banner would appear together with it.
    EXPECT_TRUE(placed.banner->isVisibleTo(&placed.place));
}

// Where no lock works on the data folder's file system the book opens without one, and
// the banner says that a second copy is not kept out, in words for each cause.
TEST_F(BookSetAsideTest, ABookOpenedWithoutALockSaysWhy) {
    const struct {
        int systemErrno;
        const char* english;
        const char* french;
    } cases[] = {
        {ENOLCK, "no lock service", "pas de service de verrous"},
        {EOPNOTSUPP, "cannot lock files", "ne sait pas verrouiller"},
        {ENOSYS, "This system offers no file locks", "Ce système n'offre pas de verrous"},
    };
    std::set<std::string> texts;
    for (const auto& c : cases) {
        // No reason to refuse the book, but an errno: the model opens it and keeps the errno for
        // the banner to explain.
        lockBook = [&c] { return BookLockCheck{std::nullopt, c.systemErrno}; };
        makeModel();
        ASSERT_FALSE(model->isBookUnavailable()) << c.english;
        EXPECT_EQ(model->unguardedBookErrno(), c.systemErrno);
        for (const auto& [language, words] :
             {std::pair{"en", c.english}, std::pair{"fr", c.french}}) {
            // Made anew for each language. The notice outlasts both banners, since neither of them
            // is closed.
            Placed placed(*model, environment(ColorScheme::light, TextSize::large, language));
            const auto message = placed.banner->message().toStdString();
            EXPECT_THAT(message, HasSubstr(words)) << language;
            EXPECT_THAT(message, HasSubstr(folder.string())) << language;
            texts.insert(message);
            if (c.systemErrno == ENOLCK)
                placed.shoot(std::string("book-unguarded-") + language);
        }
        Placed placed(*model, environment(ColorScheme::light));
        // The close button has to clear the errno in the model too, or the next banner would tell
        // the same thing again.
        placed.banner->closeButton()->click();
        EXPECT_EQ(model->unguardedBookErrno(), std::nullopt);
        EXPECT_FALSE(placed.banner->isVisibleTo(&placed.place));
    }
    // Three causes in two languages give six different messages. Equal texts would fall together
    // in the set and lower the count.
    EXPECT_EQ(texts.size(), 2 * std::size(cases));
}

} // namespace
} // namespace norvalle
