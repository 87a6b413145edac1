// A month day's item: its texts, colours, painting, clicks and menu.
#include "app/screens/DayItemRow.hpp"

#include "app/items/AgendaItemMenu.hpp"
#include "app/items/CancelledEvent.hpp"
#include "app/items/SelectionOutline.hpp"
#include "app/model/AppModel.hpp"
#include "app/model/session/AppSession.hpp"
#include "app/presentation/ActionTexts.hpp"
#include "app/presentation/ColorTokens.hpp"
#include "app/presentation/LocaleTexts.hpp"
#include "app/presentation/gui/CalendarColor.hpp"
#include "app/presentation/gui/CategorySymbol.hpp"
#include "app/presentation/gui/PaintRatio.hpp"
#include "app/presentation/gui/PlannedCloud.hpp"
#include "app/presentation/gui/ShellLook.hpp"
#include "app/presentation/gui/Symbols.hpp"
#include "app/screens/EqualDigits.hpp"
#include "core/agenda/BlockDrawing.hpp"

#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTextDocument>
#include <QToolTip>
#include <cmath>

namespace norvalle {
namespace {

// Draws one item of a month day on a single line: a mark, a time, a symbol and a title, as far as
// the width allows. What the item's variant holds decides its texts, colours, background and
// actions. The arrangement is worked out afresh from the current width, font and texts whenever it
// is asked for, and painting and tooltip both use it, so the tooltip can tell what the painting
// left out. Clicks and pulls go through an event filter to callbacks built from the item, and a
// change of the session's selection repaints the row.
constexpr double itemDotSize = 6;
constexpr double itemSpacing = 4;
constexpr double itemCornerRadius = 4;
// The done row's check mark.
constexpr double checkWidth = 9;
// How much smaller than usual a row's title may be drawn to keep its readable start.
constexpr double smallestRowTitleScale = 0.6;

} // namespace

DayItemRow::DayItemRow(AppModel& model, ViewEnvironment environment, const BlockDrawing& drawing,
                       DayItem item, QWidget* parent)
    : QWidget(parent), model_(model), environment_(std::move(environment)), drawing_(drawing),
      item_(std::move(item)) {
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The actions are built from the item, which the initialiser list has already set.
    installEventFilter(new ItemClicksFilter(*this, actions()));
    setAccessibleName(
        spokenWithCancellation(*environment_.texts, shownCalendarEvent(), titleText()));
    // The planned thing's category symbol says its category.
    if (const auto* slot = std::get_if<Slot>(&item_.value); slot && environment_.styles)
        setAccessibleDescription(QString::fromStdString(
            environment_.styles->style(slot->entry.tracker().category).name));
    // A done item replaces the name set above with a sentence giving its title, its day and, where
    // it has one, its start time.
    if (const auto* done = std::get_if<DoneSlot>(&item_.value)) {
        const auto time = done->start ? std::optional(done->start->text()) : std::nullopt;
        setAccessibleName(QString::fromStdString(
            doneOnToastText(*environment_.texts, done->title, done->day, time)));
    }
    // The row keeps no selected flag: painting compares with the session again, so a repaint is
    // enough.
    connect(&model_.session(), &AppSession::selectionChanged, this, qOverload<>(&QWidget::update));
}

// An item without a selection gets no actions at all. A pull is offered just for a timed event for
// which monthEventPayload gives a payload; the text is copied into the callback when the row is
// built.
ItemClicks::Actions DayItemRow::actions() {
    ItemClicks::Actions result;
    if (!item_.selection())
        return result;
    result.choose = [this] { chooseDayItem(model_, item_); };
    result.open = [this] { openDayItem(model_, item_); };
    if (const auto* timed = std::get_if<GridEvent>(&item_.value))
        if (const auto payload = monthEventPayload(
                model_, timed->source ? std::optional(*timed->source) : std::nullopt))
            result.pull = [this, text = QString::fromStdString(*payload)] {
                // Looked up at the time of the pull, because the cell registers its handler after
                // the row's constructor has run.
                if (pulled_)
                    pulled_(text);
            };
    return result;
}

// For a planned slot the start of its shown calendar event comes before the slot's own, even when
// the slot is for the whole day. Whole-day slots without such an event, done items without a start
// and all-day items give an empty text, which parts treats as no time.
QString DayItemRow::timeText() const {
    const DateTexts& dates = environment_.texts->dates();
    const auto shown = [&](const WallTime& time) {
        return QString::fromStdString(dates.timeText(time.text()));
    };
    if (const auto* slot = std::get_if<Slot>(&item_.value)) {
        if (const auto event = shownEvent(model_, item_))
            return shown(WallTime{event->start});
        return slot->isWholeDay ? QString() : shown(slot->start);
    }
    if (const auto* done = std::get_if<DoneSlot>(&item_.value))
        return done->start ? shown(*done->start) : QString();
    if (const auto* timed = std::get_if<GridEvent>(&item_.value))
        return shown(timed->start);
    return {};
}

// The masking here applies to all-day items; the other kinds return the title they carry. The last
// line throws if the variant holds none of the kinds named, so a new kind needs its own branch
// before it.
QString DayItemRow::titleText() const {
    if (const auto* slot = std::get_if<Slot>(&item_.value))
        return QString::fromStdString(slot->entry.tracker().title);
    if (const auto* done = std::get_if<DoneSlot>(&item_.value))
        return QString::fromStdString(done->title);
    if (const auto* whole = std::get_if<AllDayItem>(&item_.value))
        return model_.titlesMasked() ? environment_.text("agenda.busy")
                                     : QString::fromStdString(whole->event.title);
    return QString::fromStdString(std::get<GridEvent>(item_.value).title);
}

// Colours the dot and the done check. A planned slot with a shown calendar event takes that
// calendar's colour here, while its cloud keeps the category's. A timed event without a colour
// falls through to the secondary text colour.
QColor DayItemRow::dotColor() const {
    if (const auto* slot = std::get_if<Slot>(&item_.value)) {
        if (const auto event = shownEvent(model_, item_))
            return calendarColor(event->calendarColor);
        return environment_.categoryColor(slot->entry.tracker().category);
    }
    if (const auto* done = std::get_if<DoneSlot>(&item_.value))
        return environment_.categoryColor(done->category);
    if (const auto* timed = std::get_if<GridEvent>(&item_.value))
        if (timed->color)
            return calendarColor(*timed->color);
    return secondaryTextColor(environment_);
}

// The item's own selection is tested first, so an item without one does not count as selected
// while the session has none either.
bool DayItemRow::isSelected() const {
    const auto selection = item_.selection();
    return selection && model_.session().selection() == selection;
}

// Static, so that a cell can reckon its rows before making them. A font 14.3 high is rounded up to
// 15 and given 2 more, so the row is 17 high unless rowHeight is larger. The medium weight is
// measured for all kinds, which keeps their rows equally high.
int DayItemRow::heightAt(const ViewEnvironment& environment) {
    const QFontMetricsF metrics(environment.type().font(TextStyle::caption2, QFont::Medium));
    return std::max(rowHeight, static_cast<int>(std::ceil(metrics.height())) + 2);
}

// The vertical policy is fixed, so this height is binding, while the width of 60 is just a wish.
QSize DayItemRow::sizeHint() const {
    return {60, heightAt(environment_)};
}

// A least width of zero lets a narrow cell squeeze the row; parts then drops what no longer fits.
QSize DayItemRow::minimumSizeHint() const {
    return {0, heightAt(environment_)};
}

// Timed events pass no weight of their own, the other kinds ask for medium. Measuring and painting
// both start from this font, which keeps them in agreement.
QFont DayItemRow::titleFont() const {
    return fontWithCancellation(
        environment_.type().font(TextStyle::caption2, std::holds_alternative<GridEvent>(item_.value)
                                                          ? std::nullopt
                                                          : std::optional(QFont::Medium)),
        shownCalendarEvent());
}

// The pointer belongs to the item and is valid as long as the row. It is null for planned and done
// items, and for a timed event without a source.
const AgendaEvent* DayItemRow::shownCalendarEvent() const {
    if (const auto* timed = std::get_if<GridEvent>(&item_.value))
        return timed->source.get();
    if (const auto* whole = std::get_if<AllDayItem>(&item_.value))
        return &whole->event;
    return nullptr;
}

// An empty image stands for no symbol: the item is not a planned slot, or the environment lacks
// styles or symbols. The layout then reserves no room for it.
QImage DayItemRow::symbolImage(double side, double devicePixelRatio) const {
    const auto* slot = std::get_if<Slot>(&item_.value);
    if (!slot || !environment_.styles || !environment_.symbols)
        return {};
    const std::string& category = slot->entry.tracker().category;
    return environment_.symbols->image(categorySymbol(*environment_.styles, category),
                                       environment_.categoryColor(category), side,
                                       devicePixelRatio);
}

// Tries arrangements from the fullest to the barest and returns the first in which the title is
// still readable.
DayItemRow::Parts DayItemRow::parts() const {
    double inset = 0;
    if (std::holds_alternative<Slot>(item_.value))
        inset = cloudInsets(drawing_.planned.cloud, height(), 3, 3).left();
    else if (std::holds_alternative<DoneSlot>(item_.value))
        inset = 3;
    else if (std::holds_alternative<AllDayItem>(item_.value))
        inset = 5;
    const bool done = std::holds_alternative<DoneSlot>(item_.value);
    // The dot with its gap takes 10 pixels and the check 13. An all-day item has no mark and keeps
    // 0.
    double markWidth = 0;
    if (std::holds_alternative<Slot>(item_.value) || std::holds_alternative<GridEvent>(item_.value))
        markWidth = itemDotSize + itemSpacing;
    else if (done)
        markWidth = checkWidth + itemSpacing;
    const QFont font = titleFont();
    const QFontMetricsF metrics(font);
    // Asked for at ratio 1 merely to learn whether there is a symbol; its side is the font's
    // ascent, as in painting.
    const double symbolWidth =
        symbolImage(metrics.ascent(), 1).isNull() ? 0 : metrics.ascent() + itemSpacing;
    const QString time = timeText();
    const double timeWidth = time.isEmpty() ? 0 : equalDigitsWidth(metrics, time) + itemSpacing;
    // What stands beside the title. The check says the thing is done, so it is the last
    // mark to give way.
    struct Company {
        bool dot = false;
        bool check = false;
        bool time = false;
        bool symbol = false;
    };
    // Moves x along by the width of each piece shown; a piece left out takes no room. With inset
    // 0, a dot and a time 30 wide, the time starts at 10 and, without a symbol, the title at 10 +
    // 34 = 44.
    const auto arranged = [&](const Company& company, bool titled) {
        Parts at;
        at.mark = inset;
        at.showsMark = markWidth > 0 && (done ? company.check : company.dot);
        double x = inset + (at.showsMark ? markWidth : 0);
        at.time = x;
        at.showsTime = company.time && timeWidth > 0;
        x += at.showsTime ? timeWidth : 0;
        at.symbol = x;
        at.showsSymbol = company.symbol && symbolWidth > 0;
        x += at.showsSymbol ? symbolWidth : 0;
        at.title = x;
        at.showsTitle = titled;
        return at;
    };
    const QString title = titleText();
    // The time stands before the title only where it fits whole with the title's readable
    // start after it in the time's own size; else the title takes its room and the
    // tooltip tells the time.
    if (timeWidth > 0) {
        // In a row 100 wide with the title at 44, the readable start may be at most 53 wide, as 3
        // pixels stay free at the right.
        const Parts at = arranged({true, true, true, true}, true);
        if (at.title + readableStartWidth(title, metrics) <= width() - 3)
            return at;
    }
    // After the time, the dot goes, then the symbol, then the check. A done row reads the check
    // flag and the others the dot flag, so for some kinds two neighbouring steps come out the
    // same.
    const Company companies[] = {
        {true, true, false, true},
        {false, true, false, true},
        {false, true, false, false},
        {false, false, false, false},
    };
    for (const Company& company : companies) {
        const Parts at = arranged(company, true);
        if (fitReadableTitle(font, title, titleRoom(at), smallestRowTitleScale))
            return at;
    }
    // Fewer letters tell nothing: the row shows its dot or its check, the tooltip the
    // title.
    return arranged({true, true, false, false}, false);
}

// Keeps the same 3 pixels free as the test for the time in parts, and gives 0 instead of a
// negative width in a very narrow row.
double DayItemRow::titleRoom(const Parts& at) const {
    return std::max(0.0, width() - at.title - 3);
}

// Repeats the call parts made, with the same font, text, room and scale, so the title drawn is the
// one that was found to fit.
std::optional<ReadableTitle> DayItemRow::fittedTitle(const Parts& at) const {
    if (!at.showsTitle)
        return std::nullopt;
    return fitReadableTitle(titleFont(), titleText(), titleRoom(at), smallestRowTitleScale);
}

// True for a shortened title and for one not shown at all. A title drawn whole in a smaller font
// does not count as cut.
bool DayItemRow::cutsTitle() const {
    const auto fitted = fittedTitle(parts());
    return !fitted || fitted->text != titleText();
}

bool DayItemRow::hidesTime() const {
    return !timeText().isEmpty() && !parts().showsTime;
}

// A hidden time brings both time and title, even if the title is whole. Otherwise the title is
// told just when it is cut, and a row that shows everything adds nothing of its own.
QString DayItemRow::toolTipText() const {
    QString help;
    if (hidesTime())
        help = timeText() + QStringLiteral("  ") + titleText();
    else if (cutsTitle())
        help = titleText();
    return helpWithCancellation(*environment_.texts, shownCalendarEvent(), help);
}

bool DayItemRow::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        // Worked out on request, as it depends on the current width. The conversion escapes
        // markup, so a title containing a tag is shown as typed, and lets long text wrap. An empty
        // tip hides one that may still be open.
        if (const QString tip = toolTipText(); !tip.isEmpty())
            QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(),
                               Qt::convertFromPlainText(tip, Qt::WhiteSpaceNormal), this);
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}

// Background first, then mark, time, symbol and title, with the selection outline last so that
// nothing covers it. One arrangement is taken at the start and used for all the pieces.
void DayItemRow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect());
    const ColorScheme scheme = environment_.scheme();
    const Parts at = parts();
    const double middle = height() / 2.0;
    if (const auto* slot = std::get_if<Slot>(&item_.value)) {
        paintPlannedCloud(painter, box, drawing_,
                          environment_.categoryColor(slot->entry.tracker().category), false,
                          scheme);
    } else if (const auto* done = std::get_if<DoneSlot>(&item_.value)) {
        QPainterPath path;
        path.addRoundedRect(box, itemCornerRadius, itemCornerRadius);
        QColor tint = environment_.categoryColor(done->category);
        tint.setAlphaF(static_cast<float>(drawing_.done.fillOpacity));
        painter.fillPath(path, tint);
        if (at.showsMark) {
            painter.setPen(QPen(dotColor(), 1.5));
            const double x = at.mark;
            // The check stays within its 9 pixels, from x + 1 to x + 8. In a row 16 high its
            // points lie at heights 8, 11 and 5.
            painter.drawPolyline(QPolygonF{QPointF(x + 1, middle), QPointF(x + 3.5, middle + 3),
                                           QPointF(x + 8, middle - 3)});
        }
    } else if (std::holds_alternative<AllDayItem>(item_.value)) {
        QPainterPath path;
        path.addRoundedRect(box, itemCornerRadius, itemCornerRadius);
        painter.fillPath(path, environment_.color(ColorTokens::agendaGrey));
    }
    // Comes after the cloud, which would otherwise cover the dot. Done rows are left out because
    // they have drawn their check above.
    if (at.showsMark && (std::holds_alternative<Slot>(item_.value) ||
                         std::holds_alternative<GridEvent>(item_.value))) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(dotColor());
        painter.drawEllipse(QRectF(at.mark, middle - itemDotSize / 2, itemDotSize, itemDotSize));
    }
    const QFont font = titleFont();
    painter.setFont(font);
    const QFontMetricsF metrics(font);
    if (const QString time = timeText(); !time.isEmpty() && at.showsTime) {
        painter.setPen(secondaryTextColor(environment_));
        drawEqualDigits(painter, QRectF(at.time, 0, width() - at.time, height()), time);
    }
    const double side = metrics.ascent();
    // Drawn at the side the layout measured, but requested at the painter's pixel ratio so that it
    // is sharp on dense screens.
    if (at.showsSymbol)
        painter.drawImage(QRectF(at.symbol, middle - side / 2, side, side),
                          symbolImage(side, paintRatio(painter)));
    // The fitted font may be smaller than the row's, so it is set anew. The rectangle gets half a
    // pixel more than the measured room.
    if (const auto title = fittedTitle(at)) {
        painter.setPen(primaryTextColor(environment_));
        painter.setFont(title->font);
        painter.drawText(QRectF(at.title, 0, titleRoom(at) + 0.5, height()),
                         Qt::AlignVCenter | Qt::AlignLeft, title->text);
    }
    if (isSelected())
        paintSelectionOutline(painter, environment_, box, itemCornerRadius);
}

// Accepting keeps the press from reaching the cell, which would clear the selection.
void DayItemRow::mousePressEvent(QMouseEvent* event) {
    event->accept();
}

// Passed on, a double click would make the cell open a new event on the day.
void DayItemRow::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
}

// Without a selection the event is ignored and the cell shows its own menu for the day.
void DayItemRow::contextMenuEvent(QContextMenuEvent* event) {
    const auto selection = item_.selection();
    if (!selection) {
        event->ignore();
        return;
    }
    // The title starts out unset and is filled in for planned and done items; other kinds leave it
    // so.
    AgendaItemMenuFor what{*selection, std::nullopt, shownEvent(model_, item_)};
    if (const auto* slot = std::get_if<Slot>(&item_.value))
        what.title = slot->entry.tracker().title;
    if (const auto* done = std::get_if<DoneSlot>(&item_.value))
        what.title = done->title;
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    addAgendaItemMenu(*menu, model_, environment_, what);
    menu->popup(event->globalPos());
    event->accept();
}

} // namespace norvalle
