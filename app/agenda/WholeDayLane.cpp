// The whole-day lane.
#include "app/agenda/WholeDayLane.hpp"

#include "app/agenda/AgendaInk.hpp"
#include "app/agenda/HiddenEventsMark.hpp"
#include "app/agenda/WholeDayBar.hpp"
#include "app/model/AppModel.hpp"
#include "app/presentation/gui/FittedFont.hpp"
#include "app/presentation/gui/LookFollowing.hpp"
#include "app/presentation/gui/PlainLabel.hpp"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QTextDocument>
#include <algorithm>
#include <cmath>

namespace norvalle {

// Lays out and paints the strip of whole-day items above the hours. New input, a new room or a
// changed look splits the entries into shown and hidden rows, tells the layout the height may
// differ, and then arranges child bars and count labels; a resize or a masking change only
// arranges again. Bars and labels are pooled and reused, so arranging shows, hides and moves
// existing widgets and creates more only when the pool runs short. Painting adds just the heading
// and the tint of the targeted day.
WholeDayLane::WholeDayLane(AppModel& model, const ViewEnvironment& environment,
                           const BlockDrawing& drawing, WholeDayDropDelegate::Target target,
                           QWidget* parent)
    : QWidget(parent), model_(model), environment_(environment), drawing_(drawing),
      target_(target) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // The filter makes itself a child of the lane, which therefore deletes it. Points in the
    // heading strip give no day, so drops are taken only below it.
    new WholeDayDropFilter(
        model_, *this,
        [this](QPointF at) { return at.y() >= areaTop() ? dayAt(at.x()) : std::nullopt; },
        std::move(target));
    // Row heights and fonts come from the look, so the number of rows that fit has to be worked
    // out again, not just the positions.
    whenLookChanges(*this, environment_, [this] { splitRows(); });
    // Masking titles changes what the bars and the "+N" tooltips say.
    connect(&model_, &AppModel::maskedForCaptureChanged, this, [this] { arrange(); });
}

// The split rows point into the stored entries, so replacing the input has to be followed at once
// by a new split, before anything reads the old pointers.
void WholeDayLane::setInput(Input input) {
    input_ = std::move(input);
    splitRows();
}

void WholeDayLane::setRoom(double room) {
    // An unchanged room returns early, which spares a layout request and a full arrangement.
    if (room == room_)
        return;
    room_ = room;
    splitRows();
}

// The split comes first because both the size hint and the arrangement read it.
void WholeDayLane::splitRows() {
    rows_ = rowsWithin(input_.maxRows, room_);
    updateGeometry();
    arrange();
}

// The row of counts is already one of the lane's rows, so only its extra height is added. With
// rows of 20 and a count row of 26, three rows take 3 × 20 + 6 = 66.
double WholeDayLane::rowsHeight(const WholeDayLaneRows& rows) const {
    const bool hides = rows.laneRows > rows.shownRows;
    const double more = hides ? std::max(moreRowHeight() - rowHeight(), 0.0) : 0.0;
    return static_cast<double>(rows.laneRows) * rowHeight() + more;
}

// Starts from the row limit, with a negative one taken as 0, and splits again with one row fewer
// until the height fits. At 0 it stops and returns that split even if it is still too tall, so the
// room is not a hard bound.
WholeDayLaneRows WholeDayLane::rowsWithin(std::int64_t maxRows, double room) const {
    const auto heightOf = [this](const WholeDayLaneRows& rows) {
        return areaTop() + rowsHeight(rows) + bottomPadding;
    };
    std::int64_t limit = std::max<std::int64_t>(maxRows, 0);
    WholeDayLaneRows rows = WholeDayLaneRows::split(input_.entries, input_.days.size(), limit);
    while (limit > 0 && heightOf(rows) > room)
        rows = WholeDayLaneRows::split(input_.entries, input_.days.size(), --limit);
    return rows;
}

QFont WholeDayLane::moreFont() const {
    return leftOutMarkType(environment_).font(TextStyle::caption2, QFont::DemiBold);
}

// With rows of 20 and items of 16, a label 15 high gives max(15, 16) + 4 = 20, the same as a bar's
// row, while one 22 high gives 26.
double WholeDayLane::moreRowHeight() const {
    // The label's line where a bar would be, with the margins a bar's row keeps.
    return std::max(std::ceil(QFontMetricsF(moreFont()).height()), itemHeight()) + rowHeight() -
           itemHeight();
}

double WholeDayLane::rowHeight() const {
    return environment_.type().scaled(20);
}

double WholeDayLane::itemHeight() const {
    return environment_.type().scaled(16);
}

QFont WholeDayLane::headingFont() const {
    return environment_.type().font(TextStyle::caption2, QFont::DemiBold);
}

double WholeDayLane::areaTop() const {
    return std::ceil(QFontMetricsF(headingFont()).height()) + headingSpacing;
}

// right() is the last pixel inside the rectangle, so 1 is added to reach the edge. Without days
// the divisor is 1, which avoids dividing by zero.
double WholeDayLane::columnWidth() const {
    return (contentsRect().right() + 1.0 - gutter) /
           static_cast<double>(std::max<std::size_t>(input_.days.size(), 1));
}

// With columns of 100 after the gutter of 46, x = 250 gives 204 / 100, cut to 2, the third day.
// The gutter test has to come before the conversion, as a negative value has no unsigned index.
// Past the last column there is no day.
std::optional<CalendarDate> WholeDayLane::dayAt(double x) const {
    const double column = columnWidth();
    if (x < gutter || column <= 0)
        return std::nullopt;
    const auto index = static_cast<std::size_t>((x - gutter) / column);
    if (index >= input_.days.size())
        return std::nullopt;
    return input_.days[index];
}

int WholeDayLane::heightWithin(std::int64_t maxRows, double room) const {
    // The current split is reused when asked about the current limit and room, which is what
    // sizeHint() does.
    const WholeDayLaneRows split =
        maxRows == input_.maxRows && room == room_ ? rows_ : rowsWithin(maxRows, room);
    return static_cast<int>(std::ceil(areaTop() + rowsHeight(split))) + bottomPadding;
}

QSize WholeDayLane::sizeHint() const {
    return {0, heightWithin(input_.maxRows, room_)};
}

QString WholeDayLane::hiddenTitle(const WholeDayEntry& entry) const {
    if (const auto* event = std::get_if<AgendaEvent>(&entry.item))
        return model_.titlesMasked() ? environment_.text("agenda.busy")
                                     : QString::fromStdString(event->title);
    if (const auto* slot = std::get_if<Slot>(&entry.item))
        return QString::fromStdString(slot->entry.tracker().title);
    return QString::fromStdString(std::get<DoneSlot>(entry.item).title);
}

// Runs in a fixed order: bars for the shown rows, then leading entries, then the count labels,
// which depend on what the first two steps hid or led. Every pooled widget is either placed or
// hidden on each run, so nothing is left over from an earlier layout.
void WholeDayLane::arrange() {
    const double top = areaTop();
    const double column = columnWidth();
    const double row = rowHeight();
    const double item = itemHeight();
    // One bar more than the shown entries is kept; leadEntries() takes its bars from the pool
    // after the shown ones.
    while (bars_.size() < rows_.shown.size() + 1)
        bars_.push_back(new WholeDayBar(model_, environment_, drawing_, this));
    // A bar that tells nothing is counted with what its days hide: in the row of counts,
    // or where the lane has none, in the bar's own row.
    std::vector<std::vector<const WholeDayEntry*>> hidden = rows_.hidden;
    // This is a copy, so bars that turn out to show nothing can be added to their days without
    // changing the split itself. It has at least one list per visible day.
    hidden.resize(std::max(hidden.size(), input_.days.size()));
    std::vector<std::optional<double>> countTops(hidden.size());
    const bool countsRow = rows_.laneRows > rows_.shownRows;
    for (std::size_t index = 0; index < bars_.size(); ++index) {
        WholeDayBar* bar = bars_[index];
        // Surplus bars are hidden here, before leadEntries() shows those it needs; the other way
        // round, the leading bars would vanish again.
        if (index >= rows_.shown.size()) {
            bar->hide();
            continue;
        }
        const WholeDayEntry& entry = *rows_.shown[index];
        const WholeDayPlacement& placement = entry.placement;
        bar->setEntry(entry);
        // The bar is centred in its row-high frame.
        bar->setGeometry(QRectF(gutter + static_cast<double>(placement.first) * column,
                                top + static_cast<double>(placement.row) * row + (row - item) / 2,
                                static_cast<double>(placement.last - placement.first + 1) * column,
                                item)
                             .toAlignedRect());
        if (bar->showsNothing()) {
            bar->hide();
            const auto lastDay = static_cast<std::int64_t>(hidden.size()) - 1;
            // The span is cut to the visible columns, since an item may begin before or end after
            // them.
            for (auto day = std::max<std::int64_t>(placement.first, 0);
                 day <= std::min(placement.last, lastDay); ++day) {
                const auto at = static_cast<std::size_t>(day);
                hidden[at].push_back(&entry);
                // Where the lane has no count row, the count goes in the row of the first such bar
                // on that day. A second one on the same day raises the count but does not move it.
                if (!countsRow && !countTops[at])
                    countTops[at] = top + static_cast<double>(placement.row) * row;
            }
            continue;
        }
        bar->show();
    }
    while (mores_.size() < hidden.size()) {
        auto* label = new PlainLabel(this);
        label->setAlignment(Qt::AlignCenter);
        mores_.push_back(label);
    }
    // Labels line up with where a bar would sit: with two shown rows of 20 and items of 16, that
    // is 40 + 2 below the top of the area.
    const double labelsTop = top + static_cast<double>(rows_.shownRows) * row + (row - item) / 2;
    const double labelsHeight = moreRowHeight() - (row - item);
    const std::vector<Lead> leads = leadEntries(labelsTop);
    for (std::size_t day = 0; day < mores_.size(); ++day) {
        QLabel* label = mores_[day];
        const auto lead = std::find_if(leads.begin(), leads.end(), [day](const Lead& led) {
            return day >= led.first && day <= led.last;
        });
        const bool led = lead != leads.end();
        const bool hides = day < hidden.size() && !hidden[day].empty();
        // Led days share one label, held by the first of them and shown only if there is something
        // besides the leading entry to count. The other days show a label when they hide
        // something; labels beyond the visible days stay hidden.
        label->setVisible(led ? day == lead->first && !lead->others.empty() : hides);
        if (label->isHidden())
            continue;
        if (led) {
            // The count of what the led days hide stands after the leading entry's bar.
            showMore(*label, lead->others,
                     QRectF(lead->countLeft, labelsTop, lead->countWidth, labelsHeight));
            continue;
        }
        const double left = gutter + static_cast<double>(day) * column;
        // Only visible labels get this far, so the day is within both lists.
        if (countTops[day])
            showMore(*label, hidden[day], QRectF(left, *countTops[day], column, row));
        else
            showMore(*label, hidden[day], QRectF(left, labelsTop, column, labelsHeight));
    }
    update();
}

// Applies only when the lane is down to the single row of counts and no bar is shown.
std::vector<WholeDayLane::Lead> WholeDayLane::leadEntries(double lineTop) {
    std::vector<Lead> leads;
    if (rows_.shownRows > 0 || rows_.laneRows != 1)
        return leads;
    // The entries of the first row, which share no day, each over its days where they hold
    // its title's start: a one-day entry in a narrow column may not where a longer one does.
    for (const WholeDayEntry& entry : input_.entries)
        if (entry.placement.row == 0) {
            // The pool grows as leads are found. A bar that leadWith() turns down is offered to
            // the next entry, because the index moves on only with a success; if no entry is left,
            // it stays hidden.
            if (bars_.size() <= rows_.shown.size() + leads.size())
                bars_.push_back(new WholeDayBar(model_, environment_, drawing_, this));
            WholeDayBar& bar = *bars_[rows_.shown.size() + leads.size()];
            if (std::optional<Lead> lead = leadWith(entry, bar, lineTop))
                leads.push_back(std::move(*lead));
        }
    return leads;
}

std::optional<WholeDayLane::Lead> WholeDayLane::leadWith(const WholeDayEntry& entry,
                                                         WholeDayBar& bar, double lineTop) {
    const auto dayCount = static_cast<std::int64_t>(input_.days.size());
    Lead lead;
    lead.first =
        static_cast<std::size_t>(std::clamp<std::int64_t>(entry.placement.first, 0, dayCount - 1));
    lead.last =
        static_cast<std::size_t>(std::clamp<std::int64_t>(entry.placement.last, 0, dayCount - 1));
    // An item hidden on several of the led days is counted once, and the leading entry does not
    // count itself.
    for (std::size_t day = lead.first; day <= lead.last && day < rows_.hidden.size(); ++day)
        for (const WholeDayEntry* hidden : rows_.hidden[day])
            if (hidden != &entry &&
                std::find(lead.others.begin(), lead.others.end(), hidden) == lead.others.end())
                lead.others.push_back(hidden);
    const double column = columnWidth();
    const double left = gutter + static_cast<double>(lead.first) * column;
    const double right = gutter + static_cast<double>(lead.last + 1) * column;
    // The count is measured in its own font before the bar is sized, so the bar gets what remains;
    // with nothing to count it gets the full width.
    lead.countWidth = lead.others.empty()
                          ? 0
                          : std::ceil(QFontMetricsF(moreFont())
                                          .horizontalAdvance(leftOutCountText(
                                              environment_, lead.others.size(), true))) +
                                2 * moreMargin;
    // For days 1 to 2 with columns of 100, the span runs from 146 to 346. A count 24 wide starts
    // at 322 and leaves 176 for the bar.
    lead.countLeft = right - lead.countWidth;
    // Entry and geometry are both set before the title is asked for, so that the answer is about
    // this entry at this width.
    bar.setEntry(entry);
    bar.setGeometry(QRectF(left, lineTop, lead.countLeft - left, itemHeight()).toAlignedRect());
    // A bar that cannot show its title's readable start leads nothing: the counts say more.
    if (bar.fittedTitle().isEmpty())
        return std::nullopt;
    bar.show();
    return lead;
}

void WholeDayLane::showMore(QLabel& label, const std::vector<const WholeDayEntry*>& hidden,
                            const QRectF& place) {
    // The font is fitted to the width inside the margins. When these leave no room, there is
    // nothing to fit to and the plain font is used.
    const double room = place.width() - 2 * moreMargin;
    label.setText(leftOutCountText(environment_, hidden.size(), true));
    // A count wider than its column, in a narrow window, is drawn smaller and whole,
    // never smaller than at the usual text size.
    label.setFont(
        room > 0 ? fontFitting(moreFont(), {label.text()}, room,
                               usualSizeScale(leftOutMarkType(environment_), TextStyle::caption2))
                 : moreFont());
    QStringList titles;
    for (const WholeDayEntry* entry : hidden)
        titles << hiddenTitle(*entry);
    // A tooltip may be read as rich text, so the titles are escaped and a title containing markup
    // shows as typed. The accessible description below takes them plain.
    label.setToolTip(
        Qt::convertFromPlainText(titles.join(QStringLiteral(", ")), Qt::WhiteSpaceNormal));
    label.setAccessibleDescription(titles.join(QStringLiteral(", ")));
    label.setAccessibleName(leftOutCountText(environment_, hidden.size()));
    QPalette palette = label.palette();
    palette.setColor(QPalette::WindowText, secondaryInk(environment_));
    label.setPalette(palette);
    label.setGeometry(place.toAlignedRect());
}

// Also null for a led day after the first, whose hidden items are counted in the first day's
// label.
QLabel* WholeDayLane::moreLabel(std::size_t day) const {
    return day < mores_.size() && !mores_[day]->isHidden() ? mores_[day] : nullptr;
}

// Goes by each bar's own hidden flag, not by visibility on screen, so it also works before the
// lane is shown. Leading bars are included.
std::vector<WholeDayBar*> WholeDayLane::bars() const {
    std::vector<WholeDayBar*> shown;
    for (WholeDayBar* bar : bars_)
        if (!bar->isHidden())
            shown.push_back(bar);
    return shown;
}

// Width changes the columns but not how many rows fit, so the split is kept and only the positions
// are worked out again.
void WholeDayLane::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    arrange();
}

void WholeDayLane::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(headingFont());
    painter.setPen(secondaryInk(environment_));
    painter.drawText(QRectF(gutter, 0, std::max(0.0, width() - gutter), areaTop()),
                     Qt::AlignLeft | Qt::AlignTop, environment_.text("event.allDay").toUpper());
    // The getter may be unset, in which case no day is lit.
    const std::optional<CalendarDate> target = target_.get ? target_.get() : std::nullopt;
    if (!target)
        return;
    // A target outside the lane's days is not painted.
    const auto lit = std::find(input_.days.begin(), input_.days.end(), *target);
    if (lit == input_.days.end())
        return;
    const double column = columnWidth();
    // The tint covers the day's full column from below the heading down to the bottom padding,
    // whichever rows are filled.
    const QRectF zone(gutter + static_cast<double>(lit - input_.days.begin()) * column, areaTop(),
                      column, height() - bottomPadding - areaTop());
    QPainterPath shape;
    shape.addRoundedRect(zone, zoneRadius, zoneRadius);
    painter.fillPath(shape, environment_.color(ColorTokens::petrol, 0.12));
}

} // namespace norvalle
