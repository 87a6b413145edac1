/*
 * Checks how one shared completion turns into calendar state: a live one yields a record, a
 * cancelled one a tombstone, both keyed by "share." plus the completion's id. The tests build a
 * completion, pass it with a title and the import time to importedEvent, and compare the result by
 * value. The same input also goes through Sharing::imported and through JSON, which must give the
 * same event.
 */
#include "core/bookings/BookingEventsImported.hpp"

#include "core/journal/ShareImport.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

using BookingEvents::ImportedEvent;
using BookingEvents::importedEvent;

const std::string importedAt = "2025-03-10T12:00:00.000Z";

// Both stamps are parameters because they date different results: recordedAt dates the record,
// cancelledAt the tombstone.
ShareCompletion completion(std::optional<std::string> cancelledAt = std::nullopt,
                           std::string recordedAt = "2025-03-01T10:00:00+01:00") {
    return ShareCompletion{"event-7",
                           "thing-1",
                           CalendarDate::parse("2025-03-01"),
                           "Léa",
                           std::nullopt,
                           std::move(recordedAt),
                           std::move(cancelledAt)};
}

TEST(BookingEventsImportedTest, ALiveCompletionBecomesAWholeDayEventInTheSharedSpace) {
    const ImportedEvent imported = importedEvent(completion(), "Water the plants", importedAt);
    EXPECT_EQ(imported.key, "share.event-7");
    EXPECT_FALSE(imported.tombstone);
    ASSERT_TRUE(imported.record);
    Event expected;
    expected.id = "share.event-7";
    expected.title = "Water the plants";
    expected.allDay = true;
    expected.startDate = CalendarDate::parse("2025-03-01");
    expected.endDate = expected.startDate;
    // The stamp is rewritten in UTC with milliseconds, so 10:00 at +01:00 becomes 09:00:00.000Z.
    EXPECT_EQ(*imported.record, Stamped<Event>(expected, "2025-03-01T09:00:00.000Z", "share"));
}

TEST(BookingEventsImportedTest, ACancelledCompletionBecomesOnlyATombstone) {
    const ImportedEvent imported =
        importedEvent(completion("2025-03-02T08:30:00Z"), "Water the plants", importedAt);
    EXPECT_EQ(imported, (ImportedEvent{"share.event-7", std::nullopt,
                                       Tombstone{"2025-03-02T08:30:00.000Z", "share"}}));
}

TEST(BookingEventsImportedTest, RecipientStampsNeverDateAfterTheImport) {
    // A stamp later than the import, or one that is no timestamp, gives way to importedAt.
    for (const char* stamp : {"2099-01-01T00:00:00Z", "yesterday", ""}) {
        EXPECT_EQ(importedEvent(completion(std::nullopt, stamp), "T", importedAt).record->updatedAt,
                  importedAt)
            << stamp;
        // Here the stamp goes in as cancelledAt, so the same limit is checked on the tombstone.
        EXPECT_EQ(importedEvent(completion(stamp), "T", importedAt).tombstone->deletedAt,
                  importedAt)
            << stamp;
    }
}

TEST(BookingEventsImportedTest, TheSharingImportMakesTheSameEvent) {
    // The title is looked up by the completion's second field, "thing-1".
    const GlobalState state =
        Sharing::imported({completion()}, {{"thing-1", "Water the plants"}}, importedAt);
    EXPECT_EQ(state.events.at("share.event-7"),
              *importedEvent(completion(), "Water the plants", importedAt).record);
}

TEST(BookingEventsImportedTest, JSONFormLeavesOutWhatIsAbsent) {
    const ImportedEvent cancelled =
        importedEvent(completion("2025-03-02T08:30:00Z"), "T", importedAt);
    EXPECT_EQ(
        toJSON(cancelled).canonicalText(),
        R"({"key":"share.event-7","tombstone":{"deletedAt":"2025-03-02T08:30:00.000Z","deletedBy":"share"}})");
    EXPECT_EQ(toJSON(cancelled).decoded<ImportedEvent>(), cancelled);
    const ImportedEvent live = importedEvent(completion(), "T", importedAt);
    EXPECT_EQ(toJSON(live).decoded<ImportedEvent>(), live);
    // The absent side has no member at all, rather than a null one.
    EXPECT_FALSE(toJSON(live).find("tombstone"));
    // An object without a key cannot be decoded.
    EXPECT_THROW(JSONValue::parse("{}").decoded<ImportedEvent>(), JSONDecodingError);
}

} // namespace
} // namespace norvalle
