/*
 * Checks the texts, symbols and heights the backup tab shows, as plain functions without any
 * widget. The phase, stop, held deletion and last success are written into a log that the fake
 * driver answers from, and the functions read them through that driver. The present moment is
 * passed in as an argument, so each age is exact and no clock is involved. Most checks are tables
 * of cases, with English as the main language and French where wording or order of words could
 * differ.
 */
#include "app/backup/BackupTabTexts.hpp"

#include "app/backup/InternetTime.hpp"
#include "tests/app/backup/BackupTexts.hpp"
#include "tests/support/FakeSyncDriver.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

using namespace std::chrono;

// Reads a time the test itself wrote; value() throws on text that cannot be read, so a mistyped
// time fails the test instead of passing as some other moment.
system_clock::time_point at(const char* text) {
    return readInternetTime(text).value();
}

// The log is declared before the driver because the driver is built on it, and members are made in
// the order of their declaration.
class BackupTabTexts : public ::testing::Test {
public:
    SyncDriverLog log;
    FakeSyncDriver driver{log};
    const LocaleTexts& english = textsIn("en");
    const LocaleTexts& french = textsIn("fr");
};

// The height grows from 260 when off to 310 when a stop has to be explained, and from 560 when on
// to 660 when a deletion waits for an answer.
TEST_F(BackupTabTexts, TheIdealHeightFollowsPhaseStopAndHeldDeletion) {
    struct Case {
        SyncPhase phase;
        std::optional<SyncStop> stop;
        bool held;
        int height;
    } cases[] = {
        {SyncPhase::off, std::nullopt, false, 260},
        {SyncPhase::off, SyncStop::accountDeleted, false, 310},
        {SyncPhase::off, SyncStop::signedOut, false, 310},
        {SyncPhase::on, std::nullopt, false, 560},
        {SyncPhase::on, std::nullopt, true, 660},
    };
    for (const Case& c : cases) {
        log.phase = c.phase;
        log.stop = c.stop;
        // An empty MassDeletion is enough: its presence decides the height, not its lines. All
        // three fields are set for every case, so nothing carries over from the one before.
        log.massDeletion = c.held ? std::optional(MassDeletion{}) : std::nullopt;
        EXPECT_EQ(backupIdealHeight(driver), c.height);
    }
}

TEST_F(BackupTabTexts, TheStatusDetailTellsFirstSyncingJustNowOrHowLongAgo) {
    const auto entry = at("2025-05-15T10:00:00Z");
    // The order of the rules shows in the first rows: no success yet wins over a running pass, and
    // a running pass wins over the age. A success later than the entry counts as just now. The
    // words change at 60 seconds, and 30 hours before 10:00 on 15 May is 04:00 on 14 May, hence
    // yesterday.
    struct Case {
        const char* name;
        std::optional<system_clock::time_point> lastSuccess;
        bool syncing;
        std::string detail;
    } cases[] = {
        {"never, though a pass runs", std::nullopt, true, "backup.status.first"},
        {"a pass runs", entry - seconds(600), true, "backup.status.syncing"},
        {"59 seconds ago", entry - seconds(59), false, "backup.status.justNow"},
        {"after the entry", entry + seconds(20), false, "backup.status.justNow"},
        {"60 seconds ago", entry - seconds(60), false, "Backed up 1 minute ago."},
        {"88.5 seconds ago", at("2025-05-15T09:58:31.500Z"), false, "Backed up 1 minute ago."},
        {"three hours ago", entry - hours(3), false, "Backed up 3 hours ago."},
        {"yesterday", entry - hours(30), false, "Backed up yesterday."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.saved.lastSuccess = c.lastSuccess;
        log.isSyncing = c.syncing;
        // A detail starting with "backup." is a key looked up in the English table; any other is
        // the finished sentence.
        const std::string expected =
            c.detail.starts_with("backup.") ? english.phrases().text(c.detail) : c.detail;
        EXPECT_EQ(backupStatusDetail(english, driver, entry), expected);
    }
    // 90 seconds is one and a half minutes and reads as 1, so minutes are cut down, not rounded to
    // the nearest.
    log.saved.lastSuccess = entry - seconds(90);
    log.isSyncing = false;
    EXPECT_EQ(backupStatusDetail(french, driver, entry), "Sauvegardé il y a 1 minute.");
}

TEST_F(BackupTabTexts, DevicesShowTheirPlatformAndWhenTheyLastSynced) {
    // The match is exact in case: "IOS" gets the laptop, as do "mac" and an empty platform.
    const std::pair<const char*, const char*> symbols[] = {
        {"ios", "iphone"},         {"android", "smartphone"}, {"windows", "pc"},
        {"IOS", "laptopcomputer"}, {"mac", "laptopcomputer"}, {"", "laptopcomputer"},
    };
    for (const auto& [platform, symbol] : symbols)
        EXPECT_EQ(deviceSymbol(platform), symbol) << platform;

    const auto now = at("2025-05-15T10:00:00Z");
    // The first three times are two hours before now: 07:59:59.750 is a quarter second over, and
    // 10:00 at +02:00 is 08:00 UTC. This device shows its own label even with a time. A missing or
    // empty time, a space in place of the T, and 30 February all read as never.
    struct Case {
        std::optional<std::string> lastSyncAt;
        bool current;
        std::string detail;
    } cases[] = {
        {"2025-05-15T07:59:59.750Z", false, "Last synchronised 2 hours ago"},
        {"2025-05-15T08:00:00Z", false, "Last synchronised 2 hours ago"},
        {"2025-05-15T10:00:00+02:00", false, "Last synchronised 2 hours ago"},
        {"2025-05-15T08:00:00Z", true, english.phrases().text("backup.devices.thisDevice")},
        {std::nullopt, false, english.phrases().text("backup.devices.never")},
        {"", false, english.phrases().text("backup.devices.never")},
        {"2025-05-15 08:00:00Z", false, english.phrases().text("backup.devices.never")},
        {"2025-02-30T08:00:00Z", false, english.phrases().text("backup.devices.never")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lastSyncAt.value_or("none"));
        AccountDevice device{"d", "Laptop", "mac", "2025-01-01T00:00:00Z", c.lastSyncAt, c.current};
        EXPECT_EQ(deviceDetail(english, device, now), c.detail);
    }
}

// The four counts are things, contacts, events and other items, in that order. A kind with a count
// of zero is left out, and four zeros give an empty text, not a sentence about nothing.
TEST_F(BackupTabTexts, AHeldDeletionIsCountedAsAListOfItsKinds) {
    EXPECT_EQ(massDeletionPhrase(french, {3, 1, 0, 0}), "3 choses et 1 contact");
    EXPECT_EQ(massDeletionPhrase(english, {3, 1, 0, 0}), "3 things and 1 contact");
    EXPECT_EQ(massDeletionPhrase(english, {0, 0, 0, 7}), "7 other items");
    EXPECT_EQ(massDeletionPhrase(english, {1, 0, 2, 0}), "1 thing and 2 events");
    EXPECT_EQ(massDeletionPhrase(english, {0, 0, 0, 0}), "");
}

TEST_F(BackupTabTexts, TheScheduledDeletionDayIsTheDayInTheUsersZone) {
    // 23:30 UTC on Thursday 15 May is 01:30 on Friday 16 May in Paris, two hours ahead in summer,
    // so a day taken from the UTC text would be one too early. Fractions of a second change
    // nothing.
    for (const char* text : {"2025-05-15T23:30:00.250Z", "2025-05-15T23:30:00Z"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(scheduledDeletionText(french, text, "Europe/Paris"),
                  "Votre compte sera supprimé le vendredi 16 mai.");
        EXPECT_EQ(scheduledDeletionText(english, text, "Europe/Paris"),
                  "Your account will be deleted on Friday, May 16.");
    }
    EXPECT_EQ(scheduledDeletionText(english, "soon", "Europe/Paris"), std::nullopt);
    // A date without a time names no moment that could be moved to a zone, so it gives no
    // sentence, just like text that is no date.
    EXPECT_EQ(scheduledDeletionText(english, "2025-05-15", "Europe/Paris"), std::nullopt);
}

} // namespace
} // namespace norvalle
