// The year frieze over a real model (today Friday 14 March 2025): its rows, its long
// events, clicks, help texts, assistive parts and pictures.
#include "app/screens/YearFrieze.hpp"

#include "app/model/session/AppSession.hpp"
#include "app/presentation/gui/DesktopTypeScale.hpp"
#include "app/presentation/gui/Fonts.hpp"
#include "app/presentation/gui/ReadableStart.hpp"
#include "app/screens/YearCanvas.hpp"
#include "app/screens/YearLegend.hpp"
#include "app/screens/YearRowTexts.hpp"
#include "tests/app/agenda/AgendaFixture.hpp"
#include "tests/app/shell/YearTitlesDrawn.hpp"
#include "tests/support/CutTexts.hpp"
#include "tests/support/GalleryPicture.hpp"
#include "tests/support/TestTexts.hpp"

#include <QAccessible>
#include <QImage>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <gmock/gmock.h>

namespace norvalle {
namespace {

// Builds a year frieze over the agenda fixture's real model and checks what its canvas and legend
// show and what clicks on them do. A test first stores its things and events, then calls frieze(),
// which puts the session in year mode, shows the widget at a given size and lets pending events
// run. Places to click come from the canvas's own rectangles, and the effects are read from the
// session or the model. After a later change to the model, settle() gives the canvas its turn
// before it is read again. Several tests also compare the texts actually drawn with the full
// sentences, or save a picture.
class YearFriezeTest : public AgendaFixture {
protected:
    std::unique_ptr<YearFrieze> frieze(const ViewEnvironment& env, QSize size = {1100, 560}) {
        model->session().setAgendaMode(AgendaMode::year);
        auto made = std::make_unique<YearFrieze>(*model, env);
        made->resize(size);
        made->show();
        settle();
        return made;
    }

    // Several turns, because handling one event may post another that only a later turn delivers.
    static void settle() {
        for (int turn = 0; turn < 3; ++turn)
            QCoreApplication::processEvents();
    }

    void addThings() {
        store(task("t-ficus"));
        store(appointment("t-dentist"));
        // Gives the dentist a date in the months shown. A failed ASSERT leaves only this helper;
        // the calling test goes on.
        ASSERT_TRUE(model->applyAction(Action::book(day("2025-05-20"), "09:00"), "t-dentist"));
    }

    // The row of a thing on the canvas.
    static std::size_t rowOf(const YearCanvas& canvas, const std::string& id) {
        for (std::size_t i = 0; i < canvas.rows().size(); ++i)
            if (canvas.rows()[i].entry.tracker().id == id)
                return i;
        // ASSERT cannot be used in a function that returns a value, so the failure is recorded and
        // the caller goes on with row 0.
        ADD_FAILURE() << id << " has no row";
        return 0;
    }

    // The point is in the canvas's coordinates, as its rectangles are, and is rounded to a whole
    // pixel.
    static void click(YearCanvas& canvas, QPointF at) {
        QTest::mouseClick(&canvas, Qt::LeftButton, {}, at.toPoint());
    }
    // Sends a whole click before the double click event, the order in which a user's double click
    // arrives, so the canvas handles the choosing before the opening.
    static void doubleClick(YearCanvas& canvas, QPointF at) {
        QTest::mousePress(&canvas, Qt::LeftButton, {}, at.toPoint());
        QTest::mouseRelease(&canvas, Qt::LeftButton, {}, at.toPoint());
        QTest::mouseDClick(&canvas, Qt::LeftButton, {}, at.toPoint());
    }
};

TEST_F(YearFriezeTest, TheFriezeStartsAtTheFocusedMonthWithOneRowPerListedThing) {
    addThings();
    const auto shown = frieze(environment());
    const YearCanvas& canvas = *shown->canvas();
    // The timeline begins on the first of the month, not on today's date, the 14th.
    EXPECT_EQ(canvas.timeline().start(), day("2025-03-01"));
    EXPECT_EQ(canvas.rows().size(), model->listing()->lists.year.size());
    EXPECT_EQ(canvas.rows().size(), 2u);
    // The months take what the label column and the next-date column leave: 360 goes to those two
    // together.
    EXPECT_EQ(canvas.timeline().width(), shown->scrollArea()->viewport()->width() - 360);
    // Two rows of 48 with 44 and 28 besides make 168. Any band of events would add to that, so the
    // exact height shows there is none.
    EXPECT_EQ(canvas.height(), 44 + 2 * 48 + 28) << "no events band";
    EXPECT_THAT(shown->legend()->markTexts(),
                ::testing::Not(::testing::Contains(QString("Events from your calendars"))));
}

TEST_F(YearFriezeTest, PaintingScrollingAndResizingReadNoEngine) {
    // Thirty rows of 48 need 1440, far more than the 400 of the window, so the scrolling below
    // really moves the rows.
    for (int i = 0; i < 30; ++i) {
        Tracker thing = task("t");
        thing.id = "t-" + std::to_string(i);
        store(thing);
    }
    const auto shown = frieze(environment(), {900, 400});
    YearCanvas& canvas = *shown->canvas();
    // Taken once the frieze has settled, so the builds of its first showing are not counted.
    const std::int64_t builds = canvas.rowBuilds();
    QScrollBar* bar = shown->scrollArea()->verticalScrollBar();
    for (int step = 0; step < 5; ++step) {
        bar->setValue(bar->value() + 120);
        // Unlike update(), repaint() paints at once, so each of the five scroll positions is drawn
        // and none is merged with the next.
        canvas.repaint();
    }
    shown->resize(1200, 400);
    settle();
    canvas.repaint();
    EXPECT_EQ(canvas.rowBuilds(), builds);
    // The counter must also be seen to move, or the checks above would prove nothing. One change
    // of day costs exactly one build.
    model->setTodayOverride(day("2025-03-15"));
    settle();
    EXPECT_EQ(canvas.rowBuilds(), builds + 1) << "a new today reads the windows again";
}

TEST_F(YearFriezeTest, AHiddenFriezeReadsNoWindowsUntilItShowsAgain) {
    const auto shown = frieze(environment());
    shown->hide();
    // Read after hiding and before the store, so a build made for the new thing while hidden would
    // show as a difference.
    const std::int64_t builds = shown->canvas()->rowBuilds();
    store(task("t-ficus"));
    settle();
    EXPECT_EQ(shown->canvas()->rowBuilds(), builds);
    shown->show();
    settle();
    // The ficus was stored while the frieze was hidden: showing it again has to catch up with what
    // was skipped.
    EXPECT_EQ(shown->canvas()->rows().size(), 1u);
}

TEST_F(YearFriezeTest, ARowClickChoosesADoubleClickOpensAndTheRibbonUnbookmarks) {
    addThings();
    model->toggleBookmark("t-ficus");
    const auto shown = frieze(environment());
    YearCanvas& canvas = *shown->canvas();
    const QRectF row = canvas.rowRect(rowOf(canvas, "t-dentist"));
    click(canvas, row.center());
    EXPECT_EQ(model->session().chosenTrackerId(), "t-dentist");
    doubleClick(canvas, row.center());
    EXPECT_EQ(model->session().selectedTrackerId(), "t-dentist");

    // Closes what the double click opened. The dentist stays the chosen thing, which the last
    // check relies on.
    model->session().setSelectedTrackerId(std::nullopt);
    const auto ribbon = canvas.ribbonRect(rowOf(canvas, "t-ficus"));
    ASSERT_TRUE(ribbon);
    EXPECT_FALSE(canvas.ribbonRect(rowOf(canvas, "t-dentist"))) << "not bookmarked: no ribbon";
    // Were this click taken as a click on the row too, the chosen thing would change from the
    // dentist to the ficus.
    click(canvas, ribbon->center());
    settle();
    EXPECT_FALSE(model->entry("t-ficus")->cycle().bookmarked);
    EXPECT_EQ(model->session().chosenTrackerId(), "t-dentist") << "the ribbon chooses nothing";
}

TEST_F(YearFriezeTest, EventCapsulesSelectOpenAndSayTheirTitleEscapedOrMasked) {
    // Both events begin on 7 April and share the days to the 9th, so their capsules cannot stand
    // on one line. The checks below take the trip as capsule 0 and the fair as capsule 1.
    addEvent("<b>Trip</b> & co", parisTime("2025-04-07", 0), parisTime("2025-04-11", 23, 59), true);
    addEvent("Fair", parisTime("2025-04-07", 0), parisTime("2025-04-09", 23, 59), true);
    const auto shown = frieze(environment());
    YearCanvas& canvas = *shown->canvas();
    ASSERT_EQ(canvas.eventsLayout().capsules.size(), 2u);
    EXPECT_EQ(canvas.eventsBandHeight(), 54) << "two lines";
    EXPECT_THAT(shown->legend()->markTexts(),
                ::testing::Contains(QString("Events from your calendars")));
    // The help text is rich text, so the title's own marks must be escaped or they would be read
    // as formatting. The accessible name is plain text and keeps the title as typed.
    const QString tip = canvas.capsuleToolTip(0);
    EXPECT_THAT(tip.toStdString(), ::testing::HasSubstr("&lt;b&gt;Trip&lt;/b&gt; &amp; co · "));
    EXPECT_FALSE(tip.contains("<b>"));
    EXPECT_THAT(canvas.capsuleAccessibleName(0).toStdString(),
                ::testing::StartsWith("<b>Trip</b> & co, "));

    click(canvas, canvas.capsuleRect(0).center());
    const auto selection = model->session().selection();
    ASSERT_TRUE(selection);
    // std::get throws if the selection holds anything but an event, which fails the test too.
    EXPECT_EQ(std::get<Selection::EventItem>(selection->value).event.title, "<b>Trip</b> & co");
    doubleClick(canvas, canvas.capsuleRect(0).center());
    ASSERT_TRUE(model->session().eventSheet());

    // Masking has to reach the help and the spoken name as well as the drawing, since either would
    // give the title away.
    model->setMaskedForCapture(true);
    settle();
    EXPECT_THAT(canvas.capsuleToolTip(0).toStdString(), ::testing::StartsWith("<p>Busy · "));
    EXPECT_THAT(canvas.capsuleAccessibleName(1).toStdString(), ::testing::StartsWith("Busy, "));
}

// A long event its organiser called off: its title struck through in its capsule, and
// "Cancelled" in its help and its spoken name.
TEST_F(YearFriezeTest, AnEventCalledOffIsSaidCancelled) {
    registerFonts(NORVALLE_RESOURCE_DIR);
    // The trip ends on 11 April and the fair begins on the 22nd, so capsule 0 is the cancelled one
    // and capsule 1 the control, which must not say so.
    addEvent("Trip", parisTime("2025-04-07", 0), parisTime("2025-04-11", 23, 59), true,
             EventStatus::cancelled);
    addEvent("Fair", parisTime("2025-04-22", 0), parisTime("2025-04-24", 23, 59), true);
    const auto shown = frieze(environment(), {1180, 520});
    YearCanvas& canvas = *shown->canvas();
    ASSERT_EQ(canvas.eventsLayout().capsules.size(), 2u);
    EXPECT_THAT(canvas.capsuleToolTip(0).toStdString(),
                ::testing::AllOf(::testing::StartsWith("<p>Trip · "),
                                 ::testing::EndsWith("<br>Cancelled</p>")));
    EXPECT_THAT(
        canvas.capsuleAccessibleName(0).toStdString(),
        ::testing::AllOf(::testing::StartsWith("Trip, "), ::testing::EndsWith(", Cancelled")));
    EXPECT_THAT(canvas.capsuleAccessibleName(1).toStdString(),
                ::testing::Not(::testing::HasSubstr("Cancelled")));
    // The checks above read words only; the line through the title is for the eye, in this
    // picture.
    EXPECT_TRUE(saveGalleryPicture(
        galleryPicture(*shown, agendaCanvas(ColorScheme::light), QWidget::DrawChildren),
        NORVALLE_SHOT_DIR, "year-cancelled-event"));
}

TEST_F(YearFriezeTest, ALegendNarrowerThanAMarksWordsBreaksThemOverLinesAndDrawsThemWhole) {
    YearLegend legend(environment());
    // The mark under test is the one for events, which the legend leaves out when there are none.
    legend.setShowsEvents(true);
    constexpr int narrow = 150;
    // The legend gets just the height it asks for at this width, so a wrong answer from
    // heightForWidth would show as a cut text.
    legend.resize(narrow, legend.heightForWidth(narrow));
    legend.show();
    settle();

    const TextWalk walk = walkTexts(legend);
    // Each cut text is a failure of its own, so one run names them all.
    for (const std::string& cut : walk.cuts)
        ADD_FAILURE() << cut;
    QLabel* events = nullptr;
    for (QLabel* label : legend.findChildren<QLabel*>())
        if (label->text() == "Events from your calendars")
            events = label;
    ASSERT_NE(events, nullptr);
    QStringList lines;
    for (const DrawnText& drawn : drawnTexts(*events))
        lines.push_back(drawn.text);
    // One line would mean the words fitted and nothing was tested.
    EXPECT_GE(lines.size(), 2);
    // The drawn lines joined by spaces give the sentence back only if every break fell between
    // words and nothing was dropped.
    EXPECT_EQ(lines.join(' '), "Events from your calendars");
}

// In a narrow card, as the agenda's on a 1366 x 768 laptop's screen, the next-date column
// is narrower than "Late since Feb 1": the sentence once lost its date to an ellipsis
// ("Late since Feb …"). It takes the lines the row holds, its date whole on the last.
TEST_F(YearFriezeTest, ALateSentenceTooLongForItsColumnKeepsItsDateWhole) {
    Tracker boiler =
        ActionFixture::thing("t-boiler", "Service the boiler",
                             Schedule::interval(DateDuration::make(1, 0, 0, 0)), Mode::appointment);
    boiler.startDate = day("2023-01-01");
    // Last done on 1 February 2024 and due every year, the boiler was due on 1 February 2025, so
    // on 14 March it is late.
    store(boiler, {ActionFixture::doneOn("o-boiler", "2024-02-01")});
    for (const std::string language : {"en", "fr"}) {
        ViewEnvironment env = environment();
        if (language == "fr")
            env.texts = &frenchTexts();
        const auto shown = frieze(env, {400, 520});
        const YearCanvas& canvas = *shown->canvas();
        const YearRow& row = canvas.rows()[rowOf(canvas, "t-boiler")];
        QString whole = QString::fromStdString(yearNextText(*env.texts, row.entry));
        ASSERT_FALSE(whole.isEmpty()) << language;
        // The left edge of the next-date column, which follows the labels and the months. The
        // boiler is the only thing stored, so the texts drawn from here on are its sentence.
        const double column = canvas.timeline().labelColumn() + canvas.timeline().width();
        QStringList drawn;
        for (const DrawnText& text : drawnTexts(*shown->canvas()))
            if (text.rect.left() >= column)
                drawn.push_back(text.text);
        // At least two pieces show that the column was too narrow for one line; otherwise this
        // card would not test the wrapping.
        EXPECT_GE(drawn.size(), 2) << language << ": " << drawn.join('|').toStdString();
        EXPECT_EQ(drawn.join(' ').toStdString(), whole.toStdString())
            << language << ": the sentence is cut";
    }
}

// On a laptop's screen the agenda's card is about 480 points wide, and 560 in a window of
// 1180 points. At the larger text sizes the label and next-date columns once kept their
// usual widths, and the rows showed "Arros…", "Every …" and "Late …": the columns grow
// with the text, a long title takes two lines, and every row's texts are drawn whole.
TEST_F(YearFriezeTest, AtLargerTextSizesANarrowCardsRowsShowTheirTextsWhole) {
    registerFonts(NORVALLE_RESOURCE_DIR);
    Tracker ficus = task("t-ficus");
    ficus.title = "Arroser le ficus";
    store(ficus);
    Tracker boiler =
        ActionFixture::thing("t-boiler", "Service the boiler",
                             Schedule::interval(DateDuration::make(1, 0, 0, 0)), Mode::appointment);
    boiler.startDate = day("2023-01-01");
    store(boiler, {ActionFixture::doneOn("o-boiler", "2024-02-01")});
    const struct {
        TextSize size;
        int cardWidth;
    } cases[] = {
        {TextSize::large, 480}, {TextSize::accessibility1, 480}, {TextSize::accessibility2, 560}};
    for (const std::string language : {"en", "fr"})
        for (const auto& [size, cardWidth] : cases) {
            ViewEnvironment env = environment(size);
            if (language == "fr")
                env.texts = &frenchTexts();
            const auto shown = frieze(env, {cardWidth, 560});
            YearCanvas& canvas = *shown->canvas();
            // Language and size both go into the name, so no picture overwrites another and a
            // failure says which case it was.
            const std::string name = "year-narrow-" + language + "-" +
                                     std::string(textSizeNames[static_cast<std::size_t>(size)]);
            const YearTimeline& timeline = canvas.timeline();
            const double nextLeft = timeline.labelColumn() + timeline.width();
            const std::vector<DrawnText> drawn = drawnTexts(canvas);
            for (std::size_t i = 0; i < canvas.rows().size(); ++i) {
                const YearRow& row = canvas.rows()[i];
                const QRectF rect = canvas.rowRect(i);
                QStringList label;
                QStringList next;
                for (const DrawnText& text : drawn) {
                    // A text belongs to the row that holds its centre, so one reaching slightly
                    // over the row's edge is still counted.
                    if (!rect.contains(text.rect.center()))
                        continue;
                    // The 1 allows for rounding at the column's edge. Texts over the months fall
                    // in neither list.
                    if (text.rect.right() <= timeline.labelColumn() + 1)
                        label << text.text;
                    else if (text.rect.left() >= nextLeft)
                        next << text.text;
                }
                const std::string title = row.entry.tracker().title;
                // Title and subtitle are expected as one string because the drawn lines are
                // collected in order without knowing where the title ends. An ellipsis or a lost
                // word makes the two differ.
                const QString wholeLabel =
                    QString::fromStdString(title + " " + yearSubtitle(*env.texts, row.entry));
                EXPECT_EQ(label.join(' '), wholeLabel) << name << ": " << title;
                EXPECT_EQ(next.join(' ').toStdString(), yearNextText(*env.texts, row.entry))
                    << name << ": " << title;
            }
            // Columns that grow with the text must take their room from the months, not widen the
            // canvas beyond what the card shows.
            EXPECT_LE(canvas.width(), shown->scrollArea()->viewport()->width())
                << name << ": the rows run past the card";
            EXPECT_TRUE(saveGalleryPicture(
                galleryPicture(*shown, agendaCanvas(ColorScheme::light), QWidget::DrawChildren),
                NORVALLE_SHOT_DIR, name));
        }
}

// A thing kept for a person at twice the text, in the card the laptop's and the netbook's
// windows leave the year: the person's pill gives way before the title's first letters,
// following the title's last line or on a line of its own under it, and is drawn
// no shorter than its own first letters.
TEST_F(YearFriezeTest, AtTwiceTheTextAPersonsPillLeavesTheTitleItsReadableStart) {
    registerFonts(NORVALLE_RESOURCE_DIR);
    Contact lea;
    lea.id = "c-lea";
    lea.firstName = "L\u00e9a";
    lea.lastName = "Martin";
    // The contact is saved before the vaccine that names it by id. An empty answer from
    // saveContact counts as a failure here.
    ASSERT_FALSE(model->saveContact(lea, {}).empty());
    Tracker vaccine = appointment("t-vaccine");
    vaccine.title = "Rappel du vaccin";
    vaccine.contactId = "c-lea";
    store(vaccine);
    // A thing without a person, so a row with no pill is drawn beside the one that has it.
    store(task("t-ficus"));
    const QString person = QStringLiteral("L\u00e9a Martin");
    // Two narrow cards, then a wide one where the same rules must hold with room to spare.
    for (const int cardWidth : {470, 430, 1100}) {
        const auto shown = frieze(environment(textSizeForScaling(2.0)), {cardWidth, 560});
        YearCanvas& canvas = *shown->canvas();
        const std::string name = "year-pill-2x-" + std::to_string(cardWidth);
        expectYearTitlesRead(canvas, name);
        const std::vector<DrawnText> drawn = drawnTexts(canvas);
        // Finds the pill by its text: anything in the label column that begins the person's name,
        // once a closing ellipsis is taken off. "Léa M…" becomes "Léa M" and matches. A lone
        // ellipsis becomes empty, and since every name starts with an empty text it has to be
        // ruled out.
        const auto pill = std::ranges::find_if(drawn, [&](const DrawnText& text) {
            const QString begun = text.text.chopped(text.text.endsWith(u'\u2026') ? 1 : 0);
            return text.rect.left() < canvas.timeline().labelColumn() && !begun.isEmpty() &&
                   person.startsWith(begun);
        });
        // Must come before the pill is read, as the search gives the end of the list when nothing
        // matches.
        ASSERT_NE(pill, drawn.end()) << name << ": the person is not shown";
        EXPECT_TRUE(pill->text == person || pill->text.size() >= readableStart(person).size())
            << name << ": the pill shows \"" << pill->text.toStdString() << "\"";
        EXPECT_TRUE(saveGalleryPicture(
            galleryPicture(*shown, agendaCanvas(ColorScheme::light), QWidget::DrawChildren),
            NORVALLE_SHOT_DIR, name));
    }
}

TEST_F(YearFriezeTest, CapsulesAreButtonsAndRowsAreItemsToAssistiveTechnologies) {
    addThings();
    addEvent("Trip", parisTime("2025-04-07", 0), parisTime("2025-04-11", 23, 59), true);
    const auto shown = frieze(environment());
    QAccessibleInterface* canvas = QAccessible::queryAccessibleInterface(shown->canvas());
    ASSERT_NE(canvas, nullptr);
    // One capsule and two rows. The capsules come first, so child 0 is the trip and child 1 the
    // first row.
    ASSERT_EQ(canvas->childCount(), 3);
    QAccessibleInterface* capsule = canvas->child(0);
    EXPECT_EQ(capsule->role(), QAccessible::Button);
    EXPECT_THAT(capsule->text(QAccessible::Name).toStdString(), ::testing::StartsWith("Trip, "));
    // Pressing through the accessibility interface must select the event just as a mouse click on
    // its capsule does.
    capsule->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(model->session().selection());
    EXPECT_EQ(canvas->child(1)->role(), QAccessible::ListItem);
    EXPECT_FALSE(canvas->child(1)->text(QAccessible::Name).isEmpty());
}

// The year from March 2025 with things and long events, light and dark, in English and
// French, at the standard and an accessibility size, in the build folder.
TEST_F(YearFriezeTest, Gallery) {
    registerFonts(NORVALLE_RESOURCE_DIR);
    addThings();
    Tracker passport =
        ActionFixture::thing("t-passport", "Passport",
                             Schedule::anchor("passport", DateDuration::make(10, 0, 0, 0), true));
    store(passport);
    Tracker boiler =
        ActionFixture::thing("t-boiler", "Service the boiler",
                             Schedule::interval(DateDuration::make(1, 0, 0, 0)), Mode::appointment);
    boiler.startDate = day("2023-01-01");
    // Makes the boiler late since 1 February 2025, so the pictures include a late row.
    store(boiler, {ActionFixture::doneOn("o-boiler", "2024-02-01")});
    model->toggleBookmark("t-ficus");
    // The trip and the fair overlap from 10 to 12 April and need two lines, while the holidays run
    // over the end of a month.
    addEvent("<b>Trip</b>", parisTime("2025-04-07", 0), parisTime("2025-04-18", 23, 59), true);
    addEvent("Fair", parisTime("2025-04-10", 0), parisTime("2025-04-12", 23, 59), true);
    addEvent("Holidays", parisTime("2025-07-28", 0), parisTime("2025-08-22", 23, 59), true);
    // Two schemes, two languages and two sizes make eight pictures.
    for (const ColorScheme scheme : {ColorScheme::light, ColorScheme::dark})
        for (const std::string language : {"en", "fr"})
            for (const TextSize size : {TextSize::large, TextSize::accessibility2}) {
                ViewEnvironment env = environment(size);
                // Set before the frieze is built, so it is drawn in this scheme from the start.
                env.look->setScheme(scheme);
                if (language == "fr")
                    env.texts = &frenchTexts();
                const auto shown = frieze(env, {1180, 520});
                // The parts are joined so that each case has its own file: dark, French and the
                // larger size give "year-dark-fr-a11y".
                const std::string name = std::string("year-") +
                                         (scheme == ColorScheme::dark ? "dark-" : "light-") +
                                         language + (size == TextSize::large ? "" : "-a11y");
                const QImage picture =
                    galleryPicture(*shown, agendaCanvas(scheme), QWidget::DrawChildren);
                // Beside the month labels the frieze's scrolled rows show the card, dark in
                // the dark.
                const QWidget* rows = shown->findChild<QScrollArea*>()->widget();
                // A point 4 in from the corner of the scrolled widget, carried over to the frieze
                // and doubled because the picture has two pixels to a point.
                const QPoint beside = rows->mapTo(shown.get(), QPoint(4, 4)) * 2;
                // qGray runs from 0 for black to 255 for white, so 128 parts dark from light
                // without tying the test to an exact colour.
                const bool darkCard = qGray(picture.pixel(beside)) < 128;
                EXPECT_EQ(darkCard, scheme == ColorScheme::dark) << name;
                EXPECT_TRUE(saveGalleryPicture(picture, NORVALLE_SHOT_DIR, name));
            }
}

} // namespace
} // namespace norvalle
