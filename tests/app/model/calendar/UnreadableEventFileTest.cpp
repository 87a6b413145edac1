// An event shown in the agenda whose file can no longer be read when the user edits,
// moves or deletes it: the write fails as a write (a moved block beeps), and the file is
// left as it is.
#include "tests/app/model/calendar/CalendarMirrorFixture.hpp"

#include <QFileInfo>
#include <functional>
#include <gtest/gtest.h>

namespace norvalle {
namespace {

class UnreadableEventFile : public CalendarMirrorFixture {};

TEST_F(UnreadableEventFile, AnEditMoveOrDeletionFailsAndWritesNothing) {
    const std::string path = family + "/lunch.ics";
    writeText(path, "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Example//Test//EN\r\n"
                    "BEGIN:VEVENT\r\nUID:lunch\r\nDTSTAMP:20250101T000000Z\r\n"
                    "DTSTART:20250312T110000Z\r\nDTEND:20250312T120000Z\r\nSUMMARY:Lunch\r\n"
                    "END:VEVENT\r\nEND:VCALENDAR\r\n");
    makeModel();
    settle();
    int beeps = 0;
    QObject::connect(model.get(), &AppModel::beepRequested, [&] { ++beeps; });
    std::optional<AgendaEvent> shown;
    for (const AgendaEvent& event : model->agendaEvents(day("2025-03-12")))
        if (event.externalId == "lunch")
            shown = event;
    ASSERT_TRUE(shown);
    // A file that opens but fails to read, also for an administrator.
    const QString file = QString::fromStdString(path);
    ASSERT_TRUE(QFile::remove(file));
    ASSERT_TRUE(QFile::link("/proc/self/mem", file));

    const EventDraft draft{"Long lunch", shown->occurrenceStart, shown->occurrenceEnd, false,
                           "",           shown->calendarId,      std::nullopt};
    struct Case {
        const char* name;
        std::function<bool()> write;
    } cases[] = {
        {"edited",
         [&] { return model->saveEvent(draft, shown, CalendarService::Span::thisEvent); }},
        {"deleted", [&] { return model->deleteEvent(*shown, CalendarService::Span::thisEvent); }},
        {"moved in the grid",
         [&] {
             const int before = beeps;
             model->moveEvent(*shown, day("2025-03-13"), 13 * 60, 14 * 60);
             return beeps == before;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(c.write());
        EXPECT_TRUE(QFileInfo(file).isSymLink()) << "nothing written in its place";
        EXPECT_EQ(eventFiles(), 1);
    }
}

} // namespace
} // namespace norvalle
