// A band's face, parts and opacity, the band view's clicks and menu, and the more-bands
// button, over the real model.
#include "app/agenda/BandView.hpp"

#include "app/agenda/BandMenu.hpp"
#include "app/agenda/BandPainter.hpp"
#include "app/agenda/MoreBandsView.hpp"
#include "app/items/PanelViewMenuItems.hpp"
#include "app/model/AppModel.hpp"
#include "app/model/session/AppSession.hpp"
#include "app/presentation/gui/DesktopTypeScale.hpp"
#include "tests/app/agenda/AgendaFixture.hpp"
#include "tests/support/DrawnContrast.hpp"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace norvalle {
namespace {

using Kind = BandPart::Kind;

// The fixture keeps the real model with one stored task and one stored appointment, and gives the
// tests short ways to a band, its face and its row of parts. The tests need those ids: t-ficus is
// "Water the ficus", t-dentist is "Dentist".
class BandViewTest : public AgendaFixture {
protected:
    // Made anew for each test. The look behind env.look is shared with the views built from it: a
    // test that changes it reaches views that already exist, as the reduced motion below does.
    ViewEnvironment env;

    void SetUp() override {
        // The base fixture is set up first, since environment() and store() work on what it holds.
        AgendaFixture::SetUp();
        env = environment();
        store(task("t-ficus"));
        store(appointment("t-dentist"));
    }

    // Overwrites the source's trackerId with the tracker's own, so a test may pass a source
    // without one. The id is copied before the tracker is moved from; the other way round, it
    // would be read from an emptied object.
    static GridBand bandOf(Tracker tracker, AgendaBand source = {}) {
        source.trackerId = tracker.id;
        return {std::move(tracker), std::move(source)};
    }

    // Reads env at each call, so a test that changes the look must do so before it asks for the
    // face.
    BandFace face(AgendaBand source, Tracker tracker = task("t-ficus")) const {
        return BandFace::of(*model, env, bandOf(std::move(tracker), std::move(source)));
    }

    // The kinds come in the order the layout lists them, so the comparisons below check the order
    // of the parts as well as their presence.
    std::vector<Kind> kinds(const BandFace& face, BandMode mode, double width) const {
        std::vector<Kind> kinds;
        for (const BandPart& part : BandParts(env).layout(face, mode, {0, 0, width, 18}).parts)
            kinds.push_back(part.kind);
        return kinds;
    }
};

// The pointer adds 0.3 to a faded band: 0.3 becomes 0.6 and 0.5 becomes 0.8. Choosing brings a
// soon band to 1 but leaves a projected one at 0.3.
TEST_F(BandViewTest, TheOpacityOfProjectedSoonAndPlainBands) {
    AgendaBand projected;
    projected.projectedDue = day("2025-04-01");
    AgendaBand soon;
    soon.isSoon = true;
    const struct {
        const char* label;
        AgendaBand source;
        bool chosen;
        bool hovered;
        double opacity;
    } cases[] = {
        {"projected", projected, false, false, 0.3},
        {"projected, even chosen", projected, true, false, 0.3},
        {"projected, hovered", projected, false, true, 0.6},
        {"soon", soon, false, false, 0.5},
        {"soon, hovered", soon, false, true, 0.8},
        {"soon and chosen", soon, true, false, 1},
        {"plain", {}, false, false, 1},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(bandOpacity(face(c.source), c.chosen, c.hovered), c.opacity) << c.label;
}

TEST_F(BandViewTest, EachModeAndWidthShowsItsRowOfParts) {
    AgendaBand open;
    open.continuesBefore = true;
    open.continuesAfter = true;
    // A copy of open, so it has both chevrons to lose as well as the late icon and the ribbon.
    AgendaBand late = open;
    late.lateSince = day("2025-03-03");
    late.isBookmarked = true;
    // The same late band is laid at 120, 40 and 26, so the width alone explains what goes: six
    // parts, then the title alone, then the category's icon alone. The chip and the icon differ by
    // their mode: at 300 the chip still has no chevron.
    const struct {
        const char* label;
        AgendaBand source;
        Tracker tracker;
        BandMode mode;
        double width;
        std::vector<Kind> parts;
    } cases[] = {
        {"a wide band",
         open,
         task("t-ficus"),
         BandMode::band,
         400,
         {Kind::chevronLeft, Kind::categoryIcon, Kind::title, Kind::chevronRight}},
        {"an appointment's band",
         {},
         appointment("t-dentist"),
         BandMode::band,
         400,
         {Kind::categoryIcon, Kind::phone, Kind::title}},
        {"a late band too narrow for its marks and a readable title in the band's font: the "
         "title smaller",
         late,
         task("t-ficus"),
         BandMode::band,
         120,
         {Kind::chevronLeft, Kind::lateIcon, Kind::categoryIcon, Kind::title, Kind::ribbon,
          Kind::chevronRight}},
        {"a band too narrow for its marks: its title smaller, alone",
         late,
         task("t-ficus"),
         BandMode::band,
         40,
         {Kind::title}},
        {"a band too narrow for its title's readable start in the smallest font: the "
         "category's icon alone",
         late,
         task("t-ficus"),
         BandMode::band,
         26,
         {Kind::categoryIcon}},
        {"a chip: no chevron, no late icon",
         late,
         task("t-ficus"),
         BandMode::chip,
         300,
         {Kind::categoryIcon, Kind::title, Kind::ribbon}},
        {"an icon: the late icon first",
         late,
         task("t-ficus"),
         BandMode::icon,
         40,
         {Kind::lateIcon, Kind::categoryIcon}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(kinds(face(c.source, c.tracker), c.mode, c.width), c.parts) << c.label;
}

TEST_F(BandViewTest, OnceLabelsTooltipsAndChipWidthsFollowTheThing) {
    Tracker once = task("t-ficus");
    once.rule.schedule = Schedule::once();
    Tracker renewing = task("t-ficus");
    // The two anchored schedules differ only in the last argument: true gives a face that is not
    // once, false gives one that is, as Schedule::once() does.
    renewing.rule.schedule = Schedule::anchor("birth", DateDuration::make(1, 0, 0, 0), true);
    Tracker lapsing = renewing;
    lapsing.rule.schedule = Schedule::anchor("birth", DateDuration::make(1, 0, 0, 0), false);
    EXPECT_TRUE(face({}, once).once);
    EXPECT_FALSE(face({}, renewing).once);
    EXPECT_TRUE(face({}, lapsing).once);
    EXPECT_FALSE(face({}).once);

    AgendaBand late;
    late.lateSince = day("2025-03-03");
    const BandFace lateFace = face(late);
    EXPECT_EQ(lateFace.tooltip(BandMode::band), "Water the ficus");
    // A chip draws no late icon, so its tooltip carries the late text after the title, while a
    // band's gives the title alone. lateText may be read here because the source has a lateSince.
    EXPECT_EQ(lateFace.tooltip(BandMode::chip), "Water the ficus · " + *lateFace.lateText);
    EXPECT_EQ(lateFace.tooltip(BandMode::icon), lateFace.tooltip(BandMode::chip));
    EXPECT_FALSE(face({}).forWhom) << "a thing for no one has no name";

    // A chip is as wide as its painted parts, and the text size widens it.
    const BandParts parts(env);
    // Strictly wider than the two insets and the symbol, since the title takes room too.
    EXPECT_GT(parts.chipWidth(face({})), 2 * BandParts::inset + parts.symbolSide());
    // A second environment, leaving env as it was. The face is built from it by hand, because
    // face() would use env.
    ViewEnvironment larger = environment(TextSize::accessibility3);
    EXPECT_GT(BandParts(larger).chipWidth(BandFace::of(*model, larger, bandOf(task("t-ficus")))),
              parts.chipWidth(face({})));
    // The two icons are the late one and the category's. The symbol's side is rounded up before it
    // is doubled: a side of 12.4 gives 13 * 2 + 19 = 45, where rounding only the sum, 43.8, would
    // give 44.
    EXPECT_EQ(parts.iconChipWidth(lateFace),
              std::ceil(std::ceil(parts.symbolSide()) * 2 + 3 + 4 + 12));
}

TEST_F(BandViewTest, AClickChoosesAndSelectsADoubleClickOpensAndTheRingFollowsTheChosenThing) {
    BandView view(*model, env);
    view.setBand(bandOf(task("t-ficus")), BandMode::band);
    view.place({3, 3, 200, 18});
    EXPECT_FALSE(view.isChosen()) << "nothing chosen";

    // One click sets two states of the session, the chosen thing and the selection. The double
    // click below is checked on a third, selectedTrackerId().
    QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(50, 12));
    EXPECT_EQ(model->session().chosenTrackerId(), "t-ficus");
    EXPECT_EQ(model->session().selection(), (Selection{Selection::Band{"t-ficus"}}));
    EXPECT_TRUE(view.isChosen());

    QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(50, 12));
    QTest::mouseDClick(&view, Qt::LeftButton, {}, QPoint(50, 12));
    EXPECT_EQ(model->session().selectedTrackerId(), "t-ficus");

    // The choice is changed in the session, not through the view: isChosen() must follow it
    // without a new setBand().
    model->session().setChosenTrackerId("t-dentist");
    EXPECT_FALSE(view.isChosen());
    EXPECT_EQ(view.accessibleName(), "Water the ficus");
}

TEST_F(BandViewTest, TheRingSpringsInAsTheThingIsChosenAndTheShadowEasesUnderThePointer) {
    QWidget window;
    // The window owns the view as its parent and deletes it, so the test must not.
    auto* view = new BandView(*model, env, &window);
    view->setBand(bandOf(task("t-ficus")), BandMode::band);
    view->place({3, 3, 200, 18});
    window.show();

    model->session().setChosenTrackerId("t-ficus");
    // Read before the event loop runs again, so no step of the animation can have passed. The wait
    // then compares with exactly 1: the spring has to reach its end value, not just come near it.
    EXPECT_EQ(view->chosenAmount(), 0) << "starts where it stood";
    ASSERT_TRUE(testing::waitUntil([&] { return view->chosenAmount() == 1; }));

    // The real pointer may happen to lie over the window as it is shown. A leave event and a wait
    // for 0 give the shadow a known start before the enter event.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(view, &leave);
    ASSERT_TRUE(testing::waitUntil([&] { return view->hoverAmount() == 0; }));
    QEnterEvent enter(QPointF(50, 12), QPointF(50, 12), QPointF(50, 12));
    QApplication::sendEvent(view, &enter);
    EXPECT_LT(view->hoverAmount(), 1);
    ASSERT_TRUE(testing::waitUntil([&] { return view->hoverAmount() == 1; }));

    // Set on the look after the view was built, and the view must heed it: the amount falls from 1
    // to 0 within the call, with no wait.
    env.look->setReducesMotion(true);
    model->session().setChosenTrackerId("t-dentist");
    EXPECT_EQ(view->chosenAmount(), 0) << "at once";
    env.look->setReducesMotion(false);
}

TEST_F(BandViewTest, AtRestTheMovingLookPaintsAsTheStillOne) {
    AgendaBand source;
    source.isSoon = true;
    // A soon band is used because its opacity differs between rest (0.5), hovered (0.8) and chosen
    // (1), so a mistaken state shows in the pixels.
    const BandFace soon = face(source);
    const BandPainter painter(env);
    const auto paint = [&](const BandLook& look, const BandMotion& motion) {
        // The image leaves at least 6 pixels round the band on each side, so what is painted
        // outside its rectangle is compared too.
        QImage image(120, 30, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter on(&image);
        painter.paint(on, {6, 6, 100, 18}, soon, look, motion);
        return image;
    };
    for (const bool chosen : {false, true})
        for (const bool hovered : {false, true}) {
            const BandLook still{BandMode::band, chosen, hovered};
            // The second painting gets the opposite flags but the amounts of the true state. For
            // chosen and not hovered, the flags say false and true, the amounts 1 and 0. Equal
            // images show that the amounts decide once they are given, not the flags.
            EXPECT_EQ(paint(still, BandMotion::still(still)),
                      paint({BandMode::band, !chosen, !hovered},
                            {chosen ? 1.0 : 0.0, hovered ? 1.0 : 0.0}))
                << chosen << hovered;
        }
}

// A band coming soon, or projected, fades its colour: its words keep 3:1 at least over
// the faded colour as drawn on the paper, in every category's colour, in both looks, in
// each size of band, under the pointer or not.
TEST_F(BandViewTest, AFadedBandsWordsReadOverItsColourInBothLooks) {
    AgendaBand soon;
    soon.isSoon = true;
    AgendaBand projected;
    projected.projectedDue = day("2025-04-12");
    // Two looks, two kinds, six categories, two modes and the pointer or not make 96 paintings, so
    // each failure is named by where.
    for (const ColorScheme scheme : {ColorScheme::light, ColorScheme::dark})
        for (const auto& [kind, source] : {std::pair{"soon", soon}, {"projected", projected}})
            for (const char* category : {"health", "home", "car", "papers", "family", "other"})
                for (const BandMode mode : {BandMode::band, BandMode::chip})
                    for (const bool hovered : {false, true}) {
                        // Set before the face, the painter and the paper's colour are made, so
                        // that all three belong to the same look.
                        env.look->setScheme(scheme);
                        Tracker thing = task("t-ficus");
                        thing.title = "Boiler service";
                        thing.category = category;
                        const BandFace faded = face(source, thing);
                        const std::string where =
                            std::string(kind) + " " + category +
                            (scheme == ColorScheme::dark ? ", dark" : ", light") +
                            (mode == BandMode::band ? ", band" : ", chip") +
                            (hovered ? ", hovered" : "");
                        const BandPainter painter(env);
                        // Two pixels to each unit: the painter goes on counting in units, 160 by
                        // 30, while the image holds 320 by 60 pixels.
                        QImage image(QSize(160, 30) * 2, QImage::Format_ARGB32_Premultiplied);
                        image.setDevicePixelRatio(2);
                        image.fill(env.color(ColorTokens::paper));
                        QPainter on(&image);
                        const QRectF rect(6, 6, 140, 20);
                        painter.paint(on, rect, faded, {mode, false, hovered});
                        // The painting is ended before the pixels are read.
                        on.end();
                        // Laid out with the painter's own parts and the same mode and rectangle as
                        // the painting, to find where the title was drawn.
                        const BandLayout layout = painter.parts().layout(faded, mode, rect);
                        const auto title = std::find_if(
                            layout.parts.begin(), layout.parts.end(),
                            [](const BandPart& part) { return part.kind == Kind::title; });
                        ASSERT_NE(title, layout.parts.end()) << where;
                        // The title's rectangle is widened to whole units, then doubled into
                        // pixels: from 20.4 to 100.2 it becomes 20 to 101, that is 162 pixels from
                        // pixel 40.
                        const QRect words((title->rect.toAlignedRect().topLeft()) * 2,
                                          title->rect.toAlignedRect().size() * 2);
                        // Letters cover less of their rectangle than what lies behind them, so the
                        // commonest colour there is the fill. It is measured from the drawn pixels
                        // and so includes the paper showing through the faded colour.
                        const QColor fill = mostCommonColor(image, words);
                        const QColor ink = strongestAgainst(image, words, fill);
                        EXPECT_GE(contrastRatio(fill, ink), 3.0) << where;
                    }
}

TEST_F(BandViewTest, TheMenuIsTheThingsMenuThenTheOtherPanelViews) {
    // The panel shows the done list; the thing is listed in another view.
    model->session().setPanelView(PanelView::done);
    // Declared before the menu, so it is destroyed after it.
    AppModelThingViews views(*model);
    std::unique_ptr<ThingMenu> menu(makeBandMenu(*model, views, env, "t-ficus", nullptr));
    // The menu is filled as it is about to show, so the signal is sent by hand and nothing has to
    // open on screen.
    emit menu->aboutToShow();
    ThingMenu thingOnly(views, env, "t-ficus");
    thingOnly.rebuild();
    QMenu panelOnly;
    addPanelViewMenuItems(panelOnly, *model, env, "t-ficus");
    // If either half were empty, the comparison below could pass without showing the order of the
    // two.
    ASSERT_FALSE(thingOnly.isEmpty());
    ASSERT_FALSE(panelOnly.isEmpty()) << "the thing is listed in another view of the panel";
    QStringList expected;
    for (QAction* action : thingOnly.actions())
        expected << action->text();
    // The separator between the two halves is an action with an empty text.
    expected << QString();
    for (QAction* action : panelOnly.actions())
        expected << action->text();
    QStringList shown;
    for (QAction* action : menu->actions())
        shown << action->text();
    EXPECT_EQ(shown, expected);
    // A second showing must replace the actions, not add to them.
    emit menu->aboutToShow();
    EXPECT_EQ(menu->actions().size(), expected.size()) << "built anew, never twice";
}

TEST_F(BandViewTest, MoreBandsChoosesTheFirstHiddenThingAndKeepsTheSelection) {
    MoreBandsView more(*model, env);
    more.resize(80, 18);
    more.setBands({}, std::nullopt);
    more.click();
    EXPECT_FALSE(model->session().chosenTrackerId()) << "an empty list does nothing";

    // Without a text of its own the button counts its bands. The text given further down replaces
    // that count: one band then reads "5 more", not "+1".
    more.setBands({bandOf(task("t-ficus")), bandOf(appointment("t-dentist"))}, std::nullopt);
    EXPECT_EQ(more.text(), "+2");
    EXPECT_EQ(more.accessibleName(), "2 more");
    EXPECT_EQ(more.titles(), "Water the ficus, Dentist");
    EXPECT_EQ(more.focusPolicy(), Qt::StrongFocus);
    more.click();
    EXPECT_EQ(model->session().chosenTrackerId(), "t-ficus");
    EXPECT_FALSE(model->session().selection()) << "unlike a band, it selects nothing";
    more.setBands({bandOf(task("t-ficus"))}, QStringLiteral("5 more"));
    EXPECT_EQ(more.text(), "5 more");
}

// A band's piece over two days of the month at twice the text once drew "‹ ✱" alone
// beside room for five letters: the person's name, then the appointment's mark, give way
// to the title's readable start before the title gives way to the marks.
TEST_F(BandViewTest, ThePersonsNameAndTheAppointmentMarkGiveWayToTheTitlesReadableStart) {
    // The title, name and chevron are set on the face itself, which is all that the layout is
    // given.
    BandFace vaccine = face({}, appointment("t-dentist"));
    vaccine.title = "Rappel du vaccin";
    vaccine.forWhom = "L\u00e9a";
    vaccine.continuesBefore = true;
    // Read downwards, the cases show the order of giving way: first the name, then the phone, the
    // category's icon and the chevron. At 40 the title itself goes, and the category's icon comes
    // back in its place.
    const struct {
        double scaling;
        double width;
        std::vector<Kind> parts;
    } cases[] = {
        {1.0,
         400,
         {Kind::chevronLeft, Kind::categoryIcon, Kind::phone, Kind::title, Kind::forWhom}},
        {1.0, 130, {Kind::chevronLeft, Kind::categoryIcon, Kind::phone, Kind::title}},
        {2.0, 160, {Kind::chevronLeft, Kind::categoryIcon, Kind::title}},
        {2.0, 130, {Kind::chevronLeft, Kind::title}},
        {2.0, 115, {Kind::title}},
        {2.0, 60, {Kind::title}},
        {2.0, 40, {Kind::categoryIcon}},
    };
    for (const auto& c : cases) {
        // BandParts is built after this, in each case, so that it measures with the new type.
        env.look->setType(TypeScale::fromDesktop(textSizeForScaling(c.scaling)));
        const std::string where =
            std::to_string(c.scaling) + " at " + std::to_string(static_cast<int>(c.width));
        const BandLayout layout =
            BandParts(env).layout(vaccine, BandMode::band, {0, 0, c.width, 40});
        std::vector<Kind> shown;
        for (const BandPart& part : layout.parts)
            shown.push_back(part.kind);
        EXPECT_EQ(shown, c.parts) << where;
        // At the narrowest width there is no title to check. Elsewhere the text must begin with
        // the title's first five letters.
        if (layout.part(Kind::title)) {
            EXPECT_TRUE(layout.title.startsWith(QStringLiteral("Rappe")))
                << where << ": " << layout.title.toStdString();
        }
    }
}

// A title cut to its first letter or two tells nothing: a band or a chip shows its whole
// title or at least its first five letters and "…", or else no title at all, which its
// tooltip and its spoken name then give.
TEST_F(BandViewTest, ABandOrAChipShowsAReadableStartOfItsTitleOrNone) {
    // Both chevrons and the ribbon compete with the title for the width.
    AgendaBand open;
    open.continuesBefore = true;
    open.continuesAfter = true;
    open.isBookmarked = true;
    AgendaBand projected;
    projected.projectedDue = day("2025-04-12");
    Tracker boiler = task("t-boiler");
    boiler.title = "Boiler service";
    // A title shorter than the readable start can only be shown whole or not at all: "Gy…" would
    // leave two letters and fail below.
    Tracker gym = task("t-gym");
    gym.title = "Gym";
    const struct {
        const char* label;
        AgendaBand source;
        Tracker thing;
        BandMode mode;
    } cases[] = {
        {"an open band", open, task("t-ficus"), BandMode::band},
        {"a projected band", projected, boiler, BandMode::band},
        {"a short title", projected, gym, BandMode::band},
        {"a chip", open, boiler, BandMode::chip},
    };
    for (const TextSize size : {TextSize::large, TextSize::xxxLarge, TextSize::accessibility3})
        for (const auto& c : cases) {
            env.look->setType(TypeScale::fromDesktop(size));
            const BandFace shown = face(c.source, c.thing);
            const QString title = QString::fromStdString(shown.title);
            bool titled = false;
            bool untitled = false;
            // From a day's column at the least window to the whole week.
            for (double width = 20; width <= 400; width += 2) {
                const std::string where = std::string(c.label) + " at " +
                                          std::to_string(int(width)) + " (size " +
                                          std::to_string(static_cast<int>(size)) + ")";
                const BandLayout layout = BandParts(env).layout(shown, c.mode, {0, 0, width, 18});
                const BandPart* part = layout.part(Kind::title);
                if (!part) {
                    untitled = true;
                    // A layout without its title must not report a full row.
                    EXPECT_NE(layout.row, BandRow::full) << where;
                    continue;
                }
                titled = true;
                // Drops the last character, the "…" of a cut title: "Boile…" leaves "Boile", which
                // is long enough and begins the title. For a whole title this value plays no part.
                const QString start = layout.title.chopped(1);
                EXPECT_TRUE(layout.title == title ||
                            (layout.title.endsWith(QStringLiteral("…")) &&
                             start.size() >= BandParts::readableLetters && title.startsWith(start)))
                    << where << ": " << layout.title.toStdString();
                // A title drawn smaller keeps a padding made smaller with it.
                EXPECT_LE(part->rect.right(),
                          width - BandParts::inset * BandParts::smallestTitleScale + 0.01)
                    << where;
            }
            // Without this, widths that gave only one outcome would leave the other unchecked.
            EXPECT_TRUE(titled && untitled) << c.label << " shows both ways over the widths";
        }

    // Shown without its title, a band still names its thing in its tooltip and to a
    // screen reader.
    BandView view(*model, env);
    // The look still has the last text size of the loop, accessibility3, so a width of 40 leaves
    // no room for the title.
    view.setBand(bandOf(boiler, projected), BandMode::band);
    view.place({0, 0, 40, 18});
    // If the title were drawn here, the two checks below would not be about a band without one.
    ASSERT_FALSE(
        BandParts(env).layout(view.face(), BandMode::band, {0, 0, 40, 18}).part(Kind::title));
    EXPECT_EQ(view.accessibleName(), "Boiler service");
    EXPECT_EQ(view.toolTipAt(view.rect().center()), "Boiler service");
}

} // namespace
} // namespace norvalle
