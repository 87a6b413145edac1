// The month grid: its header, its weeks and the model changes it follows.
#include "app/screens/MonthGrid.hpp"

#include "app/agenda/GridBands.hpp"
#include "app/agenda/PeriodLoadingMark.hpp"
#include "app/model/AppModel.hpp"
#include "app/model/session/AppSession.hpp"
#include "app/presentation/ColorTokens.hpp"
#include "app/presentation/LocaleTexts.hpp"
#include "app/presentation/gui/CoalescedRefresh.hpp"
#include "app/presentation/gui/LookFollowing.hpp"
#include "app/presentation/gui/QtLocale.hpp"
#include "app/presentation/gui/ShellLook.hpp"
#include "app/screens/DayCell.hpp"
#include "app/screens/MonthLayout.hpp"
#include "app/screens/WeekRow.hpp"
#include "app/screens/WeekdayHeader.hpp"

#include <QEvent>
#include <QFrame>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace norvalle {
namespace {

constexpr double cornerRadius = 14;

QFrame* divider(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    line->setFixedHeight(1);
    return line;
}

} // namespace

MonthGrid::MonthGrid(AppModel& model, ViewEnvironment environment, const BlockDrawing& drawing,
                     QWidget* parent)
    : QWidget(parent), model_(model), environment_(std::move(environment)), drawing_(drawing) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    header_ = new WeekdayHeader(this);
    layout->addWidget(header_);
    headerDivider_ = divider(this);
    layout->addWidget(headerDivider_);

    scroll_ = new QScrollArea(this);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A pointer scrolls the weeks; the keyboard's focus goes to what they hold.
    scroll_->setFocusPolicy(Qt::NoFocus);
    scroll_->viewport()->setAutoFillBackground(false);
    weeksArea_ = new QWidget;
    weeks_ = new QVBoxLayout(weeksArea_);
    weeks_->setContentsMargins(0, 0, 0, 0);
    weeks_->setSpacing(0);
    scroll_->setWidget(weeksArea_);
    // The grid's paper shows through (setWidget fills the weeks' background).
    weeksArea_->setAutoFillBackground(false);
    // The weekday names stand over the rows' columns, beside the scroll bar when it shows.
    weeksArea_->installEventFilter(this);
    layout->addWidget(scroll_, 1);
    // Once the weeks' height or the grid's changes, the week in sight is the anchor again.
    connect(scroll_->verticalScrollBar(), &QScrollBar::rangeChanged, this,
            [this] { revealAnchorWeek(); });
    loadingMark_ = new PeriodLoadingMark(environment_, *scroll_->viewport());
    // Below the first week's day numbers, where its bands and items come.
    loadingMark_->setTop(MonthLayout::bandTop);

    // A month stepped to keeps the weeks it showed while it waits for its calendar events,
    // then is drawn once with them; the selection and the look redraw meanwhile.
    auto* changes = new CoalescedRefresh(*this, [this] {
        if (!model_.holdsShownPeriod())
            refresh();
    });
    AppSession& session = model_.session();
    changes->follow(model_, &AppModel::shownPeriodReleased);
    changes->follow(model_, &AppModel::shownPeriodLoadingChanged);
    changes->follow(model_, &AppModel::stateChanged);
    changes->follow(model_, &AppModel::listingChanged);
    changes->follow(model_, &AppModel::agendaChanged);
    changes->follow(model_, &AppModel::todayOverrideChanged);
    changes->follow(model_, &AppModel::visibleEventsChanged);
    changes->follow(model_, &AppModel::weeklyAgendaChanged);
    changes->follow(model_, &AppModel::maskedForCaptureChanged);
    changes->follow(session, &AppSession::agendaModeChanged);
    changes->follow(session, &AppSession::focusDayChanged);
    followLook(*this, environment_, [this] { applyLook(); });
    applyLook();
    refresh();
}

QString MonthGrid::weekdayText(const ViewEnvironment& environment, CalendarDate day) {
    const QLocale qtLocale = toQLocale(environment.texts->dates().locale());
    return qtLocale.toUpper(
        qtLocale.dayName(static_cast<int>(day.weekday()), QLocale::ShortFormat));
}

std::vector<QString> MonthGrid::weekdayTexts() const {
    return header_->names();
}

std::vector<WeekRow*> MonthGrid::shownWeeks() const {
    std::vector<WeekRow*> shown;
    for (WeekRow* row : rows_)
        if (!row->isHidden())
            shown.push_back(row);
    return shown;
}

void MonthGrid::applyLook() {
    header_->setLook(environment_.type().font(TextStyle::caption2, QFont::DemiBold),
                     secondaryTextColor(environment_));
    colourDivider(headerDivider_);
    for (QWidget* line : dividers_)
        colourDivider(line);
    update();
}

void MonthGrid::colourDivider(QWidget* line) const {
    QPalette colors = line->palette();
    QColor separator = secondaryTextColor(environment_);
    separator.setAlphaF(0.35f);
    colors.setColor(QPalette::WindowText, separator);
    line->setPalette(colors);
}

void MonthGrid::refresh() {
    const std::vector<CalendarDate> days = model_.monthGridDays();
    const CalendarDate focused = model_.focusedDay();
    const CalendarDate today = model_.today();
    std::vector<QString> names;
    for (std::size_t i = 0; i < std::min<std::size_t>(days.size(), 7); ++i)
        names.push_back(weekdayText(environment_, days[i]));
    header_->setNames(names);
    const std::size_t weekCount = (days.size() + 6) / 7;
    while (rows_.size() < weekCount) {
        auto* row = new WeekRow(model_, environment_, drawing_, weeksArea_);
        auto* line = divider(weeksArea_);
        colourDivider(line);
        weeks_->addWidget(row, 1);
        weeks_->addWidget(line);
        rows_.push_back(row);
        dividers_.push_back(line);
    }
    for (std::size_t week = 0; week < rows_.size(); ++week) {
        const bool shown = week < weekCount;
        rows_[week]->setVisible(shown);
        dividers_[week]->setVisible(shown);
        if (!shown)
            continue;
        const auto first = days.begin() + static_cast<std::ptrdiff_t>(week * 7);
        const auto last =
            days.begin() + static_cast<std::ptrdiff_t>(std::min(days.size(), week * 7 + 7));
        WeekRow::Week shownWeek{{first, last}, focused.month(), today, {}};
        // Counted from the grid's first day, a late thing's marker stands in the one week
        // that holds its day: counted from each week's, it stood again at the start of
        // every later week.
        shownWeek.bands = gridBands(model_, shownWeek.days.front(), shownWeek.days.back(),
                                    days.front(), BandVariant::month);
        rows_[week]->setWeek(std::move(shownWeek));
    }
    loadingMark_->setLoading(model_.isShownPeriodLoading());

    // Today's week, else the first: brought into sight when the weeks shown are others.
    const auto todayAt = std::find(days.begin(), days.end(), today);
    const std::size_t anchor =
        todayAt == days.end() ? 0 : static_cast<std::size_t>(todayAt - days.begin()) / 7;
    const std::optional<CalendarDate> firstDay =
        days.empty() ? std::nullopt : std::optional(days.front());
    if (anchor != anchorWeek_ || firstDay != anchorFirstDay_) {
        anchorWeek_ = anchor;
        anchorFirstDay_ = firstDay;
        revealAnchorWeek();
    }
}

void MonthGrid::revealAnchorWeek() {
    if (anchorWeek_ >= rows_.size() || rows_[anchorWeek_]->isHidden())
        return;
    // Called while the weeks' area is resized, before its layout has placed the rows there.
    weeks_->activate();
    weeks_->setGeometry(weeksArea_->rect());
    scroll_->ensureWidgetVisible(rows_[anchorWeek_], 0, 0);
}

bool MonthGrid::eventFilter(QObject* watched, QEvent* event) {
    if (watched == weeksArea_ && event->type() == QEvent::Resize)
        header_->setColumnsWidth(weeksArea_->width());
    return QWidget::eventFilter(watched, event);
}

void MonthGrid::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath card;
    card.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), cornerRadius, cornerRadius);
    painter.fillPath(card, environment_.color(ColorTokens::paper));
    painter.strokePath(card, QPen(palette().color(QPalette::Mid), 1));
}

} // namespace norvalle
