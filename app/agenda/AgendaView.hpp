#pragma once

#include "app/agenda/AgendaSidePanel.hpp"
#include "app/clock/Timer.hpp"
#include "app/presentation/gui/ScreenView.hpp"
#include "app/presentation/gui/ViewEnvironment.hpp"
#include "core/agenda/BlockDrawing.hpp"

#include <QWidget>
#include <functional>

class QBoxLayout;
class QButtonGroup;
class QLabel;
class QScrollArea;
class QStackedWidget;
class QToolButton;

// The agenda screen: its navigation row (the mode picker, previous, today and next), a
// header with the period's title, subtitle and a sentence on the pile, the calendar
// banner while access is missing, and the period itself (the week grid in the day and
// week modes, the month grid or the year frieze otherwise), beside or above the pile.
// It reads the model and its session and follows their changes, one refresh per turn,
// updating its parts in place.
namespace norvalle {

class AppModel;
class CalendarService;
class Clock;
class ConnectBanner;
class LinesText;
class ScrollWhenShort;
class WeekGrid;

class AgendaView final : public QWidget, public ScreenView {
    Q_OBJECT

public:
    // Makes a part once; an empty factory leaves the part out.
    using Factory = std::function<QWidget*(QWidget* parent)>;
    struct Factories {
        std::function<AgendaSidePanel*(QWidget* parent)> pile;
        Factory month;
        Factory year;
    };

    AgendaView(AppModel& model, const ViewEnvironment& environment, Clock& clock,
               CalendarService& calendar, const BlockDrawing& drawing, Factories factories,
               QWidget* parent = nullptr);
    ~AgendaView() override;

    void shownAgain() override {}
    // A compact window leaves the pile out.
    void setCompact(bool compact);

    QLabel* title() const { return title_; }
    QLabel* subtitle() const { return subtitle_; }
    // The summary, on two lines at most.
    LinesText* summary() const { return summary_; }
    ConnectBanner* banner() const { return banner_; }
    ScrollWhenShort* bannerScroll() const { return bannerScroll_; }
    WeekGrid* weekGrid() const { return grid_; }
    AgendaSidePanel* pile() const { return pile_; }
    QToolButton* previousButton() const { return previous_; }
    QToolButton* todayButton() const { return today_; }
    QToolButton* nextButton() const { return next_; }
    QToolButton* modeButton(int mode) const;
    // Whether the pile stands below the agenda (bordering it on its top edge) rather than
    // beside it (on its leading edge).
    bool isStacked() const;
    // The least height at which the day or week grid keeps its hours in sight below the
    // compact title, at the screen's width; 0 for the month and the year.
    int leastHeight() const;

signals:
    // The least height, told at each layout of the day or the week: it follows the text
    // size, the titles' lines and the lanes shown.
    void leastHeightChanged(int least);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* makeNavigation();
    QWidget* makeHeader();
    void makeShortcuts();
    void applyLook();
    void refresh();
    // The mode buttons, Today and the banner, which need no calendar events.
    void refreshControls();
    // The period shown and its titles.
    void refreshShown();
    // Refreshes, except for the period and its titles while the period stepped to waits
    // for its calendar events (AppModel::holdsShownPeriod).
    void refreshOnceRead();
    // Shows the period, then decides the header for it.
    void refreshPeriod();
    void showPeriod();
    // Keeps the least height of the period shown, where it has one, scrolled below the
    // titles where they leave it less; the banner gives way to it first.
    void holdPeriodHeight();
    // Tells a new least height of the day or the week.
    void tellLeastHeight();
    int roomBelowHeader() const;
    int navigationHeight(int width) const;
    // The titles' font: the usual size, or a smaller one in a short window.
    QFont titleFont() const;
    // Chooses the compact header where the usual one would leave the day and week grids
    // too little of their hours: at each size, text size and period shown.
    void fitHeaderToHeight();
    int comfortableHeight() const;
    // The lines of the header under the navigation: where even the compact header leaves
    // the day, the week or the year less than its least height, the summary gives way,
    // then the subtitle, so that the hours or the year's rows keep the height.
    enum class TitleLines { all, withoutSummary, titleOnly };
    // The title in `titleFont`, and the subtitle and the summary as `lines` keeps them, on
    // the lines they wrap to in a column `width` wide, with their spacing.
    int titlesHeight(const QFont& titleFont, int width, TitleLines lines = TitleLines::all) const;
    // The most lines the compact header keeps while the period keeps its least height.
    TitleLines titleLinesLeavingPeriodLeast() const;
    void showTitleLines(TitleLines lines);
    void arrangePile();
    void scheduleNowLine();

    AppModel& model_;
    ViewEnvironment environment_;
    // The period's texts grow no larger than the largest size that is not an
    // accessibility size.
    ViewEnvironment periodEnvironment_;
    Clock& clock_;
    Factories factories_;
    QBoxLayout* split_ = nullptr;
    QWidget* column_ = nullptr;
    QWidget* header_ = nullptr;
    QLabel* title_ = nullptr;
    QLabel* subtitle_ = nullptr;
    LinesText* summary_ = nullptr;
    ConnectBanner* banner_ = nullptr;
    ScrollWhenShort* bannerScroll_ = nullptr;
    QScrollArea* periodScroll_ = nullptr;
    QWidget* periodFrame_ = nullptr;
    QStackedWidget* period_ = nullptr;
    WeekGrid* grid_ = nullptr;
    QWidget* month_ = nullptr;
    QWidget* year_ = nullptr;
    AgendaSidePanel* pile_ = nullptr;
    QButtonGroup* modes_ = nullptr;
    QWidget* navigation_ = nullptr;
    QToolButton* previous_ = nullptr;
    QToolButton* today_ = nullptr;
    QToolButton* next_ = nullptr;
    bool compact_ = false;
    bool compactHeader_ = false;
    TitleLines titleLines_ = TitleLines::all;
    // A least height is to be told once the layouts under way have ended.
    bool leastHeightTold_ = false;
    Timer nowTimer_;
};

} // namespace norvalle
