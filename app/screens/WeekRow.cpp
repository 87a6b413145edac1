// A week of the month grid: its day cells and its bands.
#include "app/screens/WeekRow.hpp"

#include "app/agenda/BandParts.hpp"
#include "app/agenda/BandView.hpp"
#include "app/agenda/MoreBandsView.hpp"
#include "app/presentation/gui/LookFollowing.hpp"
#include "app/screens/DayCell.hpp"
#include "app/screens/MonthLayout.hpp"

#include <QFontMetricsF>
#include <algorithm>

namespace norvalle {

WeekRow::WeekRow(AppModel& model, ViewEnvironment environment, const BlockDrawing& drawing,
                 QWidget* parent)
    : QWidget(parent), model_(model), environment_(std::move(environment)), drawing_(drawing) {
    setMinimumHeight(static_cast<int>(MonthLayout::minimumRowHeight));
    // The cells stand in the grid's day columns, not in a layout: a layout widens a
    // column for what a cell holds, and the columns then part from the header's.
    for (int i = 0; i < 7; ++i)
        cells_.push_back(new DayCell(model_, environment_, drawing_, this));
    more_ = new MoreBandsView(model_, environment_, this);
    more_->hide();
    // The bands' rows take the height of their titles' text.
    whenLookChanges(*this, environment_, [this] { arrange(); });
}

MonthLayout::BandRows WeekRow::bandRows() const {
    return MonthLayout::bandRowsFor(QFontMetricsF(BandParts(environment_).titleFont()).height());
}

void WeekRow::setWeek(Week week) {
    week_ = std::move(week);
    arrange();
}

void WeekRow::refresh() {
    for (DayCell* cell : cells_)
        if (cell->isVisible())
            cell->refresh();
}

std::vector<BandView*> WeekRow::bandViews() const {
    return {bandViews_.begin(), bandViews_.begin() + static_cast<std::ptrdiff_t>(bandsUsed_)};
}

void WeekRow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    arrange();
}

void WeekRow::arrange() {
    const MonthLayout::BandRows rows = bandRows();
    const MonthLayout::WeekBands fit = MonthLayout::fitWeekBands(week_.bands, height(), rows.pitch);
    const auto count = static_cast<std::int64_t>(week_.days.size());
    for (std::size_t i = 0; i < cells_.size(); ++i) {
        const bool shown = i < week_.days.size();
        cells_[i]->setVisible(shown);
        if (!shown)
            continue;
        const auto index = static_cast<std::int64_t>(i);
        const int left = MonthLayout::columnEdge(index, count, width());
        cells_[i]->setGeometry(left, 0, MonthLayout::columnEdge(index + 1, count, width()) - left,
                               height());
        const CalendarDate day = week_.days[i];
        cells_[i]->setDay({day, day.month() == week_.month, day == week_.today, fit.reserved});
    }
    placeBands(fit.fitted, rows);
    placeOverflow(fit.fitted, rows);
}

void WeekRow::placeBands(const FittedBands& fitted, const MonthLayout::BandRows& rows) {
    bandsUsed_ = 0;
    for (const GridBand& band : fitted.shown) {
        if (bandsUsed_ == bandViews_.size())
            bandViews_.push_back(new BandView(model_, environment_, this));
        BandView* view = bandViews_[bandsUsed_++];
        view->setBand(band, BandMode::band);
        const auto place = MonthLayout::placeBand(band.source.first, band.source.last, band.row(),
                                                  static_cast<std::int64_t>(week_.days.size()),
                                                  width(), rows.pitch);
        view->place({place.x, MonthLayout::bandTop + place.y, place.width, rows.height});
        view->show();
        view->raise();
    }
    for (std::size_t index = bandsUsed_; index < bandViews_.size(); ++index)
        bandViews_[index]->hide();
}

void WeekRow::placeOverflow(const FittedBands& fitted, const MonthLayout::BandRows& rows) {
    if (fitted.hidden.empty()) {
        more_->hide();
        return;
    }
    more_->setBands(fitted.hidden, std::nullopt);
    const auto place = MonthLayout::placeOverflow(fitted.rows, rows.pitch);
    // The button keeps inside the row: a short row gives it what is left below its top.
    const double top = MonthLayout::bandTop + place.y;
    const double room = std::max(1.0, std::min(rows.height, height() - top - 1));
    more_->setGeometry(QRectF(place.x, top, more_->sizeHint().width(), room).toAlignedRect());
    more_->show();
    more_->raise();
}

} // namespace norvalle
