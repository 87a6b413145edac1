// A week of the month grid: its day cells and its bands.
#include "app/screens/WeekRow.hpp"

#include "app/agenda/BandParts.hpp"
#include "app/agenda/BandView.hpp"
#include "app/presentation/gui/LookFollowing.hpp"
#include "app/screens/DayCell.hpp"
#include "app/screens/DayItems.hpp"
#include "app/screens/MonthLayout.hpp"

#include <QFontMetricsF>
#include <algorithm>

namespace norvalle {

// `drawing` is kept by reference and must outlive the row. The cells are children of this widget,
// which deletes them.
WeekRow::WeekRow(AppModel& model, ViewEnvironment environment, const BlockDrawing& drawing,
                 QWidget* parent)
    : QWidget(parent), model_(model), environment_(std::move(environment)), drawing_(drawing) {
    keepItemRowHeight();
    // The cells stand in the grid's day columns, not in a layout: a layout widens a
    // column for what a cell holds, and the columns then part from the header's.
    for (int i = 0; i < 7; ++i)
        cells_.push_back(new DayCell(model_, environment_, drawing_, this));
    // The bands' rows take the height of their titles' text, and the least height the
    // item rows' text.
    whenLookChanges(*this, environment_, [this] {
        // The least height is renewed first, then the cells and bands are placed with the new text
        // sizes.
        keepItemRowHeight();
        arrange();
    });
}

void WeekRow::keepItemRowHeight() {
    setMinimumHeight(
        static_cast<int>(MonthLayout::leastRowHeight(DayCell::itemPitch(environment_))));
}

// Measured from the current title font at each call, so no stored height can go stale after a
// change of look.
MonthLayout::BandRows WeekRow::bandRows() const {
    return MonthLayout::bandRowsFor(QFontMetricsF(BandParts(environment_).titleFont()).height());
}

void WeekRow::setWeek(Week week) {
    week_ = std::move(week);
    arrange();
}

// Cells beyond the week's days are hidden and may still hold a day of an earlier week, so they are
// passed over.
void WeekRow::refresh() {
    for (DayCell* cell : cells_)
        if (cell->isVisible())
            cell->refresh();
}

// `bandViews_` also keeps spare hidden views; the first `bandsUsed_` of them are in use.
std::vector<BandView*> WeekRow::bandViews() const {
    return {bandViews_.begin(), bandViews_.begin() + static_cast<std::ptrdiff_t>(bandsUsed_)};
}

void WeekRow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    arrange();
}

// Works out the whole row again from the week and the present size: it counts each day's items,
// lets the fit decide which bands are shown, then places the cells and the bands. The fit has to
// precede the cells, because each cell is told how much the bands reserve over it and what is
// hidden there.
void WeekRow::arrange() {
    const MonthLayout::BandRows rows = bandRows();
    const auto count = static_cast<std::int64_t>(week_.days.size());
    std::vector<std::int64_t> itemCounts;
    for (const CalendarDate day : week_.days)
        itemCounts.push_back(static_cast<std::int64_t>(dayItems(model_, day).size()));
    const BandParts parts(environment_);
    // A piece over one day stays where it draws its title's readable start.
    const auto pieceReads = [&](const GridBand& piece) {
        // Lays the piece out at the width it would really get and asks whether a title part comes
        // out of it. Only the width and height matter here, so the rectangle starts at 0, 0.
        const auto place = MonthLayout::placeBand(piece.source.first, piece.source.last,
                                                  piece.row(), count, width(), rows.pitch);
        return parts
                   .layout(BandFace::of(model_, environment_, piece), BandMode::band,
                           QRectF(0, 0, place.width, rows.height))
                   .part(BandPart::Kind::title) != nullptr;
    };
    const MonthLayout::WeekBands fit =
        MonthLayout::fitWeekBands(week_.bands, height(), itemCounts, rows.pitch,
                                  DayCell::itemPitch(environment_), pieceReads);
    // `reserved` and `hiddenOver` are read by day index, so cells without a day are skipped before
    // reaching them.
    for (std::size_t i = 0; i < cells_.size(); ++i) {
        const bool shown = i < week_.days.size();
        cells_[i]->setVisible(shown);
        if (!shown)
            continue;
        const auto index = static_cast<std::int64_t>(i);
        // The width is the distance to the next column's edge, not a share of the total, so
        // neighbouring cells meet without a gap or an overlap from rounding.
        const int left = MonthLayout::columnEdge(index, count, width());
        cells_[i]->setGeometry(left, 0, MonthLayout::columnEdge(index + 1, count, width()) - left,
                               height());
        const CalendarDate day = week_.days[i];
        cells_[i]->setDay({day, day.month() == week_.month, day == week_.today, fit.reserved[i],
                           fit.hiddenOver[i]});
    }
    placeBands(fit.shown, rows);
}

// Reuses the views from earlier weeks and creates one only when they run out. After five bands, a
// week with three takes views 0 to 2 again, hides 3 and 4 and leaves `bandsUsed_` at 3.
void WeekRow::placeBands(const std::vector<GridBand>& shown, const MonthLayout::BandRows& rows) {
    bandsUsed_ = 0;
    for (const GridBand& band : shown) {
        if (bandsUsed_ == bandViews_.size())
            bandViews_.push_back(new BandView(model_, environment_, this));
        BandView* view = bandViews_[bandsUsed_++];
        view->setBand(band, BandMode::band);
        const auto place = MonthLayout::placeBand(band.source.first, band.source.last, band.row(),
                                                  static_cast<std::int64_t>(week_.days.size()),
                                                  width(), rows.pitch);
        // placeBand() counts from the top of the bands' area, so `bandTop` moves the view down
        // into the row's coordinates.
        view->place({place.x, MonthLayout::bandTop + place.y, place.width, rows.height});
        view->show();
        // Cells and bands are siblings in this widget; raising keeps the band above the cells it
        // crosses.
        view->raise();
    }
    // Views left over from a fuller week would otherwise stay visible with their old bands.
    for (std::size_t index = bandsUsed_; index < bandViews_.size(); ++index)
        bandViews_[index]->hide();
}

} // namespace norvalle
