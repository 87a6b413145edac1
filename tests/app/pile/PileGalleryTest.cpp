// Renders the side panel in each view, its empty pages, its tabs at three widths, the
// strip of other views and the drop zone, light and dark, in French and English, at the
// standard and an accessibility size, as PNG files in the build folder's gallery/, and
// checks a few telling pixels.

#include "app/items/PanelDropZone.hpp"
#include "app/pile/ElsewhereStrip.hpp"
#include "app/pile/PilePanel.hpp"
#include "app/presentation/gui/Fonts.hpp"
#include "tests/app/pile/PileFixture.hpp"
#include "tests/support/GalleryLooks.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

// Each look gives one run of the tests. SetUp() turns the look into env, makePanel() builds the
// panel with it, and shot() saves a picture and hands it back so that at() can sample its colours.
class PileGalleryTest : public PileFixture, public ::testing::WithParamInterface<GalleryLook> {
protected:
    ViewEnvironment env;
    std::unique_ptr<QWidget> window;
    // Owned by the window, its parent, and null until makePanel() is called; settle() and shot()
    // need it.
    PilePanel* panel = nullptr;

    void SetUp() override {
        PileFixture::SetUp();
        registerFonts(NORVALLE_RESOURCE_DIR);
        const GalleryLook& look = GetParam();
        env = environment(look.size);
        env.look->setScheme(look.scheme);
        env.texts = &textsIn(look.language);
    }
    void makePanel(QSize size) {
        window = std::make_unique<QWidget>();
        panel = new PilePanel(*model, env, clock, {{NORVALLE_RESOURCE_DIR, {}, {}}}, window.get());
        window->resize(size);
        panel->resize(size);
        window->show();
        settle();
    }
    // Several turns are taken because handling events can ask for a refresh, and a refresh can
    // post new layout events.
    void settle() {
        for (int i = 0; i < 3; ++i) {
            QApplication::processEvents();
            panel->refreshNow();
        }
    }
    QImage shot(const std::string& name) {
        settle();
        // The focus ring would otherwise be drawn over the border that the tests sample.
        panel->clearFocus();
        const QImage image = panel->grab().toImage();
        std::filesystem::create_directories(NORVALLE_GALLERY_DIR);
        // With the name "strip", the file is "pile-strip-" followed by the look's name and ".png".
        const auto file = std::filesystem::path(NORVALLE_GALLERY_DIR) /
                          ("pile-" + name + "-" + GetParam().name + ".png");
        EXPECT_TRUE(image.save(QString::fromStdString(file.string())));
        return image;
    }
    // Takes logical coordinates and converts them to the picture's own pixels: at a ratio of 2,
    // the point (200, 790) reads pixel (400, 1580).
    QColor at(const QImage& image, int x, int y) const {
        return image.pixelColor(static_cast<int>(x * image.devicePixelRatio()),
                                static_cast<int>(y * image.devicePixelRatio()));
    }
};

TEST_P(PileGalleryTest, RendersEachViewTheEmptyPagesTheTabsTheStripAndTheDropZone) {
    // The book is still empty here; the empty pages must be taken before storeThings() fills it.
    makePanel({340, 800});
    session().setPanelView(PanelView::toPlace);
    const QImage empty = shot("to-place-empty");
    EXPECT_EQ(at(empty, 200, 790).rgb(), env.color(ColorTokens::cream).rgb())
        << "the panel's ground";
    EXPECT_EQ(at(empty, 0, 400).rgb(), env.color(ColorTokens::creamDeep).rgb())
        << "the border line";
    for (PanelView view : {PanelView::planned, PanelView::estimated, PanelView::done}) {
        session().setPanelView(view);
        shot(std::string("empty-") + std::string(textOf(view)));
    }

    storeThings();
    Tracker alpha = model->entry("t-a")->tracker();
    // The ampersand and the tags let the picture show how a note with markup characters is drawn.
    alpha.note = "Use the blue can & the <b>rain</b> water.";
    store(alpha);
    views->toggleBookmark("t-b");
    for (PanelView view :
         {PanelView::toPlace, PanelView::planned, PanelView::estimated, PanelView::done}) {
        session().setPanelView(view);
        shot(std::string(textOf(view)));
    }
    session().setAgendaMode(AgendaMode::month);
    session().setPanelView(PanelView::toPlace);
    shot("to-place-month");
    // Back to the week, so that the pictures of the tabs, the strip and the drop zone are not
    // taken in month mode.
    session().setAgendaMode(AgendaMode::week);

    for (int width : {700, 300, 150}) {
        panel->resize(width, 500);
        shot("tabs-" + std::to_string(width));
    }
    panel->resize(340, 800);
    // The panel still shows the to-place view, which does not list t-done, so choosing it brings
    // in the strip.
    session().setChosenTrackerId("t-done");
    ASSERT_TRUE(testing::waitUntil([&] {
        panel->refreshNow();
        return panel->strip().presence() == 1;
    }));
    const QImage strip = shot("strip");
    EXPECT_TRUE(panel->strip().isVisible());
    // The strip takes its room inside the panel: the picture keeps the panel's 800 logical pixels.
    EXPECT_EQ(strip.height(), static_cast<int>(800 * strip.devicePixelRatio()));

    session().setDraggingTrackerId("t-planned");
    // The drop is set by hand, with no drag events; the picture waits until the zone has faded in
    // fully.
    panel->dropZone().setDrop(PanelDrop::cancelAppointment);
    ASSERT_TRUE(testing::waitUntil([&] { return panel->dropZone().opacity() == 1; }));
    const QImage zone = shot("drop-zone");
    bool capsule = false;
    // The label's width varies with the language and text size, so the middle line is scanned from
    // x = 20 to 319 until one petrol pixel is found.
    for (int x = 20; x < 320 && !capsule; ++x)
        capsule = at(zone, x, 400).rgb() == env.color(ColorTokens::petrol).rgb();
    EXPECT_TRUE(capsule) << "the label's capsule across the middle";
}

TEST_P(PileGalleryTest, FoldedCardsShowTheRhythmTheCallChipAndTheLineInTheirOwnColours) {
    // A yearly appointment thing with a wait of 14 days, so that its call comes two weeks before
    // its due day.
    const auto yearlyCall = [](const char* id, const char* title, const char* start) {
        Tracker tracker = ActionFixture::thing(
            id, title, Schedule::interval(DateDuration::make(1, 0, 0, 0)), Mode::appointment);
        tracker.startDate = day(start);
        tracker.rule.typicalWaitDays = 14;
        return tracker;
    };
    store(ActionFixture::thing("t-focus", "Boiler check",
                               Schedule::interval(DateDuration::make(1, 0, 0, 0))),
          {ActionFixture::doneOn("o-focus", "2023-11-02")});
    // Last done in January 2024, this yearly thing is already past its time on 14 March 2025.
    store(yearlyCall("t-late", "Dentist", "2024-01-01"),
          {ActionFixture::doneOn("o-late", "2024-01-10")});
    // Last done on 2 April 2024, it comes round in early April 2025; less the 14 days of wait, the
    // call falls within days of today.
    store(yearlyCall("t-soon", "Eye doctor for the whole family", "2024-04-01"),
          {ActionFixture::doneOn("o-soon", "2024-04-02")});
    store(ActionFixture::thing("t-task", "Chimney sweep",
                               Schedule::interval(DateDuration::make(0, 6, 0, 0))),
          {ActionFixture::doneOn("o-task", "2024-08-01")});
    store(yearlyCall("t-booked", "Optician", "2024-03-01"), {bookedFor("o-booked", "2025-03-20")});
    makePanel({340, 800});
    session().setPanelView(PanelView::planned);
    session().setChosenTrackerId("t-booked");
    shot("status-line");
    // With the choice cleared, the to-place view picks its own focus thing and no strip for
    // t-booked covers the rows.
    session().setChosenTrackerId(std::nullopt);
    session().setPanelView(PanelView::toPlace);
    shot("folded-lines");
    panel->resize(300, 800);
    shot("folded-lines-narrow");
    panel->resize(340, 800);
    panel->setEdge(PilePanel::Edge::top);
    const QImage below = shot("below-the-agenda");
    // The same colour is sampled on the top side now, and the leading side is checked for its
    // absence, so the line has moved rather than been doubled.
    EXPECT_EQ(at(below, 170, 0).rgb(), env.color(ColorTokens::creamDeep).rgb())
        << "the border line on top";
    EXPECT_NE(at(below, 0, 400).rgb(), env.color(ColorTokens::creamDeep).rgb())
        << "and none on the leading side";
}

INSTANTIATE_TEST_SUITE_P(Looks, PileGalleryTest, ::testing::ValuesIn(pileGalleryLooks()),
                         underscoredName);

} // namespace
} // namespace norvalle
