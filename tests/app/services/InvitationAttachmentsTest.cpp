// Event files that carry their attachments inline, as invitations from mail programs do:
// listed whatever the attachment's size up to the store's bound, read without the
// attachments' values, and written back with them, byte for byte.
#include "app/services/IcsContentLines.hpp"
#include "app/services/IcsInlineAttachments.hpp"
#include "app/services/VdirCalendarStore.hpp"
#include "app/services/VdirFolders.hpp"
#include "tests/app/services/ParisCalendar.hpp"
#include "tests/app/services/StoreHarness.hpp"
#include "tests/support/CapturedDiagnostics.hpp"
#include "tests/support/InlineAttachmentInvitation.hpp"
#include "tests/support/services/SettledListings.hpp"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

namespace norvalle {
namespace {

// How many times `part` stands in `text`.
std::size_t timesIn(const std::string& text, const std::string& part) {
    // The search resumes one character after the previous match, so overlapping matches count too:
    // "aa" stands twice in "aaa".
    std::size_t count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// The attachment bytes that make an invitation file of about `megabytes` (10^6 bytes).
std::size_t attachmentBytesFor(double megabytes) {
    // Base64 takes four characters for three bytes, and folding three more for 74.
    return std::size_t((megabytes * 1e6 - 700) * 3 / 4 * 74 / 77);
}

// Three ways of asking the same question must agree on every row: taking the lines out, asking
// whether the text holds one, and testing its content lines one by one.
TEST(InlineAttachments, OnlyTheLinesOfInlineAttachmentsAreTakenOut) {
    struct Case {
        const char* label;
        std::string text;
        std::string expected; // empty: nothing is taken out
    };
    // The rows put their property between these two pieces, so a correct removal leaves exactly
    // `before + after`, with no stray line end and no leftover of a folded line.
    const std::string before = "BEGIN:VEVENT\r\nUID:a\r\n", after = "SUMMARY:x\r\nEND:VEVENT\r\n";
    // The rows with an expected text cover what makes an attachment inline: a base64 encoding, a
    // binary value type or a data: URI, in either case of letters and across folds. The rows with
    // an empty one only resemble it, through a quoted parameter, a longer property name or a
    // folded description.
    const Case cases[] = {
        {"base64, folded", before + "ATTACH;ENCODING=BASE64;VALUE=BINARY:QUJD\r\n REVG\r\n" + after,
         before + after},
        {"parameters in lower case", before + "attach;encoding=base64:QUJD\r\n" + after,
         before + after},
        {"binary value alone", before + "ATTACH;VALUE=BINARY:QUJD\r\n" + after, before + after},
        {"parameters folded, one quoted with a semicolon and a colon",
         before + "ATTACH;X-FILENAME=\"a;b:c\";ENC\r\n ODING=BASE64:QUJD\r\n\tREVG\r\n" + after,
         before + after},
        {"line feeds alone, last line without one", "UID:a\nATTACH;ENCODING=BASE64:QUJD\n REVG",
         "UID:a\n"},
        {"inside an alarm",
         "BEGIN:VALARM\r\nACTION:AUDIO\r\nATTACH;VALUE=BINARY;ENCODING=BASE64:QUJD\r\n"
         "END:VALARM\r\n",
         "BEGIN:VALARM\r\nACTION:AUDIO\r\nEND:VALARM\r\n"},
        {"a data: URI", before + "ATTACH;VALUE=URI:data:application/pdf;base64,QUJD\r\n" + after,
         before + after},
        {"a data: URI without a value type, folded in its scheme, in capitals",
         before + "ATTACH;FMTTYPE=\"text/plain\":DA\r\n TA:,hello\r\n" + after, before + after},
        {"a link", before + "ATTACH;FMTTYPE=text/html:https://example.org/a\r\n" + after, ""},
        {"a link given as a URI",
         before + "ATTACH;VALUE=URI:https://example.org/data:a\r\n" + after, ""},
        {"a link that names its data: URI in a parameter",
         before + "ATTACH;X-SOURCE=\"data:,a\":https://example.org/a\r\n" + after, ""},
        {"a quoted parameter that only names the encoding",
         before + "ATTACH;X-NOTE=\"ENCODING=BASE64\":https://example.org/a\r\n" + after, ""},
        {"another property that starts alike",
         before + "ATTACHMENT;ENCODING=BASE64:QUJD\r\nX-ATTACH;ENCODING=BASE64:QUJD\r\n" + after,
         ""},
        {"a description that quotes one",
         before + "DESCRIPTION:see\r\n ATTACH;ENCODING=BASE64:QUJD\r\n" + after, ""},
    };
    for (const auto& [label, text, expected] : cases) {
        // The result is empty when there is nothing to take out, and `value_or("")` turns that
        // into the empty text the table uses. A row whose whole text is an attachment could
        // therefore not be told from an untouched one.
        auto taken = icsWithoutInlineAttachments(text);
        EXPECT_EQ(taken.value_or(""), expected) << label;
        EXPECT_EQ(icsHoldsInlineAttachment(text), !expected.empty()) << label;
        // The predicate sees one content line at a time, so the folded rows also check that a fold
        // inside a parameter or the scheme does not hide the attachment.
        auto lines = icsContentLines(text);
        EXPECT_EQ(std::any_of(lines.begin(), lines.end(), icsIsInlineAttachment), !expected.empty())
            << label;
    }
}

// Gives each test a store over a fresh temporary folder. Members are destroyed in reverse order,
// so the fixture lets go of the store before the temporary directory is removed.
class InvitationAttachments : public testing::Test {
protected:
    DeviceZone zone{"Europe/Paris"};
    QTemporaryDir dir;
    QString root;
    QString folder;
    std::shared_ptr<VdirCalendarStore> store;

    void SetUp() override {
        ensureCoreApplication();
        root = dir.path() + "/Home";
        folder = root + "/Personal";
        // `mkpath` makes the missing parent as well. The store is given `Home`, the root, while
        // the event files lie one level down in `Personal`.
        QDir().mkpath(folder);
        store =
            std::make_shared<VdirCalendarStore>(std::vector<QString>{root}, zone, systemClock());
    }

    // Returns the full path, so that a test can read the file back or remove it after the store
    // has worked on it.
    QString put(const QString& name, const std::string& text) {
        writeText(folder + "/" + name, text);
        return folder + "/" + name;
    }

    // Covers the month from midnight on 1 March to midnight on 1 April. A weekly series of four
    // from 5 March falls on the 5th, 12th, 19th and 26th, so all of it is in range.
    std::vector<StoreEvent> march() const {
        return store->events(at("2024-03-01", 0), at("2024-04-01", 0));
    }
};

TEST_F(InvitationAttachments, InvitationsOfAnySizeUpToTheBoundAreListedWithTitleAndTime) {
    struct Case {
        const char* title;
        double megabytes;
        const char* day;
        // The default lets the base64 rows leave the form out; only the data: URI row names one.
        InlineAttachmentForm form = InlineAttachmentForm::base64;
    };
    // The rows stand in order of their days, because the events listed are compared with them
    // index by index.
    const Case cases[] = {
        {"Budget review", 0.9, "2024-03-11"},
        {"Site visit", 2, "2024-03-12"},
        {"Board meeting", 16, "2024-03-13"},
        {"Design review", 2, "2024-03-14", InlineAttachmentForm::dataUri},
    };
    for (const auto& [title, megabytes, day, form] : cases) {
        std::string compact = day;
        // Drops the dashes for the iCalendar form of the date: "2024-03-11" becomes "20240311".
        compact.erase(std::remove(compact.begin(), compact.end(), '-'), compact.end());
        auto text = inlineAttachmentInvitation(title, title, compact, attachmentBytesFor(megabytes),
                                               {}, form);
        // The attachment size is an estimate, so the finished text is measured before it is relied
        // on. Two percent allows 0.04 MB either way for a file of 2 MB.
        ASSERT_NEAR(double(text.size()) / 1e6, megabytes, megabytes * 0.02) << title;
        put(QString(title) + ".ics", text);
    }
    // Past the bound, a file is refused unread, and said once.
    const QString tooLarge = folder + "/too-large.ics";
    {
        // Resizing sets the length without composing any content, here one byte past the bound.
        // The inner block closes the file before the store lists the folder.
        QFile file(tooLarge);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(qint64(VdirFolders::maximumEventFileSize) + 1));
    }

    CapturedDiagnostics diagnostics;
    auto events = march();
    // The count must match before the loop uses `i` in both lists. It also shows that the
    // oversized file contributes no event.
    ASSERT_EQ(events.size(), std::size(cases)) << diagnostics.text();
    for (std::size_t i = 0; i < events.size(); ++i) {
        SCOPED_TRACE(cases[i].title);
        EXPECT_EQ(events[i].title, cases[i].title);
        EXPECT_EQ(events[i].start, at(cases[i].day, 10));
        EXPECT_EQ(events[i].end, at(cases[i].day, 11, 30));
    }
    // Lists a second time so that the single line expected below covers two passes over the
    // oversized file. That count also means that nothing was said about the four accepted files.
    march();
    ASSERT_EQ(diagnostics.lines().size(), 1u) << diagnostics.text();
    EXPECT_NE(diagnostics.text().find("too-large.ics skipped, it is larger than"),
              std::string::npos)
        << diagnostics.text();
}

TEST_F(InvitationAttachments, WritesKeepTheAttachmentsWholeAndOnce) {
    // A weekly invitation of four meetings, from 5 March, with a link and 1.5 MB inline.
    const auto attachment = inlineAttachmentLine(1'500'000);
    // The line end is part of the text searched for, so the link counts only where its line stands
    // complete and unfolded.
    const std::string link = "ATTACH;FMTTYPE=text/html:https://example.org/agenda.html\r\n";
    struct Case {
        const char* label;
        // The event comes by value, so a row edits its own copy and the listing stays as it was.
        std::function<bool(VdirCalendarStore&, StoreEvent)> change;
        std::size_t meetings;
    };
    // Changing the first meeting with `futureEvents` reaches the whole series, while `thisEvent`
    // touches that meeting alone. A moved meeting still falls in March, so four remain; a removed
    // one leaves three.
    const Case cases[] = {
        {"the whole series retitled",
         [](VdirCalendarStore& store, StoreEvent first) {
             first.title = "Weekly sync, new room";
             return store.save(first, EventSpan::futureEvents);
         },
         4},
        {"one meeting moved an hour later",
         [](VdirCalendarStore& store, StoreEvent first) {
             // Start and end move together to keep the meeting's length. Both are dereferenced
             // unchecked, so the listed event must carry both.
             first.start = *first.start + std::chrono::hours(1);
             first.end = *first.end + std::chrono::hours(1);
             return store.save(first, EventSpan::thisEvent);
         },
         4},
        {"one meeting removed",
         [](VdirCalendarStore& store, StoreEvent first) {
             return store.remove(first, EventSpan::thisEvent);
         },
         3},
    };
    for (const auto& [label, change, meetings] : cases) {
        SCOPED_TRACE(label);
        // Each row starts from the same unedited series, put under the same name.
        auto path =
            put("weekly.ics", inlineAttachmentInvitation("weekly", "Weekly sync", "20240305",
                                                         1'500'000, "FREQ=WEEKLY;COUNT=4"));
        auto listed = march();
        ASSERT_EQ(listed.size(), 4u);
        ASSERT_TRUE(change(*store, listed.front()));

        auto written = readText(path);
        EXPECT_EQ(timesIn(written, attachment), 1u)
            << "the series keeps it as it was; a changed meeting takes no copy";
        // A changed meeting is written whole, with the link.
        EXPECT_GE(timesIn(written, link), 1u);
        // Listed through the same store that made the change, so it must show the new content and
        // not the earlier listing.
        EXPECT_EQ(march().size(), meetings);
        QFile::remove(path);
    }
}

TEST_F(InvitationAttachments, ASaveAskedOfTheWorkerAnswersFromTheEventLoopAndKeepsTheAttachment) {
    const auto attachment = inlineAttachmentLine(1'500'000);
    auto path = put("weekly.ics", inlineAttachmentInvitation("weekly", "Weekly sync", "20240305",
                                                             1'500'000, "FREQ=WEEKLY;COUNT=4"));
    // `at(0)` throws on an empty listing, where an index would be undefined behaviour.
    auto first = march().at(0);
    first.title = "Weekly sync, new room";
    // The outer optional tells whether an answer has come, the inner one whether the save
    // succeeded. A refused save is thus an outer value holding an empty inner one.
    std::optional<std::optional<StoreEvent>> answer;
    // The callback writes to a local by reference, so the test has to wait for the answer before
    // it returns.
    store->requestSave(first, EventSpan::futureEvents, [&](auto saved) { answer = saved; });
    EXPECT_FALSE(answer) << "the file is written on the worker, not within the call";
    ASSERT_TRUE(settledListings(*store));
    // Both levels are checked first, because the lines below dereference both.
    ASSERT_TRUE(answer && *answer);
    EXPECT_EQ((*answer)->title, "Weekly sync, new room");
    EXPECT_EQ((*answer)->eventIdentifier, first.eventIdentifier);
    EXPECT_EQ(timesIn(readText(path), attachment), 1u);
    // The last meeting carries the new title too, so the change reached the end of the series and
    // not just the meeting that was passed in.
    auto listed = march();
    ASSERT_EQ(listed.size(), 4u);
    EXPECT_EQ(listed.back().title, "Weekly sync, new room");

    // A file gone meanwhile is a save refused, answered as such.
    QFile::remove(path);
    // Without the reset, the answer to the first save would satisfy the check that the second one
    // was answered.
    answer.reset();
    CapturedDiagnostics diagnostics;
    // This event was listed before its file was removed, so the store is asked to save something
    // it can no longer find on disk.
    store->requestSave(listed.front(), EventSpan::futureEvents,
                       [&](auto saved) { answer = saved; });
    ASSERT_TRUE(settledListings(*store));
    ASSERT_TRUE(answer);
    // Looks at the inner optional: an answer came, and it holds no event. The refused save must
    // not bring the file back either.
    EXPECT_FALSE(*answer);
    EXPECT_FALSE(QFile::exists(path));
}

} // namespace
} // namespace norvalle
