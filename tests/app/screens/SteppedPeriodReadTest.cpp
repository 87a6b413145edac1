// A month or year stepped to is drawn once, with its calendar events, rather than drawn
// empty first and again when the store answers: the period read ahead at once, one whose
// reading is under way after it; a store slow to answer gets a short wait only, and what
// needs no events (the selection, the look) redraws during the wait.
#include "app/agenda/AgendaView.hpp"
#include "app/model/session/AppSession.hpp"
#include "app/screens/MonthGrid.hpp"
#include "app/screens/YearFrieze.hpp"
#include "tests/app/agenda/AgendaFixture.hpp"
#include "tests/support/DrawnTexts.hpp"

#include <QImage>
#include <QToolButton>
#include <gmock/gmock.h>

namespace norvalle {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

// A mode and an event in each of four periods stepped through from the one shown first.
struct SteppedPeriod {
    const char* name;
    AgendaMode mode;
    // The events' days: from the first, to the last (the year shows only events that
    // cover more than one day).
    std::array<std::pair<const char*, const char*>, 4> days;
};

const SteppedPeriod steppedPeriods[] = {
    {"month",
     AgendaMode::month,
     {{{"2025-03-12", "2025-03-12"},
       {"2025-04-16", "2025-04-16"},
       {"2025-05-21", "2025-05-21"},
       {"2025-06-18", "2025-06-18"}}}},
    {"year",
     AgendaMode::year,
     {{{"2025-11-03", "2025-11-05"},
       {"2026-11-09", "2026-11-13"},
       {"2027-11-08", "2027-11-10"},
       {"2028-11-06", "2028-11-08"}}}},
};
constexpr std::array<const char*, 4> eventTitles{"Fair", "Trip", "Parade", "Show"};

void PrintTo(const SteppedPeriod& period, std::ostream* out) {
    *out << period.name;
}

class SteppedPeriodRead : public AgendaFixture,
                          public ::testing::WithParamInterface<SteppedPeriod> {
protected:
    ViewEnvironment env;
    // The month grid or year frieze the agenda made.
    QWidget* period = nullptr;

    void SetUp() override {
        AgendaFixture::SetUp();
        env = environment();
        for (std::size_t at = 0; at < eventTitles.size(); ++at) {
            const auto [first, last] = GetParam().days[at];
            addEvent(eventTitles[at], parisTime(first, 0), parisTime(last, 23, 59), true);
        }
        model->session().setAgendaMode(GetParam().mode);
    }

    std::unique_ptr<AgendaView> shownAgenda() {
        AgendaView::Factories parts;
        parts.month = [this](QWidget* parent) {
            return period = new MonthGrid(*model, env, drawing, parent);
        };
        parts.year = [this](QWidget* parent) {
            return period = new YearFrieze(*model, env, parent);
        };
        auto view =
            std::make_unique<AgendaView>(*model, env, clock, *calendar, drawing, std::move(parts));
        view->resize(1180, 800);
        view->show();
        settle();
        return view;
    }

    // Every text the widget and its shown children draw.
    static std::vector<std::string> textsDrawn(QWidget& root) {
        std::vector<QWidget*> widgets{&root};
        for (QWidget* child : root.findChildren<QWidget*>())
            if (child->isVisibleTo(&root))
                widgets.push_back(child);
        std::vector<std::string> texts;
        for (QWidget* widget : widgets)
            for (const DrawnText& text : drawnTexts(*widget))
                texts.push_back(text.text.toStdString());
        return texts;
    }
    static std::string titleDrawn(AgendaView& view) {
        std::string title;
        for (const std::string& text : textsDrawn(*view.findChild<QWidget*>("agendaTitle")))
            title += text;
        return title;
    }
    static QImage picture(QWidget& widget) {
        QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        widget.render(&image);
        return image;
    }
    static auto drawsEvent(const char* title) { return Contains(HasSubstr(title)); }

    // The shown calendar event of that title, as a selection.
    Selection selectionOf(const std::string& title) const {
        for (const auto& [day, events] : model->visibleEvents())
            for (const AgendaEvent& event : events)
                if (event.title == title)
                    return Selection{Selection::EventItem{event}};
        for (const YearEvent& event : model->yearEvents())
            if (event.event.title == title)
                return Selection{Selection::EventItem{event.event}};
        ADD_FAILURE() << title << " is not shown";
        return Selection{Selection::Band{""}};
    }
};

TEST_P(SteppedPeriodRead, APeriodSteppedToWaitsForItsEventsAWhileAtMost) {
    auto view = shownAgenda();
    ASSERT_TRUE(period);
    ASSERT_THAT(textsDrawn(*view), drawsEvent("Fair"));
    const std::string firstTitle = titleDrawn(*view);
    calendars->defersListings = true;

    // The period after the one shown was read ahead: it shows at once, with its events.
    view->nextButton()->click();
    settle();
    const std::string secondTitle = titleDrawn(*view);
    EXPECT_NE(secondTitle, firstTitle);
    EXPECT_THAT(textsDrawn(*view), drawsEvent("Trip"));
    EXPECT_THAT(textsDrawn(*view), Not(drawsEvent("Fair")));

    // The period after that is being read ahead: a step there waits for its reading.
    view->nextButton()->click();
    settle();
    EXPECT_THAT(textsDrawn(*view), drawsEvent("Trip")) << "the period waits for its reading";
    EXPECT_EQ(titleDrawn(*view), secondTitle) << "and so do its titles";
    EXPECT_TRUE(view->todayButton()->isEnabled()) << "what needs no events does not wait";
    calendars->answerListings();
    settle();
    const std::string thirdTitle = titleDrawn(*view);
    EXPECT_NE(thirdTitle, secondTitle);
    EXPECT_THAT(textsDrawn(*view), drawsEvent("Parade")) << "shown once, with its events";
    EXPECT_THAT(textsDrawn(*view), Not(drawsEvent("Trip")));

    // A store that does not answer in time: the period shows without its events, as
    // loading, then with them once they come.
    view->nextButton()->click();
    settle();
    EXPECT_EQ(titleDrawn(*view), thirdTitle);
    clock.advance(std::chrono::milliseconds(150));
    settle();
    EXPECT_NE(titleDrawn(*view), thirdTitle);
    EXPECT_THAT(textsDrawn(*view), Not(drawsEvent("Parade")));
    EXPECT_THAT(textsDrawn(*view), Not(drawsEvent("Show")));
    calendars->answerListings();
    settle();
    EXPECT_THAT(textsDrawn(*view), drawsEvent("Show"));

    // A period read before shows at once.
    view->previousButton()->click();
    settle();
    EXPECT_EQ(titleDrawn(*view), thirdTitle);
    EXPECT_THAT(textsDrawn(*view), drawsEvent("Parade"));
    calendars->answerListings();
}

TEST_P(SteppedPeriodRead, TheSelectionAndTheLookRedrawDuringTheWait) {
    auto view = shownAgenda();
    ASSERT_TRUE(period);
    calendars->defersListings = true;
    view->nextButton()->click();
    settle();
    const Selection trip = selectionOf("Trip");
    view->nextButton()->click();
    settle();
    ASSERT_TRUE(model->holdsShownPeriod());

    const QImage waiting = picture(*period);
    model->session().setSelection(trip);
    settle();
    const QImage selected = picture(*period);
    EXPECT_NE(selected, waiting) << "the selection is drawn";
    env.look->setScheme(ColorScheme::dark);
    settle();
    EXPECT_NE(picture(*period), selected) << "the look is drawn";
    EXPECT_THAT(textsDrawn(*period), drawsEvent("Trip")) << "over the period that waits";
    EXPECT_TRUE(model->holdsShownPeriod());

    calendars->answerListings();
    settle();
    EXPECT_THAT(textsDrawn(*period), drawsEvent("Parade"));
}

INSTANTIATE_TEST_SUITE_P(Modes, SteppedPeriodRead, ::testing::ValuesIn(steppedPeriods),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace norvalle
