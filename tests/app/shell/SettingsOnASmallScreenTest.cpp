// The program's settings window on a small screen, in English and French, at the usual
// text and at one and a half and twice it: the window, its frame included, opens inside
// the screen's free area; each tab draws every text whole and, where it is taller than
// the window, scrolls down with one scroll bar to its last control; the short names and
// labels that wrapped with room to spare at twice the text stand on one line. Registered
// a second time on the area a 1366 x 768 laptop leaves under a top bar of 32
// (screens/laptop.json); pictures in shell-shots/small-screen-*.png.

#include "app/shell/CalendarBox.hpp"
#include "app/shell/RemindersSettingsTab.hpp"
#include "core/calendar/EngineConfig.hpp"
#include "tests/app/shell/FilledProgramFixture.hpp"
#include "tests/app/shell/TextGrowth.hpp"
#include "tests/support/CutTexts.hpp"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <gtest/gtest.h>
#include <sstream>

namespace norvalle {
namespace {

const QString gardenCalendar = QString::fromUtf8("Home & garden ✿ chores");

class SettingsOnASmallScreenTest : public FilledProgramFixture,
                                   public ::testing::WithParamInterface<TextGrowth> {
protected:
    void SetUp() override {
        language = GetParam().language;
        setUp(
            [this] {
                // A calendar with a short name of a few words, and enough of them that the
                // list runs long at large text.
                calendars->storeSources.push_back({"s2", "Shared", SourceType::calDAV});
                calendars->storeCalendars.push_back(
                    {"cal-garden", gardenCalendar.toStdString(), "#33aa55", true, "s"});
                for (const char* name : {"Choir rehearsals", "Football club", "School term"})
                    calendars->storeCalendars.push_back(
                        {std::string("cal-") + name, name, "#aa5533", false, "s2"});
            },
            [this] { growDesktopText(GetParam().scaling, false); });
        // The day-before reminder on, so that its time's row shows.
        NotificationPlanner::Settings reminders = model->reminderSettings();
        reminders.appointmentReminders.dayBefore = EngineConfig::defaultAppointmentReminderTime;
        model->setReminderSettings(reminders);
        settle();
    }

    std::string tag() const {
        const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
        return std::to_string(screen.width()) + "x" + std::to_string(screen.height()) + "-" +
               language + "-" + std::to_string(static_cast<int>(GetParam().scaling * 100));
    }

    // The page's own scroll area: the one its tab is framed in.
    static QScrollArea* pageScroll(QWidget& tab) {
        return tab.findChild<QScrollArea*>(QString(), Qt::FindDirectChildrenOnly);
    }

    // The control lowest in the page, the one a person scrolls to last.
    static QWidget* lastControl(QWidget& content) {
        QWidget* last = nullptr;
        int lowest = -1;
        for (QWidget* child : content.findChildren<QWidget*>()) {
            const bool control = qobject_cast<QAbstractButton*>(child) ||
                                 qobject_cast<QComboBox*>(child) || qobject_cast<QLineEdit*>(child);
            if (!control || !child->isVisibleTo(&content))
                continue;
            const int bottom = child->mapTo(&content, QPoint(0, child->height())).y();
            if (bottom > lowest) {
                lowest = bottom;
                last = child;
            }
        }
        return last;
    }

    static int shownVerticalBars(QWidget& tab) {
        int bars = 0;
        for (QScrollBar* bar : tab.findChildren<QScrollBar*>())
            bars += bar->orientation() == Qt::Vertical && bar->isVisible() ? 1 : 0;
        return bars;
    }

    // Whether the label draws its whole text on one line.
    static bool drawnOnOneLine(QLabel& label) {
        const std::vector<DrawnText> lines = drawnTexts(label);
        return lines.size() == 1 && lines.front().text == label.text();
    }
};

TEST_P(SettingsOnASmallScreenTest, TheWindowFitsAndEveryTabShowsWholeOrScrollsToItsEnd) {
    SettingsWindow* settings = openSettings();
    ASSERT_TRUE(settings);
    const QRect available = settings->screen()->availableGeometry();
    for (int index = 0; index < settings->tabs()->count(); ++index) {
        const std::string what = "tab " + std::to_string(index);
        settings->tabs()->setCurrentIndex(index);
        settleAnimations(*settings);
        EXPECT_TRUE(available.contains(settings->frameGeometry()))
            << what << ": the window " << settings->frameGeometry().height() << " high in "
            << available.height();

        const TextWalk walk = walkTexts(*settings);
        std::ostringstream cuts;
        for (const std::string& cut : walk.cuts)
            cuts << "\n  " << cut;
        EXPECT_TRUE(walk.cuts.empty()) << what << " draws texts cut:" << cuts.str();
        shoot(*settings, "small-screen-" + tag() + "-tab" + std::to_string(index));

        QWidget* tab = settings->tabs()->currentWidget();
        QScrollArea* scroll = pageScroll(*tab);
        ASSERT_TRUE(scroll && scroll->widget()) << what << " has no page that scrolls";
        QWidget* content = scroll->widget();
        EXPECT_GE(content->height(), content->heightForWidth(content->width()))
            << what << ": its sections are squeezed";
        EXPECT_LE(shownVerticalBars(*tab), 1) << what;
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        settle();
        QWidget* last = lastControl(*content);
        ASSERT_TRUE(last) << what;
        EXPECT_EQ(last->visibleRegion().boundingRect(), last->rect())
            << what << ": its last control, a " << last->metaObject()->className()
            << ", is not wholly in view at the end";
        scroll->verticalScrollBar()->setValue(0);
        settle();
    }
    settings->close();
}

TEST_P(SettingsOnASmallScreenTest, ShortTextsTakeTheLineTheyHave) {
    SettingsWindow* settings = openSettings();
    ASSERT_TRUE(settings);
    QLabel* dayBefore = nullptr;
    QLabel* garden = nullptr;
    for (QLabel* label : settings->findChildren<QLabel*>()) {
        if (label->text().toStdString() == texts->phrases().text("reminders.dayBeforeTime"))
            dayBefore = label;
        if (label->text() == gardenCalendar)
            garden = label;
    }
    ASSERT_TRUE(dayBefore) << "no label of the day-before time";
    ASSERT_TRUE(garden) << "no calendar named " << gardenCalendar.toStdString();
    for (QLabel* label : {dayBefore, garden}) {
        settings->tabs()->setCurrentWidget(settings->tabs()->widget(label == garden ? 2 : 3));
        settleAnimations(*settings);
        EXPECT_TRUE(drawnOnOneLine(*label))
            << label->text().toStdString() << " wraps in " << label->width() << " pixels";
    }
    settings->close();
}

INSTANTIATE_TEST_SUITE_P(Growths, SettingsOnASmallScreenTest,
                         ::testing::Values(TextGrowth{"en", 1.0}, TextGrowth{"en", 1.5},
                                           TextGrowth{"en", 2.0}, TextGrowth{"fr", 1.0},
                                           TextGrowth{"fr", 1.5}, TextGrowth{"fr", 2.0}),
                         textGrowthName);

} // namespace
} // namespace norvalle
