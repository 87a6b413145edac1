// A live change of text size after a session in use (a thing added, its sheet opened and
// closed, every agenda mode visited, a step forward and back, the other screens and the
// settings opened and closed) draws as a window made at the new size does: the week,
// the year, every tab of the settings and the other screens pixel for pixel.
// Pictures of both, and of where they differ, in shell-shots/.

#include "app/agenda/AgendaView.hpp"
#include "app/agenda/WeekCanvas.hpp"
#include "app/agenda/WeekGrid.hpp"
#include "tests/app/shell/FilledProgramFixture.hpp"
#include "tests/app/shell/SettledAnimations.hpp"
#include "tests/support/LargestDifference.hpp"

#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <gtest/gtest.h>
#include <vector>

namespace norvalle {
namespace {

// The pixels where two pictures of one size differ, marked in red over the first; a
// picture of another size differs everywhere.
struct PictureDifference {
    int pixels = 0;
    QImage marked;
};

PictureDifference differenceOf(const QImage& one, const QImage& other) {
    PictureDifference difference;
    if (one.size() != other.size()) {
        difference.pixels = std::max(one.width() * one.height(), other.width() * other.height());
        return difference;
    }
    difference.marked = one.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < one.height(); ++y)
        for (int x = 0; x < one.width(); ++x) {
            const QRgb a = one.pixel(x, y);
            const QRgb b = other.pixel(x, y);
            if (std::abs(qRed(a) - qRed(b)) > glyphShadingTolerance ||
                std::abs(qGreen(a) - qGreen(b)) > glyphShadingTolerance ||
                std::abs(qBlue(a) - qBlue(b)) > glyphShadingTolerance) {
                ++difference.pixels;
                difference.marked.setPixel(x, y, qRgb(255, 0, 0));
            }
        }
    return difference;
}

// The picture of a view changed live is the picture of one made so; where they differ is
// kept in shell-shots/.
void expectSamePicture(const QImage& changed, const QImage& made, const std::string& what) {
    const PictureDifference difference = differenceOf(changed, made);
    if (!difference.marked.isNull())
        saveGalleryPicture(difference.marked, NORVALLE_SHOT_DIR,
                           "live-text-size-difference-" + what);
    EXPECT_EQ(difference.pixels, 0) << "the " << what << " changed live draws " << difference.pixels
                                    << " pixels otherwise than one made at the new size";
}

class LiveTextSizeTest : public FilledProgramFixture {
protected:
    void SetUp() override { setUp(); }

    AgendaView& agenda() const { return *static_cast<AgendaView*>(root().screenView()); }

    void settleAll() { settleWindow(program->window()); }

    // What a person does before the change.
    void useTheSession() {
        model->commit([](GlobalState& state, const std::string& stamp, const std::string& device) {
            Tracker thing = ActionFixture::thing("t-tyres", "Winter tyres", Schedule::once());
            thing.startDate = day("2025-03-01");
            state.trackers.insert_or_assign(thing.id, Stamped<Tracker>(thing, stamp, device));
        });
        model->session().setSelectedTrackerId("t-tyres");
        settleAll();
        if (QDialog* thing = sheet(RootSheets::Kind::thingDetail))
            thing->reject();
        settleAll();
        for (const AgendaMode mode :
             {AgendaMode::month, AgendaMode::year, AgendaMode::day, AgendaMode::week}) {
            model->session().setAgendaMode(mode);
            settleAll();
        }
        model->shiftPeriod(1);
        settleAll();
        model->shiftPeriod(-1);
        settleAll();
        for (const Screen screen : {Screen::todo, Screen::contacts, Screen::news, Screen::agenda}) {
            model->session().setScreen(screen);
            settleAll();
        }
        if (SettingsWindow* settings = openSettings())
            settings->close();
        settleAll();
    }

    // The week as the window draws it now, its hours scrolled to the same place in both
    // windows, the year, each tab of the settings, and the other screens.
    struct Drawn {
        QImage week;
        QImage year;
        std::vector<QImage> settings;
        std::vector<QImage> screens;
    };
    static constexpr Screen otherScreens[] = {Screen::todo, Screen::contacts, Screen::news};
    Drawn drawn(const std::string& name) {
        Drawn shot;
        model->clearToast();
        model->session().setAgendaMode(AgendaMode::week);
        settleAll();
        QScrollBar& hours = *agenda().weekGrid()->scrollArea()->verticalScrollBar();
        hours.setValue(hours.maximum() / 2);
        settleAll();
        shot.week = shoot(program->window(), "live-text-size-week-" + name);
        model->session().setAgendaMode(AgendaMode::year);
        settleAll();
        shot.year = shoot(program->window(), "live-text-size-year-" + name);
        model->session().setAgendaMode(AgendaMode::week);
        shot.settings = shootSettingsTabs("live-text-size-settings-", name);
        settleAll();
        for (const Screen screen : otherScreens) {
            model->session().setScreen(screen);
            settleAll();
            shot.screens.push_back(
                shoot(program->window(),
                      "live-text-size-screen-" + std::to_string(int(screen)) + "-" + name));
        }
        model->session().setScreen(Screen::agenda);
        settleAll();
        return shot;
    }
};

TEST_F(LiveTextSizeTest, ALiveChangeAfterUseDrawsAsAWindowMadeAtTheNewSize) {
    useTheSession();
    growDesktopText(2.0, false);
    settleAll();
    const Drawn live = drawn("changed");

    program.reset();
    makeProgram([this] { growDesktopText(2.0, false); });
    settleAll();
    const Drawn fresh = drawn("fresh");

    expectSamePicture(live.week, fresh.week, "week");
    expectSamePicture(live.year, fresh.year, "year");
    ASSERT_EQ(live.settings.size(), fresh.settings.size());
    for (std::size_t tab = 0; tab < live.settings.size(); ++tab)
        expectSamePicture(live.settings[tab], fresh.settings[tab],
                          "settings-" + std::to_string(tab));
    ASSERT_EQ(live.screens.size(), fresh.screens.size());
    for (std::size_t screen = 0; screen < live.screens.size(); ++screen)
        expectSamePicture(live.screens[screen], fresh.screens[screen],
                          "screen-" + std::to_string(int(otherScreens[screen])));
}

} // namespace
} // namespace norvalle
