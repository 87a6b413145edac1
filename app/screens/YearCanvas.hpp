#pragma once

#include "app/items/ItemClicks.hpp"
#include "app/presentation/gui/ViewEnvironment.hpp"
#include "app/screens/YearEventsLayout.hpp"
#include "app/screens/YearRowPainter.hpp"
#include "app/screens/YearRows.hpp"
#include "app/screens/YearTimeline.hpp"

#include <QWidget>
#include <optional>
#include <vector>

// The year frieze's scrolling content in one painted view: the twelve month columns
// with their month and year labels, the notebook margin, the band of long calendar
// events, one row per listed thing, and today's rule with its hand-written label. Only
// what the exposed area holds is painted; the things' windows are read from the engine
// once per listing, today and first day, never while painting or scrolling.
//
// A click on a row chooses the thing, a double click opens its sheet, a click on a
// bookmarked thing's ribbon takes its bookmark away; a click on an event capsule selects
// the event, a double click opens its editor, and its menu is the agenda item's.
namespace norvalle {

class AppModel;
class NotebookMargin;

class YearCanvas final : public QWidget {
public:
    YearCanvas(AppModel& model, ViewEnvironment environment, QWidget* parent = nullptr);

    // The frieze's first day, shown from the next refresh on.
    void setStart(CalendarDate start);
    // The scroll area's width: the timeline takes it less its two columns.
    void setCardWidth(double width);
    // Reads the model again: the rows only when the listing or today changed.
    void refresh();
    // The fonts and colours changed.
    void followLook();

    const YearTimeline& timeline() const { return timeline_; }
    const std::vector<YearRow>& rows() const { return rows_.rows(); }
    // How many times the rows and their windows were built.
    std::int64_t rowBuilds() const { return rows_.builds(); }
    const YearEventsLayout& eventsLayout() const { return events_; }
    double eventsBandHeight() const { return bandHeight_; }
    // The month and year labels' header: its least height, or more for their lines at the
    // text size.
    double headerHeight() const { return headerHeight_; }
    // A thing's row: its least height, or more for its texts at the text size; a row whose
    // title takes two lines is higher still.
    double rowHeight() const { return rowHeight_; }
    double contentHeight() const;
    // The canvas's size on a card of that width, as it would lay itself out there.
    QSize sizeAt(double cardWidth) const;

    // Where things stand in the content: a thing's row, an event capsule, the ribbon of a
    // bookmarked thing.
    QRectF rowRect(std::size_t row) const;
    QRectF capsuleRect(std::size_t capsule) const;
    std::optional<QRectF> ribbonRect(std::size_t row) const;

    // What the frieze tells of a capsule and a row.
    QString capsuleToolTip(std::size_t capsule) const;
    QString capsuleAccessibleName(std::size_t capsule) const;
    QString rowAccessibleName(std::size_t row) const;
    // Selects the capsule's event, as a click does.
    void chooseCapsule(std::size_t capsule);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // What lies under a point: a capsule, else a row.
    struct Hit {
        std::optional<std::size_t> capsule;
        std::optional<std::size_t> row;
    };
    Hit hitAt(QPointF at) const;
    ItemClicks::Actions actionsFor(const Hit& hit);
    YearRowPainter::Texts rowTexts(const YearRow& row) const;
    // What the canvas lays out on a card of a width.
    struct Arrangement {
        YearTimeline timeline;
        YearEventsLayout events;
        double bandHeight = 0;
        // Each row's top below the band, and the rows' bottom last.
        std::vector<double> rowTops;
        QSize size;
    };
    std::vector<double> rowTopsOn(const YearTimeline& timeline) const;
    double rowsTop() const { return headerHeight_ + bandHeight_; }
    Arrangement arrangedAt(double cardWidth) const;
    void layOut();
    // The year labels' font, and the top of the months' labels: below the years' line.
    QFont yearLabelFont() const;
    double monthLabelsTop() const;
    // The timeline's widths for the months' labels in the caption font, and the label
    // column the rows' titles need.
    YearTimeline::Fit monthFit() const;
    void paintMonths(QPainter& painter, const QRect& exposed) const;
    void paintToday(QPainter& painter, const QRect& exposed) const;
    bool titlesMasked() const;

    AppModel& model_;
    ViewEnvironment environment_;
    CalendarDate start_;
    double cardWidth_ = 0;
    YearTimeline timeline_;
    YearRows rows_;
    // The model's year events as of the last refresh, which the capsules stand for: while
    // a year stepped to waits for its calendar events, the year shown keeps its own.
    std::vector<YearEvent> shownEvents_;
    std::vector<QString> eventTitles_;
    YearEventsLayout events_;
    double bandHeight_ = 0;
    double headerHeight_ = YearTimeline::headerHeight;
    double rowHeight_ = YearTimeline::rowHeight;
    std::vector<double> rowTops_{0};
    NotebookMargin* margin_ = nullptr;
    ItemClicks clicks_;
    Hit pressed_;
};

} // namespace norvalle
