// A week of the month grid: its day cells and its band layer.
#include "app/screens/WeekRow.hpp"

#include "app/agenda/BandPainter.hpp"
#include "app/presentation/ColorTokens.hpp"
#include "app/presentation/LocaleTexts.hpp"
#include "app/presentation/gui/ShellLook.hpp"
#include "app/screens/DayCell.hpp"
#include "app/screens/MonthLayout.hpp"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

namespace norvalle {

// The shown bands as the agenda paints them over their days, and the count of the others.
class WeekRow::BandLayer final : public QWidget {
public:
    BandLayer(const AppModel& model, ViewEnvironment environment, QWidget* parent)
        : QWidget(parent), model_(model), environment_(std::move(environment)) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    void setBands(FittedBands fitted, std::int64_t dayCount) {
        fitted_ = std::move(fitted);
        dayCount_ = std::max<std::int64_t>(dayCount, 1);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const double dayWidth = width() / static_cast<double>(dayCount_);
        const QFont font = environment_.type().font(TextStyle::caption2, QFont::Medium);
        painter.setFont(font);
        const QFontMetricsF metrics(font);
        const BandPainter bandPainter(environment_);
        for (const GridBand& band : fitted_.shown) {
            const auto place =
                MonthLayout::placeBand(band.source.first, band.source.last, band.row(), dayWidth);
            const QRectF box(place.x, place.y, place.width, MonthLayout::bandHeight);
            bandPainter.paint(painter, box, BandFace::of(model_, environment_, band),
                              {BandMode::band, isChosenBand(model_, band.tracker.id), false});
        }
        if (fitted_.hidden.empty())
            return;
        const auto place = MonthLayout::placeOverflow(fitted_.rows);
        const QString label = QString::fromStdString(environment_.phrases().sentence(
            "agenda.more", {std::to_string(fitted_.hidden.size())}));
        const QRectF box(place.x, place.y, metrics.horizontalAdvance(label) + 16,
                         MonthLayout::bandHeight);
        QPainterPath capsule;
        capsule.addRoundedRect(box, box.height() / 2, box.height() / 2);
        painter.fillPath(capsule, environment_.color(ColorTokens::agendaGrey));
        painter.setPen(primaryTextColor(environment_));
        painter.drawText(box, Qt::AlignCenter, label);
    }

private:
    const AppModel& model_;
    ViewEnvironment environment_;
    FittedBands fitted_;
    std::int64_t dayCount_ = 1;
};

WeekRow::WeekRow(AppModel& model, ViewEnvironment environment, const BlockDrawing& drawing,
                 QWidget* parent)
    : QWidget(parent), model_(model), environment_(std::move(environment)), drawing_(drawing) {
    setMinimumHeight(static_cast<int>(MonthLayout::minimumRowHeight));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (int i = 0; i < 7; ++i) {
        auto* cell = new DayCell(model_, environment_, drawing_, this);
        layout->addWidget(cell, 1);
        cells_.push_back(cell);
    }
    bands_ = new BandLayer(model_, environment_, this);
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

void WeekRow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    arrange();
}

void WeekRow::arrange() {
    const MonthLayout::WeekBands fit = MonthLayout::fitWeekBands(week_.bands, height());
    for (std::size_t i = 0; i < cells_.size(); ++i) {
        const bool shown = i < week_.days.size();
        cells_[i]->setVisible(shown);
        if (!shown)
            continue;
        const CalendarDate day = week_.days[i];
        cells_[i]->setDay({day, day.month() == week_.month, day == week_.today, fit.reserved});
    }
    bands_->setGeometry(0, static_cast<int>(MonthLayout::bandTop), width(),
                        std::max(0, height() - static_cast<int>(MonthLayout::bandTop)));
    bands_->setBands(fit.fitted, static_cast<std::int64_t>(week_.days.size()));
    bands_->raise();
}

} // namespace norvalle
