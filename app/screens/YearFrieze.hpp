#pragma once

#include "app/agenda/ScrolledWholePeriod.hpp"
#include "app/presentation/gui/ViewEnvironment.hpp"

#include <QWidget>
#include <utility>

class QScrollArea;
class QVBoxLayout;

// The agenda's year: one card with the legend of its marks over a scrolling frieze of
// the twelve months from the first of the focused day's month (month labels, long
// calendar events, one row per listed thing, today's rule). It follows the model and
// updates in place while shown, and once it shows again after changes. The rows come
// first: the legend stands above the frieze while the card holds it with the frieze's
// month labels and every row, or, no taller than a row, with the labels and two rows;
// otherwise it follows the rows inside the frieze's one scroll area, so that the months
// and rows come first and nothing else scrolls. Shown whole, where the agenda
// scrolls it, it has no vertical scroll bar of its own.
namespace norvalle {

class AppModel;
class PeriodLoadingMark;
class YearCanvas;
class YearLegend;

class YearFrieze final : public QWidget, public ScrolledWholePeriod {
public:
    YearFrieze(AppModel& model, ViewEnvironment environment, QWidget* parent = nullptr);

    YearCanvas* canvas() const { return canvas_; }
    YearLegend* legend() const { return legend_; }
    QScrollArea* scrollArea() const { return scroll_; }
    PeriodLoadingMark* loadingMark() const { return loadingMark_; }
    // Whether the legend stands above the frieze rather than after its rows.
    bool legendAbove() const { return legendAbove_; }

    // Its month labels and two rows.
    QSize minimumSizeHint() const override;
    // Where the agenda scrolls it whole: its rows, then its legend, with no vertical
    // scroll bar of its own.
    void setShownWhole(bool whole) override;
    int wholeHeight() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refresh();
    void applyLook();
    // Puts the legend above the frieze when the card holds both, else after the rows.
    void shareHeight();
    // Lays the scroll area's content out: the canvas, then the legend when it is there.
    void placeContent();
    int leastFriezeHeight() const;

    AppModel& model_;
    ViewEnvironment environment_;
    YearLegend* legend_ = nullptr;
    QVBoxLayout* column_ = nullptr;
    QWidget* divider_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    // The scroll area's content: the canvas, and after it the legend on a short card.
    QWidget* content_ = nullptr;
    QWidget* innerDivider_ = nullptr;
    bool legendAbove_ = true;
    bool shownWhole_ = false;
    // The least and whole heights last told to the layout.
    std::pair<int, int> toldHeights_;
    YearCanvas* canvas_ = nullptr;
    // Over the frieze while its calendar events are read.
    PeriodLoadingMark* loadingMark_ = nullptr;
    // A change came while it was hidden.
    bool stale_ = false;
};

} // namespace norvalle
