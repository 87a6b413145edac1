// The event editor's save of a calendar's event: the file, an invitation carrying its
// attachment inline, is written on the calendar store's worker, and the model answers
// once it is saved.
#include "tests/app/model/calendar/CalendarMirrorFixture.hpp"
#include "tests/support/FileSizeLimit.hpp"
#include "tests/support/InlineAttachmentInvitation.hpp"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace norvalle {
namespace {

class EventSaveOffTheWindow : public CalendarMirrorFixture {
protected:
    std::string path = family + "/invitation.ics";

    void SetUp() override {
        CalendarMirrorFixture::SetUp();
        writeText(path, inlineAttachmentInvitation("invitation", "Quarterly review", "20250312",
                                                   1'500'000));
        makeModel();
        settle();
    }

    std::string fileText() const {
        std::ifstream file(path, std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }

    // The draft of the shown invitation, its room added to its title.
    static EventDraft renamed(const AgendaEvent& event) {
        return {"Quarterly review, room 4", event.occurrenceStart, event.occurrenceEnd, false, "",
                event.calendarId,           std::nullopt};
    }

    std::optional<AgendaEvent> shown() const {
        for (const AgendaEvent& event : model->agendaEvents(day("2025-03-12")))
            if (event.externalId == "invitation")
                return event;
        return std::nullopt;
    }
};

TEST_F(EventSaveOffTheWindow, TheModelAnswersOnceTheWorkerWroteTheInvitationWhole) {
    const auto event = shown();
    ASSERT_TRUE(event);
    const EventDraft draft = renamed(*event);
    std::optional<bool> answer;
    model->requestSaveEvent(draft, event, CalendarService::Span::thisEvent,
                            [&](bool saved) { answer = saved; });
    EXPECT_FALSE(answer) << "the file is written on the store's worker";

    settle();
    ASSERT_EQ(answer, true);
    EXPECT_FALSE(model->errorMessage());
    const auto text = fileText();
    EXPECT_NE(text.find("SUMMARY:Quarterly review\\, room 4\r\n"), std::string::npos);
    EXPECT_NE(text.find(inlineAttachmentLine(1'500'000)), std::string::npos);
    settle();
    ASSERT_TRUE(shown());
    EXPECT_EQ(shown()->title, "Quarterly review, room 4");
}

// A disk that refuses the bytes half way, as a full one does: the editor is told the
// save failed and in which calendar, and the file and the week keep the event as it was.
TEST_F(EventSaveOffTheWindow, AWriteTheDiskRefusesIsAnsweredAsFailedAndTheFileKept) {
    const auto event = shown();
    ASSERT_TRUE(event);
    const auto before = fileText();
    const EventDraft draft = renamed(*event);
    std::optional<bool> answer;
    {
        FileSizeLimit limit(1024 * 1024);
        model->requestSaveEvent(draft, event, CalendarService::Span::thisEvent,
                                [&](bool saved) { answer = saved; });
        settle();
    }
    ASSERT_EQ(answer, false);
    // A refusal of no cause the disk names is said of the calendar by its name.
    EXPECT_EQ(model->errorMessage(),
              "The event could not be saved. Norvalle could not write in the calendar "
              "\u201cFamily\u201d (folder " +
                  family + "). Check the disk and the folder.");
    EXPECT_EQ(fileText(), before);
    settle();
    ASSERT_TRUE(shown());
    EXPECT_EQ(shown()->title, "Quarterly review");
}

} // namespace
} // namespace norvalle
