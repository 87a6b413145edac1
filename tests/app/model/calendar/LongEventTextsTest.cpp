// An event of the main agenda's calendar whose title and place run to hundreds of
// kilobytes: the model holds them cut, and an edit of another field, or the undo of its
// deletion, leaves the whole texts in the event's file.
#include "app/services/ShownText.hpp"
#include "tests/app/model/calendar/CalendarMirrorFixture.hpp"
#include "tests/support/RepeatedText.hpp"

#include <QString>
#include <gtest/gtest.h>

namespace norvalle {
namespace {

// RFC 5545's folding at 75 octets, never inside a UTF-8 sequence.
std::string folded(const std::string& line) {
    std::string text;
    for (std::size_t at = 0; at < line.size();) {
        std::size_t end = std::min(line.size(), at + (at == 0 ? 75 : 74));
        while (end < line.size() && (static_cast<unsigned char>(line[end]) & 0xC0) == 0x80)
            --end;
        text += (at == 0 ? "" : " ") + line.substr(at, end - at) + "\r\n";
        at = end;
    }
    return text;
}

class LongEventTexts : public CalendarMirrorFixture {
protected:
    // 900 KB of title, 90 KB of place.
    const std::string title = repeated("R\xC3\xA9union ", 100'000) + "fin";
    const std::string place = repeated("Salle B ", 11'250) + "fin";
    const std::string notes = repeated("Ordre du jour ", 1'000) + "fin";
    std::string path = family + "/long.ics";

    void SetUp() override {
        CalendarMirrorFixture::SetUp();
        writeText(path, "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Example//Test//EN\r\n"
                        "BEGIN:VEVENT\r\nUID:long\r\nDTSTAMP:20250101T000000Z\r\n"
                        "DTSTART:20250312T090000Z\r\nDTEND:20250312T100000Z\r\n" +
                            folded("SUMMARY:" + title) + folded("LOCATION:" + place) +
                            folded("DESCRIPTION:" + notes) + "END:VEVENT\r\nEND:VCALENDAR\r\n");
        makeModel();
        settle();
    }

    std::optional<AgendaEvent> shown() const {
        for (const AgendaEvent& event : model->agendaEvents(day("2025-03-12")))
            if (event.externalId == "long")
                return event;
        return std::nullopt;
    }

    std::optional<StoreEvent> inFile() const { return store->event(path.c_str()); }
};

TEST_F(LongEventTexts, TheModelHoldsTheTextsCutAndTheFileKeepsThemWhole) {
    const auto event = shown();
    ASSERT_TRUE(event);
    EXPECT_EQ(QString::fromStdString(event->title).size(), qsizetype(shownTextLimit));
    EXPECT_TRUE(event->title == shownText(title));
    EXPECT_TRUE(event->location == shownText(place));

    // The place moved, the title left as shown: the file keeps the whole title.
    EventDraft draft{event->title, event->occurrenceStart, event->occurrenceEnd, false,
                     "Salle C",    event->calendarId,      std::nullopt};
    ASSERT_TRUE(model->saveEvent(draft, event, CalendarService::Span::thisEvent));
    ASSERT_TRUE(inFile());
    EXPECT_TRUE(inFile()->title == title) << inFile()->title.size() << " bytes";
    EXPECT_EQ(inFile()->location, "Salle C");

    // The time moved, the place and title as shown: both kept whole.
    settle();
    const auto moved = shown();
    ASSERT_TRUE(moved);
    draft = {moved->title,
             moved->occurrenceStart + std::chrono::hours{1},
             moved->occurrenceEnd + std::chrono::hours{1},
             false,
             "Salle C",
             moved->calendarId,
             std::nullopt};
    ASSERT_TRUE(model->saveEvent(draft, moved, CalendarService::Span::thisEvent));
    EXPECT_TRUE(inFile()->title == title) << inFile()->title.size() << " bytes";

    // A title the user typed is written as typed.
    settle();
    const auto retitled = shown();
    ASSERT_TRUE(retitled);
    draft.title = "Short";
    draft.start = retitled->occurrenceStart;
    draft.end = retitled->occurrenceEnd;
    ASSERT_TRUE(model->saveEvent(draft, retitled, CalendarService::Span::thisEvent));
    EXPECT_EQ(inFile()->title, "Short");
}

TEST_F(LongEventTexts, ADeletionUndoneWritesTheWholeTextsBack) {
    const auto event = shown();
    ASSERT_TRUE(event);
    ASSERT_TRUE(model->deleteEvent(*event, CalendarService::Span::thisEvent));
    ASSERT_FALSE(inFile());
    // Written back, then deleted and written back again: each time whole.
    for (const char* step : {"undone", "redone and undone again"}) {
        SCOPED_TRACE(step);
        if (std::string(step) != "undone") {
            ASSERT_TRUE(undo.redo());
        }
        ASSERT_TRUE(undo.undo());
        const auto back = store->events(event->occurrenceStart, event->occurrenceEnd);
        ASSERT_EQ(back.size(), 1u);
        EXPECT_TRUE(back[0].title == title) << back[0].title.size() << " bytes";
        EXPECT_TRUE(back[0].location == place) << back[0].location.value_or("").size() << " bytes";
        EXPECT_TRUE(back[0].notes == notes) << back[0].notes.value_or("").size() << " bytes";
        EXPECT_EQ(
            std::pair(back[0].start, back[0].end),
            std::pair(std::optional(event->occurrenceStart), std::optional(event->occurrenceEnd)));
    }
}

} // namespace
} // namespace norvalle
