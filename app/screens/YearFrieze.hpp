#pragma once

#include "app/presentation/gui/ViewEnvironment.hpp"

#include <QWidget>

class QScrollArea;

// The agenda's year: one card with the legend of its marks over a scrolling frieze of
// the twelve months from the first of the focused day's month (month labels, long
// calendar events, one row per listed thing, today's rule). It follows the model and
// updates in place while shown, and once it shows again after changes. However short the
// card and large the text, the frieze keeps room for its month labels and two rows and
// the legend for a line of its marks; the legend takes what is left, and scrolls when
// its wrapped marks need more.
namespace norvalle {

class AppModel;
class YearCanvas;
class YearLegend;

class YearFrieze final : public QWidget {
public:
    YearFrieze(AppModel& model, ViewEnvironment environment, QWidget* parent = nullptr);

    YearCanvas* canvas() const { return canvas_; }
    YearLegend* legend() const { return legend_; }
    QScrollArea* scrollArea() const { return scroll_; }
    QScrollArea* legendArea() const { return legendScroll_; }

    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refresh();
    void applyLook();
    // Shares the card's height between the legend and the frieze.
    void shareHeight();
    int leastFriezeHeight() const;
    int wantedLegendHeight() const;
    // The legend keeps a line of its marks, scrolled, however short the card.
    int leastLegendHeight() const;

    AppModel& model_;
    ViewEnvironment environment_;
    YearLegend* legend_ = nullptr;
    QScrollArea* legendScroll_ = nullptr;
    QWidget* divider_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    YearCanvas* canvas_ = nullptr;
    // A change came while it was hidden.
    bool stale_ = false;
};

} // namespace norvalle
