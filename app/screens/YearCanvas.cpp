// The year frieze's painted content: layout, painting, clicks, help texts and menus.
#include "app/screens/YearCanvas.hpp"

#include "app/items/AgendaItemMenu.hpp"
#include "app/model/AppModel.hpp"
#include "app/model/session/AppSession.hpp"
#include "app/presentation/gui/FittedFont.hpp"
#include "app/presentation/gui/NotebookMargin.hpp"
#include "app/presentation/gui/QtText.hpp"
#include "app/presentation/gui/ShellLook.hpp"
#include "app/screens/YearEventTexts.hpp"
#include "app/screens/YearEventsPainter.hpp"
#include "app/screens/YearRowTexts.hpp"
#include "app/screens/YearWindowBands.hpp"

#include <QContextMenuEvent>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <algorithm>
#include <cmath>
#include <limits>

namespace norvalle {
namespace {

// Also the gap kept between a year's label and the next one; see yearLabelFits().
constexpr double yearLabelInset = 6;
constexpr double yearLabelTop = 4;
// The least top: monthLabelsTop() moves the months lower where a taller year label needs the room.
constexpr double monthLabelTop = 22;
// The room below the months' labels, where the header grows past its least height.
constexpr double monthLabelBottom = 6;
// Used in two places that must agree: monthFit() asks for a timeline wide enough to keep a month
// from falling below it, and paintMonths() gives a month below it one letter.
constexpr double narrowMonthBelow = 34;
// The room a month's label keeps on each side within its column: its short name, and its
// one letter.
constexpr double monthNamePadding = 4;
constexpr double monthLetterPadding = 2;
constexpr double todayRuleWidth = 2;
constexpr double todayLabelOffset = 4;

// A year's label runs on until the next year's, the last one until the content's end: the
// first, over a month or two before a January, is left out where it would run into the
// next, and the last where a narrow card leaves it less than its width.
bool yearLabelFits(const std::vector<YearTimeline::Month>& months, std::size_t at, double width,
                   double contentEnd) {
    // Before another year's label the inset counts on both sides: with left 100 and a width of 28,
    // the next may start at 140 or later, as 100 + 6 + 28 + 6 = 140. Before the content's end no
    // gap is kept after the label, so an end at 134 is enough.
    for (std::size_t next = at + 1; next < months.size(); ++next)
        if (months[next].showsYear)
            return months[at].left + yearLabelInset + width + yearLabelInset <= months[next].left;
    return months[at].left + yearLabelInset + width <= contentEnd;
}

// The hand-written "today" under the rule.
QFont todayFont(const ViewEnvironment& environment) {
    // arrangedAt() measures this font for the room below the rows and paintToday() draws with it,
    // so both must take it from here.
    QFont font(QStringLiteral("Caveat"));
    font.setPixelSize(static_cast<int>(std::lround(environment.type().scaled(20))));
    font.setBold(true);
    return font;
}

} // namespace

// Members are initialised in the order the class declares them: start_ reads model_ and timeline_
// reads start_, so those declarations must keep their order. Until refresh() there are no rows or
// events, and rowTops_ holds its single 0, which contentHeight() relies on.
YearCanvas::YearCanvas(AppModel& model, ViewEnvironment environment, QWidget* parent)
    : QWidget(parent), model_(model), environment_(std::move(environment)), start_(model_.today()),
      timeline_(start_, 0) {
    setMouseTracking(true);
    margin_ = new NotebookMargin(environment_.scheme(), this);
    margin_->setAttribute(Qt::WA_TransparentForMouseEvents);
    // A new selection needs a repaint but no layout: paintEvent() looks up the selected capsule
    // itself.
    connect(&model_.session(), &AppSession::selectionChanged, this, qOverload<>(&QWidget::update));
}

// Stores the day without laying out or repainting: the rows with their windows and the events are
// read again in refresh(), which should follow.
void YearCanvas::setStart(CalendarDate start) {
    start_ = start;
}

// Lays out again from the rows and events already held; the engine's windows are not read again
// for a new width.
void YearCanvas::setCardWidth(double width) {
    if (width == cardWidth_)
        return;
    cardWidth_ = width;
    layOut();
    update();
}

// Turns what one month needs into what the whole timeline needs and keeps the largest result.
// Short months decide: over 365 days, a column of 34 points takes a timeline of 34 * 365 / 28 =
// 443.2 points for a 28-day month, but 400.3 for one of 31 days.
YearTimeline::Fit YearCanvas::monthFit() const {
    // A timeline of no width will do, as the months' dates and the span in days are what is
    // needed. The real one takes this fit as an argument, so it cannot be used here.
    const YearTimeline months(start_, 0);
    const QFontMetricsF metrics(environment_.type().font(TextStyle::caption));
    const DateTexts& dates = environment_.texts->dates();
    const auto span = static_cast<double>(months.spanDays());
    YearTimeline::Fit fit;
    for (const YearTimeline::Month& month : months.months()) {
        // The timeline's width for which this month's column is `width` wide.
        const double scale =
            span / static_cast<double>(month.first.addingMonths(1).daysSince(month.first));
        // A label 20 points wide with a padding of 4 needs a column of 28, so over 365 days a
        // 28-day month asks for a timeline of 365 points.
        const auto needs = [&](const QFontMetricsF& font, bool narrow, double padding) {
            return (font.horizontalAdvance(qString(dates.monthLabel(month.first, narrow))) +
                    2 * padding) *
                   scale;
        };
        fit.wanted = std::max(
            {fit.wanted, narrowMonthBelow * scale, needs(metrics, false, monthNamePadding)});
        fit.least = std::max(fit.least, needs(metrics, true, monthLetterPadding));
    }
    // Each title shows at least its readable start, however large the text.
    const YearRowPainter rows(environment_, months);
    for (const YearRow& row : rows_.rows())
        fit.leastLabelColumn =
            std::max(fit.leastLabelColumn, rows.leastLabelColumn(row, rowTexts(row)));
    return fit;
}

QFont YearCanvas::yearLabelFont() const {
    return environment_.type().font(TextStyle::caption, QFont::Bold);
}

double YearCanvas::monthLabelsTop() const {
    return std::max(monthLabelTop, yearLabelTop + QFontMetricsF(yearLabelFont()).height());
}

// The order matters: the rows' update is given windows based on timeline_, so the timeline comes
// first, and layOut() measures the rows, events and titles, so it comes last.
void YearCanvas::refresh() {
    // monthFit() still sees the previous rows here. layOut() makes the timeline once more, with
    // the label column the new rows need.
    timeline_ = YearTimeline(start_, cardWidth_, monthFit(), environment_.type().scaled(1));
    rows_.update({model_.listing(), model_.today(), start_}, engineWindows(model_, timeline_));
    shownEvents_ = model_.yearEvents();
    // Titles are kept in the order of shownEvents_, one for each event, because capsules find both
    // by the same index. Masking is applied here, so a change of it reaches the capsules with the
    // next refresh.
    eventTitles_.clear();
    for (const YearEvent& event : shownEvents_)
        eventTitles_.push_back(yearEventTitle(*environment_.texts, event, titlesMasked()));
    layOut();
    update();
}

void YearCanvas::followLook() {
    margin_->setScheme(environment_.scheme());
    // Titles are measured in the caption font of the text size.
    layOut();
    update();
}

bool YearCanvas::titlesMasked() const {
    return model_.titlesMasked();
}

// The bottom of the last row, without the room below it that holds today's label. rowTops_ has at
// least its leading 0, so back() is valid with no rows.
double YearCanvas::contentHeight() const {
    return rowsTop() + rowTops_.back();
}

// Adds up the rows' heights into one more entry than there are rows: heights of 40, 40 and 56 give
// 0, 40, 80, 136. The timeline is a parameter because sizeAt() measures for widths other than the
// current one.
std::vector<double> YearCanvas::rowTopsOn(const YearTimeline& timeline) const {
    const YearRowPainter painter(environment_, timeline);
    std::vector<double> tops{0};
    for (const YearRow& row : rows_.rows())
        tops.push_back(tops.back() + painter.heightOf(row, rowTexts(row)));
    return tops;
}

// Computes a layout without storing it, so that sizeAt() and layOut() get the same result for a
// width. It reads headerHeight_, which layOut() must therefore set beforehand.
YearCanvas::Arrangement YearCanvas::arrangedAt(double cardWidth) const {
    Arrangement arranged{
        YearTimeline(start_, cardWidth, monthFit(), environment_.type().scaled(1)), {}, 0, {}, {}};
    const QFontMetricsF metrics(yearEventTitleFont(environment_));
    const std::vector<YearEvent>& events = shownEvents_;
    arranged.events = YearEventsLayout::make(
        events, arranged.timeline,
        [&](const YearEvent& event) {
            // The event's index comes from its address, so the layout must hand back references to
            // the elements of this vector, not copies. An index past the titles gives an empty
            // title.
            const auto at = static_cast<std::size_t>(&event - events.data());
            return at < eventTitles_.size() ? eventTitles_[at].toStdString() : std::string();
        },
        [&](const std::string& title) { return metrics.horizontalAdvance(qString(title)); });
    arranged.bandHeight = YearTimeline::eventsBandHeight(!events.empty(), arranged.events.lines);
    arranged.rowTops = rowTopsOn(arranged.timeline);
    const double height = headerHeight_ + arranged.bandHeight + arranged.rowTops.back();
    // Columns that share the card with the months add up to its width but for a rounding
    // error, which must not make the content a point wider than the card.
    constexpr double roundingError = 1e-6;
    // On a card of 800, a content width of 800.0000000001 would be rounded up to 801 and scroll
    // sideways; less the error it stays 800. A real excess survives: 950 becomes 949.999999, which
    // is rounded up to 950 again.
    const double width = std::max(cardWidth, arranged.timeline.contentWidth() - roundingError);
    // The label under today's rule keeps its natural size at every text size.
    const double below =
        std::max(YearTimeline::spaceBelowRows, QFontMetricsF(todayFont(environment_)).height());
    arranged.size =
        QSize(static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(height + below)));
    return arranged;
}

QSize YearCanvas::sizeAt(double cardWidth) const {
    return arrangedAt(cardWidth).size;
}

// Stores the arrangement for the current card width. The header's height is set first, as
// arrangedAt() adds it to the size, and the margin is placed last, as contentHeight() reads the
// new band height and row tops.
void YearCanvas::layOut() {
    // The months' labels below the years', and the header high enough for both lines.
    headerHeight_ = std::max(
        YearTimeline::headerHeight,
        monthLabelsTop() + QFontMetricsF(environment_.type().font(TextStyle::caption)).height() +
            monthLabelBottom);
    rowHeight_ = YearRowPainter(environment_, timeline_).rowHeight();
    Arrangement arranged = arrangedAt(cardWidth_);
    timeline_ = arranged.timeline;
    events_ = std::move(arranged.events);
    bandHeight_ = arranged.bandHeight;
    rowTops_ = std::move(arranged.rowTops);
    setFixedSize(arranged.size);
    // The strip is 4 points wide and ends at the rounded edge of the label column: a column of
    // 180.4 puts it from 176 to 180.
    margin_->setGeometry(static_cast<int>(std::lround(timeline_.labelColumn())) - 4, 0, 4,
                         static_cast<int>(std::ceil(contentHeight())));
}

// A valid row has an entry after its own, its bottom, since rowTops_ ends with the rows' bottom.
// An index past the rows throws std::out_of_range.
QRectF YearCanvas::rowRect(std::size_t row) const {
    const double top = rowsTop() + rowTops_.at(row);
    return {0, top, static_cast<double>(width()), rowTops_.at(row + 1) - rowTops_.at(row)};
}

// Built from the same heights, layout and titles that paintEvent() passes on, so that clicks and
// help texts meet the capsule where it is painted. The selection is left empty.
QRectF YearCanvas::capsuleRect(std::size_t capsule) const {
    const YearEventsBand band{headerHeight_,          bandHeight_,  events_,
                              eventTitles_,           shownEvents_, {},
                              timeline_.labelColumn()};
    return band.capsuleRect(events_.capsules.at(capsule));
}

std::optional<QRectF> YearCanvas::ribbonRect(std::size_t row) const {
    const YearRow& shown = rows_.rows().at(row);
    const YearRowPainter painter(environment_, timeline_);
    const QRectF rect = rowRect(row);
    return painter.ribbonRect(rect.top(), rect.height(), shown, rowTexts(shown));
}

// Measuring, painting, the ribbon's place and the accessible name take their texts from here, so a
// row's height matches what is drawn in it. The values are given by position and must follow the
// order of the fields in YearRowPainter::Texts.
YearRowPainter::Texts YearCanvas::rowTexts(const YearRow& row) const {
    const LocaleTexts& texts = *environment_.texts;
    return {qString(yearSubtitle(texts, row.entry)), qString(yearNextText(texts, row.entry)),
            yearNextIsLate(row.entry.cycle()),
            qString(model_.forWhomName(row.entry.tracker()).value_or(""))};
}

// A capsule holds the index of its event, which serves for both eventTitles_ and shownEvents_. The
// capsule's own index is checked by at(); the event's relies on refresh() having filled both lists
// alike.
QString YearCanvas::capsuleToolTip(std::size_t capsule) const {
    const std::size_t event = events_.capsules.at(capsule).event;
    return yearEventToolTip(*environment_.texts, eventTitles_[event], shownEvents_[event]);
}

QString YearCanvas::capsuleAccessibleName(std::size_t capsule) const {
    const std::size_t event = events_.capsules.at(capsule).event;
    return yearEventAccessibleName(*environment_.texts, eventTitles_[event], shownEvents_[event]);
}

// Joins the title and the texts that are not empty with commas, so a row without a pill leaves no
// gap.
QString YearCanvas::rowAccessibleName(std::size_t row) const {
    const YearRow& shown = rows_.rows().at(row);
    const YearRowPainter::Texts texts = rowTexts(shown);
    QStringList parts{qString(shown.entry.tracker().title)};
    for (const QString& part : {texts.pill, texts.subtitle, texts.next})
        if (!part.isEmpty())
            parts << part;
    return parts.join(QStringLiteral(", "));
}

// Goes through actionsFor() so that it does the same as a click. An index past the capsules is
// ignored.
void YearCanvas::chooseCapsule(std::size_t capsule) {
    if (capsule >= events_.capsules.size())
        return;
    Hit hit;
    hit.capsule = capsule;
    if (const auto choose = actionsFor(hit).choose)
        choose();
}

// Capsules are tried first, and a point in one gets no row. A point in the header, beside the
// capsules or below the last row gives an empty hit.
YearCanvas::Hit YearCanvas::hitAt(QPointF at) const {
    Hit hit;
    for (std::size_t i = 0; i < events_.capsules.size(); ++i)
        if (capsuleRect(i).contains(at)) {
            hit.capsule = i;
            return hit;
        }
    const double y = at.y() - rowsTop();
    if (y < 0 || y >= rowTops_.back())
        return hit;
    // Finds the last top at or above the point: with tops 0, 40, 96, a y of 39.9 gives row 0 and a
    // y of 40 gives row 1. As y is at least 0, the first top is passed and the subtraction cannot
    // go below zero.
    hit.row = static_cast<std::size_t>(std::upper_bound(rowTops_.begin(), rowTops_.end(), y) -
                                       rowTops_.begin() - 1);
    return hit;
}

// Leaves both actions unset for an empty hit. The indexes are checked again because a hit kept
// since a press can outlive a refresh that shortened the lists.
ItemClicks::Actions YearCanvas::actionsFor(const Hit& hit) {
    ItemClicks::Actions actions;
    AppSession& session = model_.session();
    if (hit.capsule && *hit.capsule < events_.capsules.size()) {
        // The lambdas hold copies of the event or the id, so they do not depend on the lists
        // staying as they are; the session is held by reference and must outlive them.
        const AgendaEvent event = shownEvents_[events_.capsules[*hit.capsule].event].event;
        actions.choose = [&session, event] {
            session.setSelection(Selection{Selection::EventItem{event}});
        };
        actions.open = [&session, event] {
            session.setEventSheet(EventSheet{EventSheet::Edit{event}});
        };
    } else if (hit.row && *hit.row < rows_.rows().size()) {
        const std::string id = rows_.rows()[*hit.row].entry.tracker().id;
        actions.choose = [&session, id] { session.setChosenTrackerId(id); };
        actions.open = [&session, id] { session.setSelectedTrackerId(id); };
    }
    return actions;
}

void YearCanvas::mousePressEvent(QMouseEvent* event) {
    pressed_ = {};
    if (event->button() != Qt::LeftButton)
        return;
    const Hit hit = hitAt(event->position());
    if (hit.row) {
        // The ribbon acts on the press itself and returns before clicks_ learns of it, so the
        // release that follows does not choose the row as well.
        const auto ribbon = ribbonRect(*hit.row);
        if (ribbon && ribbon->contains(event->position())) {
            model_.toggleBookmark(rows_.rows()[*hit.row].entry.tracker().id);
            return;
        }
    }
    pressed_ = hit;
    clicks_.press(event->position().toPoint());
}

void YearCanvas::mouseMoveEvent(QMouseEvent* event) {
    // Mouse tracking also sends moves with no button held, which are dropped here. The actions
    // belong to what was pressed, not to what the pointer is over now.
    if (clicks_.isPressed())
        clicks_.move(event->position().toPoint(), actionsFor(pressed_));
}

void YearCanvas::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && clicks_.isPressed())
        clicks_.release(actionsFor(pressed_));
    pressed_ = {};
}

// Qt sends the second press of a double click here instead of to mousePressEvent(), and the first
// release has cleared pressed_, so the hit is looked up afresh.
void YearCanvas::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        clicks_.doubleClick(actionsFor(hitAt(event->position())));
}

void YearCanvas::contextMenuEvent(QContextMenuEvent* event) {
    const Hit hit = hitAt(event->pos());
    // Off the capsules the event is ignored, which lets Qt offer it to the parent widget.
    if (!hit.capsule) {
        event->ignore();
        return;
    }
    const AgendaEvent shown = shownEvents_[events_.capsules[*hit.capsule].event].event;
    // popup() returns at once, so the menu lives on the heap and deletes itself when closed.
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    addAgendaItemMenu(*menu, model_, environment_,
                      {Selection{Selection::EventItem{shown}}, std::nullopt, shown});
    menu->popup(event->globalPos());
    event->accept();
}

bool YearCanvas::event(QEvent* event) {
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    auto* help = static_cast<QHelpEvent*>(event);
    const Hit hit = hitAt(help->pos());
    if (hit.capsule) {
        // The rectangle makes Qt hide the text once the pointer leaves the capsule.
        QToolTip::showText(help->globalPos(), capsuleToolTip(*hit.capsule), this,
                           capsuleRect(*hit.capsule).toAlignedRect());
        return true;
    }
    if (hit.row) {
        const double middle = rowRect(*hit.row).center().y();
        for (const WindowBand& band : windowBands(timeline_, rows_.rows()[*hit.row].windows)) {
            // A box of 9 by 9 points, 5 in from the band's left edge and centred on the row's
            // height. Bands are measured from the label column: with a column of 180 and a band at
            // 100, the box runs from 285 to 294.
            const QRectF icon(timeline_.labelColumn() + band.left + 5, middle - 4.5, 9, 9);
            if (band.showsCall && icon.contains(help->pos())) {
                QToolTip::showText(help->globalPos(), environment_.text("card.call"), this,
                                   icon.toAlignedRect());
                return true;
            }
        }
    }
    QToolTip::hideText();
    event->ignore();
    return true;
}

// Paints from back to front: the month columns, the events' band, the rows, then today's rule,
// which must come last to lie over the rows.
void YearCanvas::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect exposed = event->rect();
    paintMonths(painter, exposed);
    if (bandHeight_ > 0 && exposed.top() < headerHeight_ + bandHeight_) {
        std::optional<std::size_t> selected;
        const auto selection = model_.session().selection();
        if (selection)
            if (const auto* item = std::get_if<Selection::EventItem>(&selection->value))
                for (std::size_t i = 0; i < events_.capsules.size(); ++i)
                    if (shownEvents_[events_.capsules[i].event].id() == item->event.id)
                        selected = i;
        paintYearEventsBand(painter, environment_,
                            {headerHeight_, bandHeight_, events_, eventTitles_, shownEvents_,
                             selected, timeline_.labelColumn()},
                            width());
    }
    // Only the rows the exposed area crosses.
    const auto rowAt = [&](double y) {
        // Counts the row tops at or above y, leaving out the rows' bottom at the end of the list.
        return static_cast<std::size_t>(
            std::upper_bound(rowTops_.begin(), rowTops_.end() - 1, y - rowsTop()) -
            rowTops_.begin());
    };
    // With tops 0, 40, 96 and a bottom of 136, an area from 50 to 100 below the rows' top counts 2
    // and 3, so rows 1 and 2 are painted. The floor of 1 keeps the unsigned subtraction from
    // wrapping when the area starts above the rows.
    const std::size_t first = std::max<std::size_t>(rowAt(exposed.top()), 1) - 1;
    // QRect::bottom() is the last line inside the area, hence the 1 added to reach its edge.
    const std::size_t last = rowAt(exposed.bottom() + 1);
    const YearRowPainter rowPainter(environment_, timeline_);
    for (std::size_t i = first; i < last && i < rows_.rows().size(); ++i) {
        const YearRow& row = rows_.rows()[i];
        const QRectF rect = rowRect(i);
        rowPainter.paint(painter, rect.top(), rect.height(), row, rowTexts(row));
    }
    paintToday(painter, exposed);
}

void YearCanvas::paintMonths(QPainter& painter, const QRect& exposed) const {
    const double height = contentHeight();
    const QFont yearFont = yearLabelFont();
    const QFontMetricsF yearMetrics(yearFont);
    const DateTexts& dates = environment_.texts->dates();
    const auto months = timeline_.months();
    const QFont captionFont = environment_.type().font(TextStyle::caption);
    const QFontMetricsF captionMetrics(captionFont);
    // A month too narrow for its short name shows its one letter.
    const auto isNarrow = [&](const YearTimeline::Month& month) {
        // Width alone does not decide: in a column of 40, a name of 33 needs 33 + 2 * 4 = 41 and
        // gives way to its letter.
        const double width = month.right - month.left;
        return width < narrowMonthBelow ||
               captionMetrics.horizontalAdvance(qString(dates.monthLabel(month.first, false))) +
                       2 * monthNamePadding >
                   width;
    };
    // The one-letter names of narrow months take a smaller font rather than run past
    // their columns; the longer names are cut short with "…".
    QStringList names;
    QStringList letters;
    // One font serves all the letters, so the narrowest column sets its size. With no narrow month
    // this stays infinite and is not used.
    double narrowest = std::numeric_limits<double>::infinity();
    for (const YearTimeline::Month& month : months) {
        names << qString(dates.monthLabel(month.first, isNarrow(month)));
        if (isNarrow(month)) {
            letters << names.back();
            narrowest = std::min(narrowest, month.right - month.left);
        }
    }
    const QFont monthFont =
        letters.empty() ? captionFont : fontFitting(captionFont, letters, narrowest);
    const QFontMetricsF monthMetrics(monthFont);
    const double monthsTop = monthLabelsTop();
    // The columns first: a year's label runs on over the next months' tint.
    for (std::size_t i = 0; i < months.size(); ++i) {
        const YearTimeline::Month& month = months[i];
        // Only the exposed part: the columns run the height of every row.
        const QRectF shown =
            QRectF(month.left, 0, month.right - month.left, height) & QRectF(exposed);
        if (i % 2 == 1 && !shown.isEmpty())
            painter.fillRect(shown, environment_.color(ColorTokens::cream, 0.4));
        if (month.startsYear)
            painter.fillRect(QRectF(month.left, 0, 1.5, height) & QRectF(exposed),
                             environment_.color(ColorTokens::petrol, 0.35));
    }
    // Below the header there are no labels to draw, so an area exposed there ends with the
    // columns.
    if (exposed.top() >= headerHeight_)
        return;
    for (std::size_t i = 0; i < months.size(); ++i) {
        const YearTimeline::Month& month = months[i];
        const double columnWidth = month.right - month.left;
        const QString year = QString::number(month.first.year());
        if (month.showsYear && yearLabelFits(months, i, yearMetrics.horizontalAdvance(year),
                                             timeline_.contentWidth())) {
            painter.setFont(yearFont);
            painter.setPen(environment_.color(ColorTokens::petrol));
            painter.drawText(
                QPointF(month.left + yearLabelInset, yearLabelTop + yearMetrics.ascent()), year);
        }
        painter.setFont(monthFont);
        painter.setPen(secondaryTextColor(environment_));
        const QString name = names[static_cast<qsizetype>(i)];
        painter.drawText(QRectF(month.left, monthsTop, columnWidth, monthMetrics.height()),
                         Qt::AlignCenter,
                         monthMetrics.elidedText(name, Qt::ElideRight, columnWidth));
    }
}

// Draws nothing when the timeline gives no place for today.
void YearCanvas::paintToday(QPainter& painter, const QRect& exposed) const {
    const auto rule = timeline_.todayRuleLeft(model_.today());
    if (!rule)
        return;
    const double height = contentHeight();
    painter.fillRect(QRectF(*rule, headerHeight_, todayRuleWidth, height - headerHeight_) &
                         QRectF(exposed),
                     environment_.color(ColorTokens::coral));
    const QFont font = todayFont(environment_);
    painter.setFont(font);
    painter.setPen(environment_.color(ColorTokens::coralText));
    // drawText() takes the baseline, so the ascent is added: the label's top lies 2 points above
    // the rows' end, and the rest falls in the room arrangedAt() keeps below. A rule at 300 puts
    // the text at 305.
    painter.drawText(
        QPointF(*rule + 1 + todayLabelOffset, height - 2 + QFontMetricsF(font).ascent()),
        environment_.text("year.today"));
}

} // namespace norvalle
