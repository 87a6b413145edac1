// Renders the agenda screen (a day, the demo week and a week of the test's own things),
// the timed block kinds at 22, 30 and 60 points high, and both calendar banners, light
// and dark, in French and English, at the standard and an accessibility size, as PNG
// files in the build folder's gallery/.

#include "app/agenda/AgendaView.hpp"
#include "app/agenda/BlockPainter.hpp"
#include "app/agenda/ConnectBanner.hpp"
#include "app/agenda/DropConfirmations.hpp"
#include "app/agenda/FloatingLane.hpp"
#include "app/agenda/GridBlocks.hpp"
#include "app/agenda/LaneMark.hpp"
#include "app/agenda/WeekCanvas.hpp"
#include "app/agenda/WeekGrid.hpp"
#include "app/agenda/WeekHeader.hpp"
#include "app/presentation/BlockResource.hpp"
#include "app/presentation/gui/Fonts.hpp"
#include "app/presentation/gui/PlainLabel.hpp"
#include "tests/app/agenda/AgendaFixture.hpp"
#include "tests/app/agenda/CreamSidePanel.hpp"
#include "tests/support/DrawnTexts.hpp"
#include "tests/support/GalleryLooks.hpp"
#include "tests/support/GalleryPicture.hpp"

#include <QFontMetricsF>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <set>

namespace norvalle {
namespace {

// Runs each test once for every look that galleryLooks() gives, drawing with that look's
// environment. Most checks are light, since the pictures are the main result; the look's name ends
// each file name, which keeps the looks from overwriting one another's pictures.
class AgendaGalleryTest : public AgendaFixture, public ::testing::WithParamInterface<GalleryLook> {
protected:
    // A member rather than a local, so that it outlives the views a test builds: makeShownView's
    // pile factory keeps a reference to it.
    ViewEnvironment env;

    void SetUp() override {
        AgendaFixture::SetUp();
        env = environmentIn(GetParam());
    }

    QImage render(QWidget& widget) const {
        // The scheme's agenda colour is passed along with the widget, and the flags leave out Qt's
        // DrawWindowBackground.
        return galleryPicture(widget, agendaCanvas(env.scheme()), QWidget::DrawChildren);
    }
    // A failed ASSERT returns from this helper alone: the failure is recorded, and the test goes
    // on to its next picture.
    static void save(const QImage& image, const std::string& name) {
        ASSERT_TRUE(saveGalleryPicture(image, NORVALLE_GALLERY_DIR, name));
    }
    // Distinct colours in the picture: a screen that drew nothing has one or two.
    static int colourCount(const QImage& image) {
        std::set<QRgb> seen;
        // Every seventh pixel in both directions is enough to tell a drawn screen from a blank
        // one: 1180 by 800 pixels need 169 by 115 samples.
        for (int y = 0; y < image.height(); y += 7)
            for (int x = 0; x < image.width(); x += 7)
                seen.insert(image.pixel(x, y));
        return static_cast<int>(seen.size());
    }

    // The first and last rows of a widget's picture where it drew something opaque.
    static std::pair<int, int> inkRows(const QImage& image) {
        // Stays at -1 when no pixel is opaque enough, so an empty picture gives {-1, -1}.
        int first = -1;
        int last = -1;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qAlpha(image.pixel(x, y)) > 128) {
                    // The first inked row is kept and the last one moves on with each row found;
                    // one pixel settles a row, hence the break. Ink in rows 4 to 30 gives {4, 30}.
                    first = first < 0 ? y : first;
                    last = y;
                    break;
                }
        return {first, last};
    }

    // The week of 10 March with events, bookings, a completion and a thing done once.
    void fillWeek() {
        // A thing has to be stored before an action can book it. A failed ASSERT in here ends
        // fillWeek but not the test that called it.
        store(appointment("t-dentist"));
        ASSERT_TRUE(model->applyAction(Action::book(day("2025-03-15"), "09:00"), "t-dentist"));
        store(ActionFixture::thing("t-passport", "Passport renewal at the town hall",
                                   Schedule::once(), Mode::appointment));
        ASSERT_TRUE(model->applyAction(Action::book(day("2025-03-16"), "14:20"), "t-passport"));
        // A completion that also carries an appointment time, so that it has an hour of the day to
        // stand at.
        Occurrence timed = ActionFixture::doneOn("o-ficus", "2025-03-11", "2025-03-11");
        timed.appointmentTime = "16:00";
        store(task("t-ficus"), {timed});
        addEvent("Standup", parisTime("2025-03-12", 9), parisTime("2025-03-12", 10));
        // Overlaps the event before it from 9:30 to 10:00, so the two have to share the width of
        // Wednesday's column.
        addEvent("Design review", parisTime("2025-03-12", 9, 30), parisTime("2025-03-12", 11));
        // The markup in the title shows in the picture whether titles are drawn as plain text.
        addEvent("<b>Lunch</b>", parisTime("2025-03-14", 12, 30), parisTime("2025-03-14", 13, 30));
    }
};

TEST_P(AgendaGalleryTest, TheDayAndTheWeekOfTheTestsOwnThings) {
    fillWeek();
    auto view = makeShownView(env);
    const QImage week = render(*view);
    // Guards against a blank screen being saved as a good picture; a screen that drew its texts
    // and blocks has far more colours than one or two.
    EXPECT_GT(colourCount(week), 20);
    save(week, "agenda-week-" + GetParam().name);
    model->session().setAgendaMode(AgendaMode::day);
    // Wednesday is the day with the two overlapping events.
    model->session().setFocusDay(day("2025-03-12"));
    // The view takes up the session's changes while events are processed, so it has to settle
    // before it is drawn again.
    settle();
    save(render(*view), "agenda-day-" + GetParam().name);
}

TEST_P(AgendaGalleryTest, TheDemoWeekUnderTheBanner) {
    // Both the present status and the answer to a request are left undecided, so asking for access
    // would not change the state shown.
    calendars->authorizationStatus = CalendarAuthorization::notDetermined;
    calendars->answerToRequest = CalendarAuthorization::notDetermined;
    // Set before makeModelOn builds the model anew, so that the new model can find the demo week.
    demoFile = std::filesystem::path(NORVALLE_RESOURCE_DIR) / "demo.json";
    calendar = std::make_unique<CalendarService>(calendars, zone);
    makeModelOn(*calendar);
    // Without this check the picture could show an ordinary empty week under the demo's name.
    ASSERT_TRUE(model->showsDemoAgenda());
    auto view = makeShownView(env);
    save(render(*view), "agenda-demo-" + GetParam().name);
}

TEST_P(AgendaGalleryTest, TheBlockKindsAtThreeHeightsAndBothBanners) {
    fillWeek();
    BlockPainter painter(env, drawing);
    // Collects the blocks of the whole week: fillWeek supplies three events, two bookings and a
    // completion.
    std::vector<GridBlock> kinds;
    for (const CalendarDate date : model->weekDays())
        for (GridBlock& block : gridBlocks(*model, date))
            kinds.push_back(std::move(block));
    ASSERT_GE(kinds.size(), 4u);
    const BlockLineHeights lines{QFontMetricsF(env.type().font(TextStyle::caption)).height(),
                                 QFontMetricsF(env.type().font(TextStyle::caption2)).height(), 1};
    const double heights[] = {22, 30, 60};
    // Each block gets a column of 160 points and a gap of 10, after a margin of 10; six blocks
    // make 1030 points. Down the column, 10 + 22 + 10 + 30 + 10 + 60 ends at 142, inside the 150.
    // The size is doubled for the pixel ratio of 2.
    QImage image(QSize(170 * static_cast<int>(kinds.size()) + 10, 150) * 2,
                 QImage::Format_ARGB32_Premultiplied);
    // Set before the painter opens the image, so that all coordinates below are in points and not
    // in pixels.
    image.setDevicePixelRatio(2);
    image.fill(env.color(ColorTokens::paper));
    QPainter canvas(&image);
    double x = 10;
    for (const GridBlock& block : kinds) {
        double y = 10;
        for (const double height : heights) {
            BlockFace face{block, {x, y, 160, height}, std::nullopt, {}};
            // Bookings and completions carry status words; a block of another kind keeps the empty
            // status.
            if (const GridBlock::Appointment* appointment = block.appointment())
                face.status = appointmentStatusWords(*model, *env.texts, appointment->trackerId);
            else if (const DoneSlot* done = block.done())
                face.status = completionStatusWords(*model, *env.texts, *done);
            painter.paint(canvas, face, lines, 2);
            y += height + 10;
        }
        x += 170;
    }
    // The painter must let go of the image before it is saved.
    canvas.end();
    save(image, "agenda-blocks-" + GetParam().name);

    for (const CalendarAuthorization access :
         {CalendarAuthorization::notDetermined, CalendarAuthorization::denied}) {
        calendars->authorizationStatus = access;
        calendars->answerToRequest = access;
        // The service is asked again for each access state, and the agenda is refreshed once it
        // answers, so the banner built below meets the new state.
        calendar->requestAccess([this] { model->refreshAgenda(); });
        const std::string kind = access == CalendarAuthorization::denied ? "denied" : "connect";
        for (const int width : {900, 420}) {
            ConnectBanner banner(*model, *calendar, env);
            // A provisional height: the banner is shown and settled first, and its real height is
            // measured at the given width afterwards.
            banner.resize(width, 100);
            banner.show();
            settle();
            // heightForWidth is -1 for a widget whose height does not depend on its width; the
            // size hint then decides.
            banner.resize(width,
                          std::max(banner.heightForWidth(width), banner.sizeHint().height()));
            settle();
            // Qt does not shrink a widget below its minimum width, so a banner too wide for 420
            // points would show up here.
            EXPECT_EQ(banner.width(), width);
            EXPECT_EQ(banner.isWide(), width >= banner.wideWidth()) << kind << " " << width;
            // The comparison of text sizes applies only where the banner offers its button.
            if (banner.button()->isVisible()) {
                // The button's words follow the text size as the banner's own do.
                EXPECT_GE(tallestDrawnText(*banner.button()),
                          tallestDrawnText(*banner.body()) - 0.5)
                    << width;
            }
            save(render(banner),
                 "agenda-banner-" + kind + "-" + std::to_string(width) + "-" + GetParam().name);
        }
    }
}

TEST_P(AgendaGalleryTest, TheGhostsTheTipInItsFourCornersAndTheConfirmations) {
    fillWeek();
    auto view = makeShownView(env);
    WeekCanvas& canvas = *view->weekGrid()->canvas();
    // The drawn slot, the moving event and the pending ghost are set together, so that one picture
    // holds all three.
    canvas.setDrawn(DrawnSlot{1, 600, 675});
    canvas.setMoving(MovingEvent{"Design review", 3, 840, 930});
    canvas.setPendingGhost(WeekCanvas::PendingGhost{
        5, WallTime{660}, {"Passport renewal at the town hall", "admin", false}});
    save(render(*view), "agenda-ghosts-" + GetParam().name);
    // The ghosts are cleared so that the pictures of the tip show the tip alone.
    canvas.setDrawn(std::nullopt);
    canvas.setMoving(std::nullopt);
    canvas.setPendingGhost(std::nullopt);

    const std::optional<Entry> ficus = model->entry("t-ficus");
    ASSERT_TRUE(ficus);
    // Measured from the canvas after it has been laid out, 30 points inside its right edge.
    const double right = canvas.width() - 30;
    // Four points towards the corners of the canvas, each paired with a different kind of drop, so
    // four pictures cover both the tip's placement and its wordings. The column is an index from 0
    // into the grid's days, so 6 is the last day of the week.
    const struct {
        const char* name;
        QPointF point;
        std::size_t column;
        WeekDrop kind;
    } tips[] = {
        {"top-left", {160, 150}, 1, WeekDrop::plan},
        {"top-right", {right, 150}, 6, WeekDrop::complete},
        {"bottom-left", {160, 420}, 1, WeekDrop::replan},
        {"bottom-right", {right, 420}, 6, WeekDrop::done},
    };
    for (const auto& tip : tips) {
        // Taking the target away first makes each tip start afresh instead of moving on from the
        // previous one.
        canvas.setDropTarget(std::nullopt);
        canvas.setDropTarget(WeekCanvas::DropTarget{
            {tip.column, view->weekGrid()->input().days[tip.column], WallTime{600}},
            tip.kind,
            tip.point,
            ficus->tracker().title,
            ficus->tracker().category});
        // Without a tip rectangle the picture would be of the bare week.
        ASSERT_TRUE(canvas.tipRect());
        save(render(*view), std::string("agenda-tip-") + tip.name + "-" + GetParam().name);
    }
    canvas.setDropTarget(std::nullopt);

    // Here the view itself opens the dialog in answer to the session, so the test lets it settle
    // and then looks for the dialog among the view's children.
    model->session().setPendingPlace(PendingPlace{"t-ficus", ficus->tracker().title, true,
                                                  day("2025-03-18"), WallTime{600},
                                                  "It then comes back in April."});
    settle();
    ConfirmationDialog* place = nullptr;
    // The cast is unchecked: the place confirmation must be the one dialog visible at this moment.
    for (QDialog* dialog : view->findChildren<QDialog*>())
        if (dialog->isVisible())
            place = static_cast<ConfirmationDialog*>(dialog);
    ASSERT_TRUE(place);
    place->adjustSize();
    save(render(*place), "agenda-dialog-place-" + GetParam().name);
    place->reject();
    model->session().setPendingEventMove(PendingEventMove{AgendaEvent{}, Instant{}, Instant{}});
    // This confirmation is opened directly and returned, so no search is needed. The event and its
    // moments are default values.
    ConfirmationDialog* span = openEventMoveConfirmation(*view, *model, env);
    ASSERT_TRUE(span);
    span->adjustSize();
    save(render(*span), "agenda-dialog-span-" + GetParam().name);
    span->reject();
}

TEST_P(AgendaGalleryTest, BothLanesUnfoldedAndFoldedWithAMarkExplained) {
    fillWeek();
    // A copy, so it does not depend on the model's own record while more things are stored below.
    const Tracker passport = model->entry("t-passport")->tracker();
    store(ActionFixture::thing("t-tyres", "Winter tyres off", Schedule::once(), Mode::appointment),
          {bookedFor("o-tyres", "2025-03-15")});
    store(task("t-fern"), {ActionFixture::doneOn("o-fern", "2025-03-12", "2025-03-12")});
    // Runs from 8 to 18 March and so crosses both edges of the shown week, 10 to 16 March.
    addEvent("School holidays", parisTime("2025-03-08", 0), parisTime("2025-03-18", 23, 59), true);
    addEvent("<i>Fair</i>", parisTime("2025-03-12", 0), parisTime("2025-03-13", 23, 59), true);
    // With the holidays, these four put five whole-day events on Friday, which makes the lane
    // stack them.
    for (const char* title : {"Moving", "Inventory", "Audit", "Offsite"})
        addEvent(title, parisTime("2025-03-14", 0), parisTime("2025-03-14", 23, 59), true);

    // Makes a band from its first to its last day, both included and counted from 0; shape, when
    // given, sets the flags a case needs.
    const auto band = [](Tracker tracker, std::int64_t first, std::int64_t last,
                         std::function<void(AgendaBand&)> shape = {}) {
        AgendaBand source;
        source.trackerId = tracker.id;
        source.first = first;
        source.last = last;
        if (shape)
            shape(source);
        // The tracker is moved away here, so its id has to be read before this line.
        return GridBand{std::move(tracker), source};
    };
    const Tracker ficus = model->entry("t-ficus")->tracker();
    const Tracker dentist = model->entry("t-dentist")->tracker();
    Tracker boiler = task("t-boiler");
    // Markup and an ampersand, both of which Qt widgets can interpret, test that the title is
    // drawn literally.
    boiler.title = "Service the <b>boiler</b> & chimney";
    Tracker gutter = task("t-gutter");
    gutter.title = "Clear the gutter";
    Tracker windows = appointment("t-windows");
    windows.title = "Window cleaner";
    WeekGrid::Input input;
    input.days = model->weekDays();
    input.today = day("2025-03-14");
    input.hours = {8, 20};
    input.blocks = [this](CalendarDate date) { return gridBlocks(*model, date); };
    // Together the bands show the different flags and styles, and they crowd the lane: five of
    // them cover day 5.
    input.bands = {
        band(ficus, 0, 2, [](AgendaBand& b) { b.continuesBefore = true; }),
        band(dentist, 1, 5, [](AgendaBand& b) { b.isBookmarked = true; }),
        band(passport, 3, 6, [](AgendaBand& b) { b.continuesAfter = true; }),
        band(boiler, 5, 6, [](AgendaBand& b) { b.isSoon = true; }),
        band(ficus, 4, 6, [&](AgendaBand& b) { b.projectedDue = day("2025-03-16"); }),
        band(gutter, 0, 0,
             [&](AgendaBand& b) {
                 // Late since a date before the shown week, while the band itself stands on its
                 // first day.
                 b.style = AgendaBand::Style::late;
                 b.lateSince = day("2025-02-20");
             }),
        band(windows, 0, 6,
             [](AgendaBand& b) {
                 b.style = AgendaBand::Style::call;
                 b.isBookmarked = true;
                 b.continuesBefore = true;
                 b.continuesAfter = true;
             }),
    };
    // The agenda screen draws its period no larger than the largest size below the
    // accessibility sizes.
    env.largestSize = TextSize::xxxLarge;
    // The grid stands alone here, without an AgendaView, so it draws exactly the bands given
    // above.
    WeekGrid grid(*model, env, drawing);
    grid.resize(960, 820);
    grid.setInput(input);
    grid.show();
    settle();
    // Chosen after the first layout, so the grid has to take up the choice as a change.
    model->session().setChosenTrackerId("t-dentist");
    settle();
    save(render(grid), "agenda-lanes-" + GetParam().name);

    // Each picture once the lane's height has sprung to its new rows.
    const int springTime = Spring{0.2, 0.85}.settlingMilliseconds() + 50;
    model->setIsFloatingLaneFolded(true);
    // The spring runs in real time, so settle(), which only processes pending events, would catch
    // the lane halfway.
    QTest::qWait(springTime);
    save(render(grid), "agenda-lanes-folded-" + GetParam().name);
    model->setIsFloatingLaneFolded(false);
    QTest::qWait(springTime);

    // Asked for after the lane has unfolded again, so the marks belong to the rows now shown.
    const std::vector<LaneMark*> marks = grid.floatingLane()->marks();
    ASSERT_FALSE(marks.empty());
    marks.front()->click();
    ASSERT_TRUE(marks.front()->explains());
    save(render(*marks.front()->explanationPopup()), "agenda-lane-mark-" + GetParam().name);
    marks.front()->explanationPopup()->close();
}

TEST_P(AgendaGalleryTest, TheWeekAndTheYearFitTheirTextsAtTheWindowsSizes) {
    fillWeek();
    // Half an hour leaves a low block for a long title, the hard case for fitting text.
    addEvent("Contrôle chez le garagiste", parisTime("2025-03-13", 10),
             parisTime("2025-03-13", 10, 30));
    addEvent("Rendez-vous avec le notaire pour la succession", parisTime("2025-03-10", 14),
             parisTime("2025-03-10", 15));
    Tracker gutter = task("t-gutter");
    gutter.title = "Nettoyer la gouttière";
    Tracker windows = appointment("t-windows");
    windows.title = "Laveur de vitres";
    Tracker boiler = task("t-boiler");
    boiler.title = "Boiler service";
    // The flag open sets two things at once: the band continues from before the week and carries a
    // bookmark.
    const auto band = [](Tracker tracker, std::int64_t first, std::int64_t last, bool open) {
        AgendaBand source;
        source.trackerId = tracker.id;
        source.first = first;
        source.last = last;
        source.continuesBefore = open;
        source.isBookmarked = open;
        return GridBand{std::move(tracker), source};
    };
    // The main window at its first size and at its least, less the sidebar at its ideal
    // width and the menu bar.
    const double sidebar = std::min(env.type().scaled(210), 320.0);
    for (const QSize window : {QSize(1180, 800), QSize(960, 480)}) {
        auto view = makeShownView(env);
        // Where scaled(210) stays 210, the first window leaves the agenda 970 by 770 points; the
        // sidebar is capped at 320 however large the text grows.
        view->resize(window.width() - static_cast<int>(sidebar), window.height() - 30);
        // The previous round leaves the session in year mode, so the week has to be chosen again.
        model->session().setAgendaMode(AgendaMode::week);
        settle();
        // Starts from the grid's own input and replaces only the bands, so the days, hours and
        // blocks stay those of the model.
        WeekGrid::Input input = view->weekGrid()->input();
        GridBand later = band(boiler, 6, 6, false);
        later.source.projectedDue = day("2025-03-16");
        input.bands = {band(gutter, 2, 2, true), band(windows, 4, 5, false),
                       band(model->entry("t-ficus")->tracker(), 0, 0, false), later};
        view->weekGrid()->setInput(input);
        view->weekGrid()->canvas()->setDrawn(DrawnSlot{1, 465, 570});
        settle();
        const std::string size =
            std::to_string(window.width()) + "x" + std::to_string(window.height());
        save(render(*view), "agenda-fit-week-" + size + "-" + GetParam().name);
        view->weekGrid()->canvas()->setDrawn(std::nullopt);
        WeekHeader& header = *view->weekGrid()->header();
        // The period's texts stop at the largest size that is no accessibility size.
        ViewEnvironment period = env;
        period.largestSize = TextSize::xxxLarge;
        WeekHeader whole(period);
        // In the same form: the compact one in a short window.
        whole.setCompact(header.isCompact());
        whole.setDays(view->weekGrid()->input().days, view->weekGrid()->input().today);
        // The reference header has the same width but the full height it asks for, so nothing in
        // it can be cut for lack of height.
        whole.resize(header.width(), whole.sizeHint().height());
        // If the real header clips its numbers, its last inked row comes earlier: {4, 33} against
        // {4, 40}, say.
        EXPECT_EQ(inkRows(header.grab().toImage()), inkRows(whole.grab().toImage()))
            << "the day numbers are cut at " << size;

        // The column's trailing edge, where the pile begins.
        ASSERT_TRUE(view->pile());
        // Noted before the switch to the year, to be compared with the pile's position afterwards.
        const int columnEnd = view->pile()->x();
        model->session().setFocusDay(day("2026-12-15"));
        model->session().setAgendaMode(AgendaMode::year);
        settle();
        save(render(*view), "agenda-fit-year-" + size + "-" + GetParam().name);
        EXPECT_EQ(view->pile()->x(), columnEnd) << "the year widens the column at " << size;
        QLabel* title = view->title();
        PlainLabel wholeTitle(title->text());
        wholeTitle.setWordWrap(true);
        wholeTitle.setFont(title->font());
        // Same text, font and width as the title on screen, but as high as the wrapped lines need;
        // a clipped title then differs in its inked rows.
        wholeTitle.resize(title->width(), wholeTitle.heightForWidth(title->width()));
        EXPECT_EQ(inkRows(title->grab().toImage()), inkRows(wholeTitle.grab().toImage()))
            << "the title is cut at " << size;
        // The session outlives the view, so the focus day is cleared for the next window size.
        model->session().setFocusDay(std::nullopt);
    }
}

// camelCasedName supplies the suffix of each test's name, which GoogleTest requires to be unique
// and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Looks, AgendaGalleryTest, ::testing::ValuesIn(galleryLooks()),
                         camelCasedName);

} // namespace
} // namespace norvalle
