// The week strip of the choose-a-day form.
#include "app/pile/WeekStrip.hpp"

#include "app/pile/WeekStripDay.hpp"
#include "app/presentation/WeekdayName.hpp"
#include "app/presentation/gui/LookFollowing.hpp"
#include "app/presentation/gui/ShellLook.hpp"
#include "app/presentation/gui/Symbols.hpp"
#include "core/calendar/IsoWeek.hpp"

#include <QHBoxLayout>
#include <QToolButton>

namespace norvalle {

namespace {

// Sizes before scaling: makeChevron multiplies them by the type scale, so the buttons grow with
// the text.
constexpr double chevronWidth = 28;
constexpr double chevronHeight = 44;

} // namespace

WeekStrip::WeekStrip(const ViewEnvironment& environment, std::function<void(CalendarDate)> choose,
                     QWidget* parent)
    : QWidget(parent), environment_(environment), choose_(std::move(choose)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    previous_ = makeChevron("chevron.left", environment_.text("weekStrip.previous"), -1);
    row->addWidget(previous_);
    for (std::size_t i = 0; i < cells_.size(); ++i) {
        auto* cell = new WeekStripDay(environment_, this);
        // The day is read from the cell at the click, not stored here, so one connection serves
        // whichever week setWeek has last put into the cells.
        connect(cell, &QAbstractButton::clicked, this, [this, cell] { choose_(cell->face().day); });
        // Equal stretch shares out the width that the fixed-size chevrons leave.
        row->addWidget(cell, 1);
        cells_[i] = cell;
    }
    next_ = makeChevron("chevron.right", environment_.text("weekStrip.next"), 1);
    row->addWidget(next_);
}

// The sign of weeks gives the direction. With day_ on the 14th, -1 asks for the 7th, the same
// weekday one week earlier. The click only reports that day through choose_; the strip itself
// changes when setWeek is called.
QToolButton* WeekStrip::makeChevron(const std::string& symbol, const QString& label, int weeks) {
    auto* button = new QToolButton(this);
    button->setAutoRaise(true);
    button->setAccessibleName(label);
    button->setToolTip(label);
    button->setCursor(Qt::PointingHandCursor);
    followLook(*button, environment_, [this, button, symbol] {
        const TypeScale type = environment_.type();
        button->setFixedSize(int(type.scaled(chevronWidth)), int(type.scaled(chevronHeight)));
        const double side = symbolSideFor(type.font(TextStyle::body, QFont::DemiBold));
        // The icon is a finished image in one colour, size and pixel density, so it is drawn again
        // on a change of look.
        const QImage image = environment_.symbols->image(
            symbol, environment_.color(ColorTokens::petrol), side, button->devicePixelRatioF());
        button->setIcon(QIcon(QPixmap::fromImage(image)));
        button->setIconSize(QSize(int(side), int(side)));
    });
    // The bound day moves by whole weeks, also onto a day that may not be chosen.
    connect(button, &QToolButton::clicked, this,
            [this, weeks] { choose_(day_.addingDays(7 * weeks)); });
    return button;
}

void WeekStrip::setWeek(CalendarDate day, CalendarDate today, const DayTest& isOpen,
                        const DayTest& hasMark) {
    // Kept because the chevrons count from it. The two day tests are used only during this call,
    // so a change in their answers shows after the next one.
    day_ = day;
    const CalendarDate monday = mondayOf(day);
    const DisplayLocale& locale = environment_.texts->dates().locale();
    for (std::size_t i = 0; i < cells_.size(); ++i) {
        // For a Thursday, cell 0 gets the Monday before it and cell 3 the Thursday itself, which
        // is then marked as the chosen day.
        const CalendarDate shown = monday.addingDays(std::int64_t(i));
        // The values are matched to the face's members by position; several are plain
        // true-or-false values, so a swapped pair would still compile.
        cells_[i]->setFace({shown,
                            QString::fromStdString(narrowWeekdaySymbol(locale, shown.weekday())),
                            shown == day, shown == today, hasMark(shown), isOpen(shown)});
    }
}

} // namespace norvalle
