// The week left open as time passes draws, at each moment, what a fresh start at that
// moment draws: an appointment turns into its completion once its minute has passed,
// whether the clock ran, was set past it or slept over it; a calendar event keeps its
// look before, during and after it.
#include "app/agenda/AgendaView.hpp"
#include "app/agenda/WeekCanvas.hpp"
#include "app/agenda/WeekGrid.hpp"
#include "tests/app/agenda/AgendaFixture.hpp"
#include "tests/support/FakeTimeNotices.hpp"
#include "tests/support/GalleryPicture.hpp"
#include "tests/support/LargestDifference.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace norvalle {
namespace {

// How the clock reaches a step's time.
enum class Move {
    // The process runs on: timers fire as their deadlines come.
    run,
    // The wall clock is set, and the notices tell of the jump.
    set,
    // The machine sleeps until then.
    sleep,
};

// What the one block of 14 March is drawn as.
enum class Drawn { appointment, completion, event };

void PrintTo(Drawn drawn, std::ostream* out) {
    constexpr const char* names[] = {"an appointment", "a completion", "an event"};
    *out << names[static_cast<int>(drawn)];
}

struct Step {
    Move move;
    // The Paris wall time on 14 March: hours, minutes, seconds.
    int hour;
    int minute;
    int second;
    Drawn drawn;
};

struct PassingCase {
    const char* name;
    // A booked appointment of a thing at 10:28, else an event from 10:28 to 10:40.
    bool booksThing;
    std::vector<Step> steps;
};

void PrintTo(const PassingCase& passing, std::ostream* out) {
    *out << passing.name;
}

class PassingTimeTest : public AgendaFixture, public ::testing::WithParamInterface<PassingCase> {
protected:
    FakeTimeNotices notices;
    ViewEnvironment env;

    void SetUp() override {
        timeNotices = &notices;
        AgendaFixture::SetUp();
        env = environment();
    }
    // The model lets go of the notices before they go.
    void TearDown() override { model.reset(); }

    void moveTo(const Step& step) {
        const WallMoment target{parisTime("2025-03-14", step.hour, step.minute) +
                                std::chrono::seconds(step.second)};
        switch (step.move) {
        case Move::run:
            clock.advance(target - clock.wallNow());
            break;
        case Move::set:
            clock.setWall(target);
            notices.clockJumped();
            break;
        case Move::sleep:
            clock.suspend(target - clock.wallNow());
            break;
        }
        settle();
    }

    QImage picture(AgendaView& view) const {
        return galleryPicture(view, agendaCanvas(env.scheme()), QWidget::DrawChildren);
    }

    static Drawn drawnAs(const BlockFace& face) {
        if (face.block.appointment())
            return Drawn::appointment;
        return face.block.done() ? Drawn::completion : Drawn::event;
    }
};

TEST_P(PassingTimeTest, AnOpenWeekDrawsWhatAFreshStartDrawsAtEachMoment) {
    const PassingCase& passing = GetParam();
    if (passing.booksThing) {
        store(appointment("t-dentist"));
        ASSERT_TRUE(model->applyAction(Action::book(day("2025-03-14"), "10:28"), "t-dentist"));
    } else {
        addEvent("Standup", parisTime("2025-03-14", 10, 28), parisTime("2025-03-14", 10, 40));
    }
    auto open = makeShownView(env);

    std::vector<std::pair<WallMoment, QImage>> drawn;
    for (const Step& step : passing.steps) {
        moveTo(step);
        SCOPED_TRACE(::testing::Message() << "at " << step.hour << ":" << step.minute);
        const std::vector<BlockFace>& faces = open->weekGrid()->canvas()->faces();
        ASSERT_EQ(faces.size(), 1u);
        EXPECT_EQ(drawnAs(faces.front()), step.drawn);
        drawn.emplace_back(clock.wallNow(), picture(*open));
    }
    open.reset();

    const std::string name = std::string("passing-") + passing.name;
    for (std::size_t index = 0; index < drawn.size(); ++index) {
        const auto& [wall, kept] = drawn[index];
        clock.setWall(wall);
        makeModel();
        auto fresh = makeShownView(env);
        const QImage expected = picture(*fresh);
        fresh.reset();
        const std::string stepName = name + "-" + std::to_string(index);
        saveGalleryPicture(kept, NORVALLE_GALLERY_DIR, stepName + "-open");
        saveGalleryPicture(expected, NORVALLE_GALLERY_DIR, stepName + "-fresh");
        ASSERT_EQ(kept.size(), expected.size());
        EXPECT_LE(largestDifference(kept, expected), glyphShadingTolerance)
            << "step " << index << ": the open week differs from a fresh one";
    }
}

// 10:26:53 at the start; the appointment or the event at 10:28.
INSTANTIATE_TEST_SUITE_P(
    Moves, PassingTimeTest,
    ::testing::Values(PassingCase{"clock-runs",
                                  true,
                                  {{Move::run, 10, 27, 30, Drawn::appointment},
                                   {Move::run, 10, 28, 30, Drawn::appointment},
                                   {Move::run, 10, 29, 5, Drawn::completion}}},
                      PassingCase{"clock-set",
                                  true,
                                  {{Move::set, 10, 27, 30, Drawn::appointment},
                                   {Move::run, 10, 29, 5, Drawn::completion},
                                   {Move::set, 10, 20, 0, Drawn::appointment},
                                   {Move::set, 10, 45, 0, Drawn::completion}}},
                      PassingCase{
                          "machine-sleeps", true, {{Move::sleep, 11, 30, 0, Drawn::completion}}},
                      PassingCase{"event",
                                  false,
                                  {{Move::run, 10, 27, 30, Drawn::event},
                                   {Move::run, 10, 30, 0, Drawn::event},
                                   {Move::run, 10, 41, 0, Drawn::event}}}),
    [](const ::testing::TestParamInfo<PassingCase>& info) {
        std::string name = info.param.name;
        std::erase(name, '-');
        return name;
    });

} // namespace
} // namespace norvalle
