// An item of the whole-day lane.
#include "app/agenda/WholeDayBar.hpp"

#include "app/agenda/AgendaInk.hpp"
#include "app/agenda/ComesBack.hpp"
#include "app/agenda/ItemHelp.hpp"
#include "app/items/AgendaItemMenu.hpp"
#include "app/items/CancelledEvent.hpp"
#include "app/items/ItemDrags.hpp"
#include "app/items/SelectionOutline.hpp"
#include "app/model/AppModel.hpp"
#include "app/model/session/AppSession.hpp"
#include "app/presentation/ActionTexts.hpp"
#include "app/presentation/StatusTexts.hpp"
#include "app/presentation/gui/CategorySymbol.hpp"
#include "app/presentation/gui/OnceMark.hpp"
#include "app/presentation/gui/PlannedCloud.hpp"
#include "app/presentation/gui/ReadableStart.hpp"
#include "app/presentation/gui/Symbols.hpp"
#include "core/base/Overloaded.hpp"

#include <QContextMenuEvent>
#include <QFontMetricsF>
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

// Shows one whole-day item, a calendar event, a planned thing or a completion, by visiting the
// variant in entry_. setEntry swaps the item and refreshes its spoken name and cursor. For
// drawing, shownTitle, titleFont and titleRect feed the fitting of the title, and the paint
// methods place symbols in the room titleRect left free. The mouse handlers pass presses to
// clicks_ together with callbacks built anew by actions(); only a pull on a calendar event is
// followed apart, through eventPress_ and eventPulled_.
constexpr double itemCornerRadius = 8;

} // namespace

// The model, the environment and the drawing are kept by reference and must outlive the bar.
WholeDayBar::WholeDayBar(AppModel& model, const ViewEnvironment& environment,
                         const BlockDrawing& drawing, QWidget* parent)
    : QWidget(parent), model_(model), environment_(environment), drawing_(drawing) {
    // Whether the bar is selected is worked out while painting and not stored, so a changed
    // selection needs only a repaint.
    connect(&model_.session(), &AppSession::selectionChanged, this, [this] { update(); });
}

void WholeDayBar::setEntry(WholeDayEntry entry) {
    entry_ = std::move(entry);
    // Reads entry_, so it has to follow the assignment.
    describe();
    update();
}

QString WholeDayBar::shownTitle() const {
    return std::visit(
        Overloaded{
            [this](const AgendaEvent& event) {
                // Masking touches calendar events alone; planned things and completions keep their
                // titles.
                return model_.titlesMasked() ? environment_.text("agenda.busy")
                                             : QString::fromStdString(event.title);
            },
            [](const Slot& slot) { return QString::fromStdString(slot.entry.tracker().title); },
            [](const DoneSlot& done) { return QString::fromStdString(done.title); }},
        entry_.item);
}

QString WholeDayBar::spokenLabel() const {
    const LocaleTexts& texts = *environment_.texts;
    return std::visit(
        Overloaded{[this, &texts](const AgendaEvent& event) {
                       // Goes through shownTitle, so that a masked title is not read out either.
                       return spokenWithCancellation(texts, &event, shownTitle());
                   },
                   [&texts](const Slot& slot) {
                       return QString::fromStdString(
                           slot.entry.tracker().title + ", " +
                           statusText(texts, slot.entry.cycle(), slot.entry.tracker().rule));
                   },
                   [&texts](const DoneSlot& done) {
                       return QString::fromStdString(
                           doneOnToastText(texts, done.title, done.day, std::nullopt));
                   }},
        entry_.item);
}

void WholeDayBar::describe() {
    setAccessibleName(spokenLabel());
    // The open hand promises a drag, which a calendar event does not offer.
    const bool draggable = !std::holds_alternative<AgendaEvent>(entry_.item);
    setCursor(draggable ? Qt::OpenHandCursor : Qt::ArrowCursor);
}

// An event is identified by its whole value, a completion by its occurrence. A planned thing gives
// its tracker's id without the day, so bars of one tracker on different days give the same
// selection.
Selection WholeDayBar::selection() const {
    return std::visit(
        Overloaded{
            [](const AgendaEvent& event) { return Selection{Selection::EventItem{event}}; },
            [](const Slot& slot) { return Selection{Selection::Booking{slot.entry.tracker().id}}; },
            [](const DoneSlot& done) { return Selection{Selection::Done{done.occurrenceId}}; }},
        entry_.item);
}

bool WholeDayBar::isSelected() const {
    return model_.session().selection() == selection();
}

// The callbacks stand in the order click, double click, pull; the fourth place stays empty here.
// They are built for each mouse event from the current entry_.
ItemClicks::Actions WholeDayBar::actions() {
    AppModel& model = model_;
    AppSession& session = model.session();
    // The callbacks hold copies of the event, so they stay valid when setEntry replaces entry_;
    // only the session is held by reference.
    if (const auto* event = std::get_if<AgendaEvent>(&entry_.item))
        return {[&session, event = *event] {
                    session.setSelection(Selection{Selection::EventItem{event}});
                },
                [&session, event = *event] {
                    session.setEventSheet(EventSheet{EventSheet::Edit{event}});
                },
                {},
                {}};
    if (const auto* slot = std::get_if<Slot>(&entry_.item)) {
        const std::string id = slot->entry.tracker().id;
        const CalendarDate day = slot->day;
        // The pull is left empty in the set handed over: WeekDrag takes the click and double click
        // and returns the set that is used.
        return WeekDrag(model, environment_, id, false)
            .actions(this, {[&session, id] {
                                session.setSelection(Selection{Selection::Booking{id}});
                                session.setChosenTrackerId(id);
                            },
                            [&model, &session, id, day] {
                                // Looked up when the double click happens, not when the callbacks
                                // are built; a booking without a calendar event opens the thing
                                // instead.
                                if (const auto event = model.bookingEvent(id, day))
                                    session.setEventSheet(EventSheet{EventSheet::Edit{*event}});
                                else
                                    session.setSelectedTrackerId(id);
                            },
                            {},
                            {}});
    }
    // The two other kinds have returned by now, so this get cannot throw.
    const DoneSlot done = std::get<DoneSlot>(entry_.item);
    return {[&session, done] {
                session.setSelection(Selection{Selection::Done{done.occurrenceId}});
                session.setChosenTrackerId(done.trackerId);
            },
            [&session, done] { session.setSelectedTrackerId(done.trackerId); },
            [drag = DoneDrag(model, environment_, done), this]() mutable { drag.pull(this); },
            {}};
}

void WholeDayBar::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    // Kept for every kind of item, though mouseMoveEvent reads it for calendar events only.
    // Clearing the flag keeps an earlier pull from counting for this press.
    eventPress_ = event->position();
    eventPulled_ = false;
    clicks_.press(event->position().toPoint());
}

void WholeDayBar::mouseMoveEvent(QMouseEvent* event) {
    // A move event names no single button, so the held buttons are tested.
    if (!(event->buttons() & Qt::LeftButton))
        return;
    // Such moves do not reach clicks_, so no drag can start. The distance is the straight line
    // from the press: 3 across and 3 down make about 4.2 and count as a pull, 2 and 3 make about
    // 3.6 and do not. Once set, the flag stays even if the pointer comes back.
    if (std::holds_alternative<AgendaEvent>(entry_.item)) {
        // An event is never moved from here; a pull only asks the model why at its end.
        if (eventPress_ && QLineF(*eventPress_, event->position()).length() >= pullDistance)
            eventPulled_ = true;
        return;
    }
    clicks_.move(event->position().toPoint(), actions());
}

void WholeDayBar::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    eventPress_.reset();
    const auto* calendarEvent = std::get_if<AgendaEvent>(&entry_.item);
    // Reads the flag and clears it in one step, so that one pull is explained once.
    if (calendarEvent && std::exchange(eventPulled_, false)) {
        // Drops the press that clicks_ recorded; the release is not passed on, so the pull does
        // not end as a click that selects.
        clicks_ = ItemClicks();
        model_.explainImmovableEvent(*calendarEvent);
        return;
    }
    clicks_.release(actions());
}

// Qt sends this in place of the second press, so clicks_ gets no press for it; the release that
// follows still arrives in mouseReleaseEvent.
void WholeDayBar::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        clicks_.doubleClick(actions());
}

void WholeDayBar::contextMenuEvent(QContextMenuEvent* event) {
    // Starts with the selection alone; the branches add what the kind has: an event its value, a
    // planned thing its title and, if found, the day's calendar event, a completion its title.
    AgendaItemMenuFor item{selection(), std::nullopt, std::nullopt};
    if (const auto* calendarEvent = std::get_if<AgendaEvent>(&entry_.item)) {
        item.event = *calendarEvent;
    } else if (const auto* slot = std::get_if<Slot>(&entry_.item)) {
        item.title = slot->entry.tracker().title;
        item.event = model_.bookingEvent(slot->entry.tracker().id, slot->day);
    } else {
        item.title = std::get<DoneSlot>(entry_.item).title;
    }
    // On the heap, because popup returns at once and the menu has to live on until it closes and
    // deletes itself.
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    addAgendaItemMenu(*menu, model_, environment_, item);
    // An empty menu is never shown and so never closes; without this delete it would stay as a
    // child of the bar until the bar goes.
    if (menu->isEmpty()) {
        delete menu;
        return;
    }
    menu->popup(event->globalPos());
}

QString WholeDayBar::toolTipText() const {
    if (const auto* event = std::get_if<AgendaEvent>(&entry_.item))
        return helpWithCancellation(*environment_.texts, event, shownTitle());
    // The comparison tells whether the title was cut; a title that does not fit at all counts as
    // cut, since the fitted one is then empty.
    return itemHelp(environment_, shownTitle(), fittedTitle() != shownTitle(),
                    std::holds_alternative<DoneSlot>(entry_.item));
}

bool WholeDayBar::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        // Worked out at each hover, so it follows the current width and masking. The text is
        // converted from plain text, so that a title with markup characters shows them as written
        // and long lines wrap.
        const QString help = toolTipText();
        if (help.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(),
                               Qt::convertFromPlainText(help, Qt::WhiteSpaceNormal), this);
        return true;
    }
    return QWidget::event(event);
}

// The one frame for painting, fitting and the selection outline: a bar 100 wide has its item from
// 4 to 96, at full height.
QRectF WholeDayBar::itemRect() const {
    return QRectF(rect()).adjusted(outerInset, 0, -outerInset, 0);
}

// The font before any shrinking: regular for a calendar event, with its cancellation marked, and
// semi-bold for the two other kinds.
QFont WholeDayBar::titleFont() const {
    if (const auto* event = std::get_if<AgendaEvent>(&entry_.item))
        return fontWithCancellation(environment_.type().font(TextStyle::caption2), event);
    return environment_.type().font(TextStyle::caption2, QFont::DemiBold);
}

QRectF WholeDayBar::titleRect() const {
    const QRectF item = itemRect();
    // The same side that paintSymbol gives a symbol; the two must agree, or the title would run
    // into the symbol or stand off from it.
    const double side = environment_.type().pointSize(TextStyle::caption2);
    // In a bar narrower than its marks the right edge falls left of the left one; the width is
    // then 0, not negative.
    const auto titleBetween = [](const QRectF& content, double left, double right) {
        return QRectF(left, content.top(), std::max(0.0, right - left), content.height());
    };
    return std::visit(
        Overloaded{[&](const AgendaEvent&) {
                       // For a bar 140 wide and symbols of 11, the content runs from 10 to 130;
                       // with both chevrons the title gets 24 to 116.
                       const QRectF content = item.adjusted(eventInset, 0, -eventInset, 0);
                       const double left =
                           content.left() + (entry_.placement.continuesBefore ? side + spacing : 0);
                       const double right =
                           content.right() - (entry_.placement.continuesAfter ? side + spacing : 0);
                       return titleBetween(content, left, right);
                   },
                   [&](const Slot& slot) {
                       // The same insets as in paintPlanned, so that the title clears the icon
                       // drawn there.
                       const QMarginsF insets =
                           cloudInsets(drawing_.planned.cloud, item.height(), 5, 5);
                       const QRectF content = item.adjusted(insets.left(), 0, -insets.right(), 0);
                       const bool once = !comesBack(slot.entry.tracker().rule.schedule);
                       // Room for the once pill and its gap is taken from the right before the
                       // title is fitted, so that a long title is cut sooner instead of pushing
                       // the pill out.
                       const double onceWidth = once ? OnceMark::width(environment_) + spacing : 0;
                       return titleBetween(content, content.left() + side + spacing,
                                           content.right() - onceWidth);
                   },
                   [&](const DoneSlot&) {
                       // paintDone centres the check and title itself, so for a completion only
                       // the width of this area matters, not its left edge.
                       const QRectF content = item.adjusted(5, 1, -5, -1);
                       return titleBetween(content, content.left() + side + spacing,
                                           content.right());
                   }},
        entry_.item);
}

// Runs the same fit as fittedTitle with the same arguments, so that font and text belong together.
// Without a fit the usual font comes back, while the title is then empty.
QFont WholeDayBar::fittedFont() const {
    const auto fitted =
        fitReadableTitle(titleFont(), shownTitle(), titleRect().width(), smallestTitleScale);
    return fitted ? fitted->font : titleFont();
}

QString WholeDayBar::fittedTitle() const {
    // Fewer letters tell nothing: the item then shows its marks, the title in its tooltip.
    const auto fitted =
        fitReadableTitle(titleFont(), shownTitle(), titleRect().width(), smallestTitleScale);
    return fitted ? fitted->text : QString();
}

// Planned things and completions have an icon or a check, so only a calendar event can be left
// blank, and a single chevron is enough to tell of it.
bool WholeDayBar::showsNothing() const {
    return std::holds_alternative<AgendaEvent>(entry_.item) && !entry_.placement.continuesBefore &&
           !entry_.placement.continuesAfter && fittedTitle().isEmpty();
}

// `leftCentre` is the middle of the left edge of a square slot, in which the image is centred: one
// 8 wide in a slot of 11 moves 1.5 to the right. Without symbols nothing is drawn, though
// titleRect still keeps the room free.
void WholeDayBar::paintSymbol(QPainter& painter, QPointF leftCentre, std::string_view name,
                              const QColor& color) const {
    if (!environment_.symbols)
        return;
    const double side = environment_.type().pointSize(TextStyle::caption2);
    const QImage image = environment_.symbols->image(name, color, side, devicePixelRatioF());
    // The size in logical units: at a pixel ratio of 2, an image of 22 pixels counts as 11, the
    // measure the painter works in.
    const QSizeF size = image.deviceIndependentSize();
    painter.drawImage(
        QPointF(leftCentre.x() + (side - size.width()) / 2, leftCentre.y() - size.height() / 2),
        image);
}

void WholeDayBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    std::visit(Overloaded{[&](const AgendaEvent& event) { paintEventBar(painter, event); },
                          [&](const Slot& slot) { paintPlanned(painter, slot); },
                          [&](const DoneSlot& done) { paintDone(painter, done); }},
               entry_.item);
    // Drawn last, so that the outline lies over the item's own fill.
    if (isSelected())
        paintSelectionOutline(painter, environment_, itemRect(), itemCornerRadius);
}

void WholeDayBar::paintEventBar(QPainter& painter, const AgendaEvent&) const {
    const QRectF item = itemRect();
    QPainterPath capsule;
    // A radius of half the height makes the ends full half circles.
    capsule.addRoundedRect(item, item.height() / 2, item.height() / 2);
    painter.fillPath(capsule, environment_.color(ColorTokens::agendaGrey));
    const QRectF content = item.adjusted(eventInset, 0, -eventInset, 0);
    const double side = environment_.type().pointSize(TextStyle::caption2);
    const QColor ink = primaryInk(environment_);
    if (entry_.placement.continuesBefore)
        paintSymbol(painter, {content.left(), content.center().y()}, "chevron.left", ink);
    // Starts one symbol's side before the content's right edge, inside the room titleRect keeps
    // free there.
    if (entry_.placement.continuesAfter)
        paintSymbol(painter, {content.right() - side, content.center().y()}, "chevron.right", ink);
    painter.setFont(fittedFont());
    painter.setPen(ink);
    painter.drawText(titleRect(), Qt::AlignLeft | Qt::AlignVCenter, fittedTitle());
}

void WholeDayBar::paintPlanned(QPainter& painter, const Slot& slot) const {
    const Tracker& tracker = slot.entry.tracker();
    const QRectF item = itemRect();
    const QColor color = environment_.categoryColor(tracker.category);
    paintPlannedCloud(painter, item, drawing_, color, true, environment_.scheme());
    const QMarginsF insets = cloudInsets(drawing_.planned.cloud, item.height(), 5, 5);
    const QRectF content = item.adjusted(insets.left(), 0, -insets.right(), 0);
    paintSymbol(painter, {content.left(), content.center().y()},
                categorySymbol(*environment_.styles, tracker.category), color);
    // The font as fitted, perhaps smaller than titleFont; the pill's place is measured with it, so
    // it must be the one the title is drawn in.
    const QFont font = fittedFont();
    const QFontMetricsF metrics(font);
    const QRectF titleArea = titleRect();
    const double left = titleArea.left();
    const QString title = fittedTitle();
    painter.setFont(font);
    painter.setPen(primaryInk(environment_));
    painter.drawText(titleArea, Qt::AlignLeft | Qt::AlignVCenter, title);
    if (!comesBack(tracker.rule.schedule)) {
        const QFont pillFont = OnceMark::font(environment_.type());
        const double height = QFontMetricsF(pillFont).height() + 2 * OnceMark::verticalPadding;
        // The pill follows the drawn title, not the bar's right edge: a title starting at 30 and
        // 40 wide puts it at 73. The room reserved in titleRect keeps it within the content while
        // the title stays in its area.
        const QRectF pill(left + metrics.horizontalAdvance(title) + spacing,
                          content.center().y() - height / 2, OnceMark::width(environment_), height);
        OnceMark::paint(painter, pill, environment_.text("rhythm.onceShort"), pillFont, color,
                        environment_.color(ColorTokens::onColor), false);
    }
}

void WholeDayBar::paintDone(QPainter& painter, const DoneSlot& done) const {
    const QRectF item = itemRect();
    const QColor color = environment_.categoryColor(done.category);
    QPainterPath capsule;
    capsule.addRoundedRect(item, item.height() / 2, item.height() / 2);
    // A copy takes the opacity, so that the check is still drawn in the full category colour.
    QColor fill = color;
    fill.setAlphaF(static_cast<float>(drawing_.done.fillOpacity));
    painter.fillPath(capsule, fill);
    const QRectF content = item.adjusted(5, 1, -5, -1);
    const double side = environment_.type().pointSize(TextStyle::caption2);
    const QFont font = fittedFont();
    const QFontMetricsF metrics(font);
    const QString title = fittedTitle();
    // The check and the title, centred together.
    const double width = side + spacing + metrics.horizontalAdvance(title);
    // With the centre at 70, a check of 11, a gap of 3 and a title of 46, the width is 60: the
    // check starts at 40 and the title at 54.
    const double left = content.center().x() - width / 2;
    paintSymbol(painter, {left, content.center().y()}, "checkmark", color);
    painter.setFont(font);
    painter.setPen(primaryInk(environment_));
    // What is left of the width is exactly the title's measure; the extra 1 gives room for
    // rounding.
    painter.drawText(
        QRectF(left + side + spacing, content.top(), width - side - spacing + 1, content.height()),
        Qt::AlignLeft | Qt::AlignVCenter, title);
}

} // namespace norvalle
