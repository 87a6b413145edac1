// A booking's toast names the calendar only while its copy may still be written there in
// time: refused, or waiting past the bound, the copy is said as not written yet.
#include "app/model/state/CopyToastWatch.hpp"

#include "tests/support/VirtualClock.hpp"

#include <gtest/gtest.h>
#include <set>

namespace norvalle {
namespace {

using namespace std::chrono_literals;

class CopyToastWatchTest : public ::testing::Test {
public:
    VirtualClock clock{std::chrono::system_clock::from_time_t(1'741'944'413)};
    std::set<std::string> waiting{"event-1"};
    std::optional<std::string> shown = "toast-1";
    std::vector<std::string> said;
    CopyToastWatch watch{
        clock,
        CopyToastWatch::Hooks{
            .waits = [this](const std::string& eventId) { return waiting.contains(eventId); },
            .shownToastId = [this] { return shown; },
            .sayInstead = [this](ToastTexts words) { said.push_back(std::move(words.message)); },
        }};

    static WaitingCopy copy() {
        return {"event-1", "cal-family", {"not written to Family yet", "not written to Hidden"}};
    }
};

TEST_F(CopyToastWatchTest, TheToastSaysTheCopyIsNotWrittenOnlyWhileItIsNot) {
    struct Case {
        const char* name;
        // Between the booking and the bound: the copy written, another toast, the calendars
        // refusing a write into the copy's calendar or another one.
        std::function<void(CopyToastWatchTest&)> meanwhile;
        std::chrono::milliseconds after;
        bool saysNotWritten;
    } cases[] = {
        {"still waiting within the bound", [](CopyToastWatchTest&) {},
         CopyToastWatch::answerBound - 1ms, false},
        {"still waiting at the bound", [](CopyToastWatchTest&) {}, CopyToastWatch::answerBound,
         true},
        {"written in time", [](CopyToastWatchTest& t) { t.waiting.clear(); },
         CopyToastWatch::answerBound, false},
        {"another toast shows", [](CopyToastWatchTest& t) { t.shown = "toast-2"; },
         CopyToastWatch::answerBound, false},
        {"no toast shows", [](CopyToastWatchTest& t) { t.shown.reset(); },
         CopyToastWatch::answerBound, false},
        {"its calendar refuses", [](CopyToastWatchTest& t) { t.watch.refusedBy("cal-family"); },
         0ms, true},
        {"another calendar refuses", [](CopyToastWatchTest& t) { t.watch.refusedBy("cal-work"); },
         0ms, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        waiting = {"event-1"};
        shown = "toast-1";
        said.clear();
        watch.watch("toast-1", copy());
        c.meanwhile(*this);
        clock.advance(c.after);
        EXPECT_EQ(said, c.saysNotWritten ? std::vector<std::string>{"not written to Family yet"}
                                         : std::vector<std::string>{});
        // Said at most once: nothing is left to say it again.
        clock.advance(CopyToastWatch::answerBound * 2);
        watch.refusedBy("cal-family");
        EXPECT_LE(said.size(), 1u);
    }
}

// A second booking takes the watch over: the first's copy is no longer said.
TEST_F(CopyToastWatchTest, ANewerBookingToastTakesTheWatchOver) {
    watch.watch("toast-1", copy());
    waiting.insert("event-2");
    shown = "toast-2";
    watch.watch("toast-2", {"event-2", "cal-work", {"not written to Work yet", std::nullopt}});
    clock.advance(CopyToastWatch::answerBound);
    EXPECT_EQ(said, std::vector<std::string>{"not written to Work yet"});
}

} // namespace
} // namespace norvalle
