/*
 * Measures and paints the rows of the pile's list. The view asks sizeHint for a row's size, which
 * height works out by the row's kind, and paint then hands the row to the painter of that kind.
 * Measuring and painting are separate paths that walk the same texts, gaps and paddings, so a
 * change to one needs the same change in the other, or texts overlap or leave holes. Both branch
 * on wraps: one cut line per text at ordinary sizes, wrapped texts at accessibility sizes. Rows
 * that hold widgets get their height from a callback, and nothing is painted for them here.
 */
#include "app/pile/PileRowDelegate.hpp"

#include "app/model/AppModel.hpp"
#include "app/model/session/AppSession.hpp"
#include "app/pile/PileListModel.hpp"
#include "app/pile/PileLook.hpp"
#include "app/pile/PileTexts.hpp"
#include "app/presentation/RhythmTexts.hpp"
#include "app/presentation/gui/BookmarkRibbon.hpp"
#include "app/presentation/gui/CategoryBadge.hpp"
#include "app/presentation/gui/OnceMark.hpp"
#include "app/presentation/gui/PaintRatio.hpp"
#include "app/presentation/gui/QtText.hpp"
#include "app/presentation/gui/Symbols.hpp"

#include <QPainterPath>
#include <QPixmapCache>
#include <cmath>

namespace norvalle {
namespace {

using PileLook::Tone;

constexpr double cardRadius = 12;
constexpr double padX = 12;
constexpr double padY = 10;
// Side of the category badge, and also the least height of the content of a card or done row: with
// padY above and below, such a row is at least 48 high.
constexpr double badge = 28;
constexpr double gap = 10;
// Kept free at the right end for the chevron of a card or the check mark of a done row, so that
// the texts end before it.
constexpr double chevronRoom = 14;
// Between the summary's texts and its call chip.
constexpr double summaryGap = 6;

// Decides whether the title carries the once mark. At accessibility sizes the mark also costs a
// line of height, so entryTitleHeight and paintEntryTitle both ask here.
bool isOnce(const Tracker& tracker) {
    return !repeats(tracker.rule.schedule);
}

} // namespace

// The three callbacks are called without a test for being empty, so they must be set before the
// first row is measured or painted. The motion hooks are not passed in here; they may stay unset,
// and rows then keep their natural height.
PileRowDelegate::PileRowDelegate(AppModel& model, ViewEnvironment environment,
                                 const PileListModel& rows,
                                 std::function<int(const PileRow&, int width)> widgetHeight,
                                 std::function<double(const std::string& key)> hoverAmount,
                                 std::function<int()> rowWidth, QObject* parent)
    : QStyledItemDelegate(parent), model_(model), environment_(std::move(environment)), rows_(rows),
      widgetHeight_(std::move(widgetHeight)), hoverAmount_(std::move(hoverAmount)),
      rowWidth_(std::move(rowWidth)) {}

// The current done row is the one that gets room for buttons in height and the full-strength
// outline in paintDone.
bool PileRowDelegate::isCurrentDone(const PanelViews::DoneItem& item) const {
    return model_.currentDoneItemId() == item.id;
}

// One line of body text, 12 for the buttons' own padding and 6 of space above them: a line of 17
// gives 35. The height is rounded up so that the buttons are not cut.
int PileRowDelegate::doneButtonsHeight() const {
    const QFont font = environment_.type().font(TextStyle::body);
    return static_cast<int>(std::ceil(lineHeight(font) + 12 + 6));
}

// Places the buttons in the room that height added at the bottom of the current done row, flush
// with the texts to the right of the badge. QRect::bottom() is top + height - 1, so the 7 is the 6
// of space above the buttons plus that missing 1. In a row from 0 to 100 with 35 for the buttons,
// the room starts at 55 and y is 99 - 10 - 35 + 7 = 61.
QPoint PileRowDelegate::doneButtonsOrigin(const QRect& rowRect) const {
    return {rowRect.left() + static_cast<int>(padX + badge + gap),
            rowRect.bottom() - static_cast<int>(padY) - doneButtonsHeight() + 7};
}

// Remembers the height of each font it has met, because building font metrics for every row of a
// long list is slow. The search is linear, which suits the handful of fonts used here. A changed
// text size brings fonts that compare unequal, so old entries are not mistaken for new ones.
double PileRowDelegate::lineHeight(const QFont& font) const {
    for (const auto& [known, height] : lineHeights_) {
        if (known == font) {
            return height;
        }
    }
    const double height = QFontMetricsF(font).height();
    lineHeights_.emplace_back(font, height);
    return height;
}

// The one switch between the two layouts. Measuring and painting must both follow it, or a row is
// laid out for one form and drawn in the other.
bool PileRowDelegate::wraps() const {
    return environment_.type().isAccessibility();
}

// The width left for texts between the badge and the chevron: a row of 300 leaves 300 - 24 - 28 -
// 20 - 14 = 214. paintCard and paintDone reach the same number from the row's edges; if the two
// differed, wrapped texts would break into other lines than were measured.
double PileRowDelegate::textWidth(double rowWidth) {
    return rowWidth - 2 * padX - badge - 2 * gap - chevronRoom;
}

// The counterpart of paintText: the height that text takes at this width, whether wrapped or on
// its one line. The width has no effect on the one-line form.
double PileRowDelegate::textHeight(std::string_view symbol, const QString& text, const QFont& font,
                                   double width) const {
    return wraps() ? PileLook::symbolTextHeight(symbol, text, font, width) : lineHeight(font);
}

double PileRowDelegate::paintText(QPainter& painter, QPointF origin, double width,
                                  std::string_view symbol, const QString& text, const QFont& font,
                                  const QColor& color) const {
    return wraps() ? PileLook::paintSymbolText(painter, environment_, origin, width, symbol, text,
                                               font, color)
                   : PileLook::paintSymbolLine(painter, environment_, origin, width, symbol, text,
                                               font, color);
}

// Only a late run stands out; any other tone falls back to the secondary text colour.
QColor PileRowDelegate::toneColor(SummaryTone tone) const {
    return tone == SummaryTone::late ? environment_.color(ColorTokens::coralText)
                                     : PileLook::textColor(environment_, Tone::secondary);
}

// Tries the summary with its rhythm first and drops the rhythm only when the single line would not
// fit. At accessibility sizes the texts wrap, so nothing has to go. Even the shorter form may be
// too wide; paintSummaryLine then cuts it.
CompactSummary PileRowDelegate::cardSummary(const Entry& entry, double width) const {
    const CalendarDate today = model_.today();
    CompactSummary summary = compactSummary(*environment_.texts, entry, today, true);
    if (!wraps() && summaryLineWidth(summary) > width) {
        // The rhythm goes before the texts are cut.
        summary = compactSummary(*environment_.texts, entry, today, false);
    }
    return summary;
}

// Adds up the width that paintSummaryLine would use if nothing were cut. It must count symbols,
// chip and gaps in the same way, or the rhythm would be dropped too early or too late.
double PileRowDelegate::summaryLineWidth(const CompactSummary& summary) const {
    const QFont caption = environment_.type().font(TextStyle::caption);
    double width = 0;
    std::string_view symbol;
    for (const auto& run : summary.runs) {
        if (run.kind == StatusRun<SummaryTone>::Kind::symbol) {
            // A symbol has no width of its own here: it is held back and measured together with
            // the text run that follows it.
            symbol = run.content;
            continue;
        }
        width += PileLook::symbolLineWidth(symbol, qString(run.content), caption, textWidths_);
        symbol = {};
    }
    // The chip stands before the run at index chipAt, or after the last run when chipAt equals
    // their number. A gap counts only on a side that has runs: with three runs, a chip at 1 adds
    // two gaps, a chip at 0 or 3 adds one.
    if (summary.chipAt) {
        const bool before = *summary.chipAt > 0;
        const bool after = *summary.chipAt < summary.runs.size();
        width += callChipWidth() + (before ? summaryGap : 0) + (after ? summaryGap : 0);
    }
    return width;
}

// Splits the summary for the wrapped form, where the chip stands on a line of its own: the runs
// before it, the chip, the runs after it. The order of the parts is the order from top to bottom.
std::vector<PileRowDelegate::SummaryPart>
PileRowDelegate::summaryParts(const CompactSummary& summary) const {
    std::vector<SummaryPart> parts(1);
    // Goes one step past the last run, so that a chip placed after all the runs is still met; the
    // break below then ends the loop before the runs are read out of range.
    for (std::size_t index = 0; index <= summary.runs.size(); ++index) {
        if (summary.chipAt == index) {
            parts.push_back({true, {}, {}});
            // Opens a fresh part for the runs after the chip, so that they are not added to the
            // chip's own part.
            parts.emplace_back();
        }
        if (index == summary.runs.size()) {
            break;
        }
        const auto& run = summary.runs[index];
        SummaryPart& part = parts.back();
        if (run.kind == StatusRun<SummaryTone>::Kind::symbol) {
            part.symbol = run.content;
        } else {
            part.runs.push_back({qString(run.content), toneColor(run.style)});
        }
    }
    // A chip at either end leaves an empty text part beside it. It is removed here, as
    // summaryHeight and paintSummary would otherwise give it a gap. A part with a symbol but no
    // text goes too.
    std::erase_if(parts, [](const SummaryPart& part) { return !part.isChip && part.runs.empty(); });
    return parts;
}

// In the one-line form the chip does not count, though it is taller than the text by its padding:
// it is painted one pixel higher and reaches into the space around the line. In the wrapped form
// the parts are stacked with summaryGap between them.
double PileRowDelegate::summaryHeight(const CompactSummary& summary, double width) const {
    const QFont caption = environment_.type().font(TextStyle::caption);
    if (!wraps()) {
        return lineHeight(caption);
    }
    double height = 0;
    for (const SummaryPart& part : summaryParts(summary)) {
        if (height > 0) {
            height += summaryGap;
        }
        height += part.isChip ? chipHeight()
                              : PileLook::runsTextHeight(part.symbol, part.runs, caption, width);
    }
    return height;
}

// Stacks the parts as summaryHeight measured them. Both take their steps from summaryParts, so the
// gaps fall in the same places.
void PileRowDelegate::paintSummary(QPainter& painter, QPointF origin, double width,
                                   const CompactSummary& summary) const {
    if (!wraps()) {
        paintSummaryLine(painter, origin, width, summary);
        return;
    }
    const QFont caption = environment_.type().font(TextStyle::caption);
    const QColor secondary = toneColor(SummaryTone::secondary);
    double y = origin.y();
    for (const SummaryPart& part : summaryParts(summary)) {
        if (y > origin.y()) {
            y += summaryGap;
        }
        if (part.isChip) {
            paintCallChip(painter, QPointF(origin.x(), y));
            y += chipHeight();
            continue;
        }
        PileLook::paintRunsText(painter, environment_, QPointF(origin.x(), y), width, part.symbol,
                                secondary, part.runs, caption);
        y += PileLook::runsTextHeight(part.symbol, part.runs, caption, width);
    }
}

// Paints runs and chip from left to right on one line and never lets the chip be pushed out: the
// texts give way to it. The x position moves on by the width that was really painted, so a cut
// text does not leave its full width behind.
void PileRowDelegate::paintSummaryLine(QPainter& painter, QPointF origin, double width,
                                       const CompactSummary& summary) const {
    const QFont caption = environment_.type().font(TextStyle::caption);
    const double right = origin.x() + width;
    const double chip = callChipWidth();
    double x = origin.x();
    std::string_view symbol;
    for (std::size_t index = 0; index <= summary.runs.size(); ++index) {
        if (summary.chipAt == index) {
            if (x > origin.x()) {
                x += summaryGap;
            }
            // One pixel up, so that the chip's text, which sits one pixel inside the chip, shares
            // the line of the texts beside it.
            paintCallChip(painter, QPointF(x, origin.y() - 1));
            x += chip + summaryGap;
        }
        if (index == summary.runs.size()) {
            break;
        }
        const auto& run = summary.runs[index];
        if (run.kind == StatusRun<SummaryTone>::Kind::symbol) {
            symbol = run.content;
            continue;
        }
        // The chip to come keeps its room: the texts before it are cut instead.
        const bool chipAhead = summary.chipAt && *summary.chipAt > index;
        // With a width of 200 and a chip of 60 still to come, the first text may take 200 - 60 - 6
        // = 134. Once the chip is painted, later texts may run to the right edge. When no room is
        // left the run is skipped, and its symbol with it.
        const double room = right - x - (chipAhead ? chip + summaryGap : 0);
        if (room > 0) {
            x += PileLook::paintSymbolLine(painter, environment_, QPointF(x, origin.y()), room,
                                           symbol, qString(run.content), caption,
                                           toneColor(run.style));
        }
        // Cleared even when the run was skipped, so that its symbol does not turn up in front of
        // the next text.
        symbol = {};
    }
}

// Title, summary and, in the planned and estimated views, the sequel line, with one pixel between
// them. The padding of the card is added by height, not here.
double PileRowDelegate::cardTextHeight(const Entry& entry, double width) const {
    const QFont caption = environment_.type().font(TextStyle::caption);
    // One line each: the texts need neither making nor measuring (the list lays ten
    // thousand rows out), as both forms of the summary are one line high.
    const double summary =
        wraps() ? summaryHeight(cardSummary(entry, width), width) : lineHeight(caption);
    double height = entryTitleHeight(width, entry.tracker()) + 1 + summary;
    const PanelView view = model_.session().panelView();
    if (view == PanelView::planned || view == PanelView::estimated) {
        if (const auto sequel = PileTexts::sequel(model_, *environment_.texts, entry)) {
            height +=
                1 + textHeight(sequel->symbol.value_or(""), qString(sequel->text), caption, width);
        }
    }
    return height;
}

// The title, the done line and, where there is one, the line on what comes next. The next line is
// measured in the demibold font that paintDone uses, since a bolder text may wrap earlier.
double PileRowDelegate::doneTextHeight(const PanelViews::DoneItem& item, double width) const {
    const TypeScale type = environment_.type();
    double height = entryTitleHeight(width, item.entry.tracker()) + 1 +
                    textHeight({}, qString(PileTexts::doneLineText(*environment_.texts, item)),
                               type.font(TextStyle::caption), width);
    if (const auto next = PileTexts::doneNextLine(model_, *environment_.texts, item)) {
        height += 1 + textHeight(next->symbol.value_or(""), qString(next->text),
                                 type.font(TextStyle::caption, QFont::DemiBold), width);
    }
    return height;
}

// At ordinary sizes the once mark and the person share the title's line and cost no height. At
// accessibility sizes they move to one line of their own below the wrapped title, which is counted
// only if at least one of them is there.
double PileRowDelegate::entryTitleHeight(double width, const Tracker& tracker) const {
    const QFont font = environment_.type().font(TextStyle::callout, QFont::DemiBold);
    if (!wraps()) {
        return lineHeight(font);
    }
    const bool marks = isOnce(tracker) || model_.forWhomName(tracker).has_value();
    return PileLook::symbolTextHeight({}, qString(tracker.title), font, width) +
           (marks ? lineHeight(font) : 0);
}

// The full height of a row at the given width, rounded up so that fractional font heights do not
// cut the last line. The paddings here are repeated in the paint methods of the same kinds.
int PileRowDelegate::height(const PileRow& row, int width) const {
    const TypeScale type = environment_.type();
    const double caption = lineHeight(type.font(TextStyle::caption));
    switch (row.kind) {
    case PileRow::Kind::backupOffer:
    case PileRow::Kind::emptyPile:
    case PileRow::Kind::focusCard:
    case PileRow::Kind::header:
        // These rows are shown by real widgets, so their height comes from outside; paint leaves
        // them alone.
        return widgetHeight_(row, width);
    case PileRow::Kind::sectionTitle:
        // The space above the caption line, smaller for the list's first title; paintTitle must
        // start its text at the same offset.
        return static_cast<int>(std::ceil((row.isFirst ? 4 : 14) + caption));
    case PileRow::Kind::note: {
        const QFontMetricsF metrics(type.font(TextStyle::body));
        // The text wraps at the row's width less 4 on each side, and 40 is added above and below,
        // just as paintNote insets it. The width is kept at 1 or more for very narrow rows, and
        // the tall box only gives the wrapped text room to grow.
        const QRectF text =
            metrics.boundingRect(QRectF(0, 0, std::max(1, width - 8), 10000),
                                 Qt::AlignHCenter | Qt::TextWordWrap, qString(row.text));
        return static_cast<int>(std::ceil(text.height() + 80));
    }
    case PileRow::Kind::card: {
        const double lines = cardTextHeight(*row.entry, textWidth(width));
        // The badge sets the lower limit: texts of 20 give 28 + 20 = 48, texts of 40 give 60.
        return static_cast<int>(std::ceil(std::max(badge, lines) + 2 * padY));
    }
    case PileRow::Kind::done: {
        double lines = doneTextHeight(*row.doneItem, textWidth(width));
        if (isCurrentDone(*row.doneItem)) {
            // Only the current done row grows, so a change of the current item changes the height
            // of two rows, and both need a new size.
            lines += doneButtonsHeight();
        }
        return static_cast<int>(std::ceil(std::max(badge, lines) + 2 * padY));
    }
    }
    return 0;
}

// Returns the natural height, or the height the motion hook gives for a row that is moving.
QSize PileRowDelegate::sizeHint(const QStyleOptionViewItem& option,
                                const QModelIndex& index) const {
    // Measured at the width the row is painted at: wrapped texts depend on it.
    const int painted = rowWidth_();
    // Falls back from the painted width to the option's, then to 300, so that a list without a
    // width yet still gets usable heights.
    const int width = painted > 0 ? painted : option.rect.width() > 0 ? option.rect.width() : 300;
    const PileRow& row = rows_.row(index.row());
    const int natural = height(row, width);
    if (motion_.isMoving && motion_.isMoving(row.key)) {
        // The hook gets the natural height as well, so it can work out a height in between without
        // measuring the row itself.
        return {width, motion_.height(row.key, natural)};
    }
    return {width, natural};
}

// Paints by kind inside a save and restore, so that the pens, brushes and fonts set here do not
// leak into what the view paints next.
void PileRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const {
    const PileRow& row = rows_.row(index.row());
    QRectF rect = option.rect;
    if (row.kind == PileRow::Kind::card && motion_.isMoving && motion_.isMoving(row.key)) {
        // A folding card is drawn whole while its row closes up under it.
        rect.setHeight(height(row, option.rect.width()));
    }
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    switch (row.kind) {
    case PileRow::Kind::card:
        paintCard(*painter, rect, *row.entry, hoverAmount_(row.key));
        break;
    case PileRow::Kind::done:
        paintDone(*painter, rect, *row.doneItem);
        break;
    case PileRow::Kind::sectionTitle:
        paintTitle(*painter, rect, row);
        break;
    case PileRow::Kind::note:
        paintNote(*painter, rect, row);
        break;
    // Rows with widgets come here, and their place is left unpainted.
    default:
        break;
    }
    painter->restore();
}

// Paints the title with the once mark and the person's pill. At ordinary sizes the widths of mark
// and pill are settled first and the title is cut to what remains; at accessibility sizes the
// title wraps over the full width and the marks follow below it, as entryTitleHeight counts them.
void PileRowDelegate::paintEntryTitle(QPainter& painter, QPointF origin, double width,
                                      const Tracker& tracker) const {
    const QFont font = environment_.type().font(TextStyle::callout, QFont::DemiBold);
    const QFontMetricsF metrics(font);
    const auto forWhom = model_.forWhomName(tracker);
    double pill = 0;
    QString pillText;
    const QFont pillFont = environment_.type().font(TextStyle::caption, QFont::DemiBold);
    std::optional<DrawnOnceMark> once;
    if (isOnce(tracker)) {
        once = OnceMark::drawn(
            OnceMark::key(environment_, tracker.category, false, paintRatio(painter)),
            environment_.type());
    }
    const double onceWidth = once ? once->size().width() + 6 : 0;
    if (forWhom) {
        pillText = qString(*forWhom);
        // On a line of its own the person may take what the once mark leaves.
        const double room = wraps() ? width - onceWidth : width / 2;
        // The 12 is the padding of the pill, 6 on each side. On a shared line the pill takes at
        // most half: in a width of 214 a long name stops at 107, which leaves the rest to the
        // title.
        pill = std::min(room, QFontMetricsF(pillFont).horizontalAdvance(pillText) + 12);
    }
    const QColor color = environment_.color(ColorTokens::petrolDeep);
    // Where the mark and the person go: after the title's one line, or below it.
    double x = origin.x();
    if (wraps()) {
        PileLook::paintSymbolText(painter, environment_, origin, width, {}, qString(tracker.title),
                                  font, color);
        // Moves the origin to the line under the wrapped title. The mark and the pill below take
        // their y from it, so this has to come before them.
        origin.ry() += PileLook::symbolTextHeight({}, qString(tracker.title), font, width);
    } else {
        const QString title = metrics.elidedText(qString(tracker.title), Qt::ElideRight,
                                                 std::max(0.0, width - pill - onceWidth));
        painter.setFont(font);
        painter.setPen(color);
        painter.drawText(QRectF(origin, QSizeF(width, metrics.height())),
                         Qt::AlignLeft | Qt::AlignVCenter, title);
        x += metrics.horizontalAdvance(title) + 6;
    }
    if (once) {
        // Hangs the mark from the title's baseline: the baseline lies one ascent below the top of
        // the line, and the image ends belowBaseline under it.
        const double y =
            origin.y() + metrics.ascent() + once->belowBaseline - once->size().height();
        painter.drawImage(QPointF(x, y), once->image);
        x += onceWidth;
    }
    if (forWhom) {
        const QFontMetricsF pillMetrics(pillFont);
        // Centres the pill on the title's line: it is two pixels taller than its own smaller text,
        // and half of the difference in height goes above it.
        const QRectF box(x, origin.y() + (metrics.height() - pillMetrics.height() - 2) / 2, pill,
                         pillMetrics.height() + 2);
        painter.setPen(Qt::NoPen);
        painter.setBrush(environment_.color(ColorTokens::coral, 0.14));
        painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
        painter.setFont(pillFont);
        painter.setPen(environment_.color(ColorTokens::coralText));
        painter.drawText(box, Qt::AlignCenter,
                         pillMetrics.elidedText(pillText, Qt::ElideRight, pill - 12));
    }
}

// The symbol and its text plus 7 on each side. Both summary forms and paintCallChip rely on this
// width, so the padding must match the offset used when painting.
double PileRowDelegate::callChipWidth() const {
    const QFont font = environment_.type().font(TextStyle::caption, QFont::DemiBold);
    return PileLook::symbolLineWidth("phone.fill", environment_.text("card.call"), font,
                                     textWidths_) +
           14;
}

double PileRowDelegate::chipHeight() const {
    return lineHeight(environment_.type().font(TextStyle::caption, QFont::DemiBold)) + 2;
}

void PileRowDelegate::paintCallChip(QPainter& painter, QPointF origin) const {
    const QFont font = environment_.type().font(TextStyle::caption, QFont::DemiBold);
    const double height = chipHeight();
    const QRectF chip(origin, QSizeF(callChipWidth(), height));
    painter.setPen(Qt::NoPen);
    painter.setBrush(environment_.color(ColorTokens::petrol, 0.14));
    painter.drawRoundedRect(chip, height / 2, height / 2);
    PileLook::paintSymbolLine(painter, environment_, origin + QPointF(7, 1), chip.width() - 14,
                              "phone.fill", environment_.text("card.call"), font,
                              environment_.color(ColorTokens::petrol));
}

// Paints the ground first, then badge, texts, chevron and ribbon on top of it. The y position
// moves down by the same heights that cardTextHeight adds up.
void PileRowDelegate::paintCard(QPainter& painter, const QRectF& rect, const Entry& entry,
                                double hover) const {
    const TypeScale type = environment_.type();
    painter.drawPixmap(rect.topLeft(),
                       cardGround(rect.size().toSize(),
                                  environment_.categoryColor(entry.tracker().category), hover,
                                  paintRatio(painter)));

    // Badge and chevron are centred on the whole card, so they move down as wrapped texts make it
    // taller.
    paintCategoryBadge(painter, environment_, entry.tracker().category,
                       QRectF(rect.left() + padX, rect.center().y() - badge / 2, badge, badge));
    const double x = rect.left() + padX + badge + gap;
    const double width = rect.right() - padX - chevronRoom - gap - x;
    const QFont caption = type.font(TextStyle::caption);
    double y = rect.top() + padY;
    paintEntryTitle(painter, QPointF(x, y), width, entry.tracker());
    y += entryTitleHeight(width, entry.tracker()) + 1;

    const CompactSummary summary = cardSummary(entry, width);
    paintSummary(painter, QPointF(x, y), width, summary);
    y += summaryHeight(summary, width) + 1;
    if (const auto sequel = PileTexts::sequel(model_, *environment_.texts, entry)) {
        const QColor color = sequel->symbol == "repeat"
                                 ? environment_.color(ColorTokens::petrol)
                                 : PileLook::textColor(environment_, Tone::secondary);
        paintText(painter, QPointF(x, y), width, sequel->symbol.value_or(""), qString(sequel->text),
                  caption, color);
    }

    const QFont chevronFont = type.font(TextStyle::caption, QFont::DemiBold);
    const double side = lineHeight(chevronFont) * 0.8;
    const QImage chevron = environment_.symbols->image(
        "chevron.down", PileLook::textColor(environment_, Tone::tertiary), side,
        paintRatio(painter));
    // A missing symbol image leaves its place empty; the texts do not move into it.
    if (!chevron.isNull()) {
        painter.drawImage(
            QRectF(rect.right() - padX - side, rect.center().y() - side / 2, side, side), chevron);
    }
    if (entry.cycle().bookmarked) {
        paintRibbon(painter, QRectF(rect.right() - 34 - 11, rect.top(), 11, 20),
                    ribbonLook(true, false), environment_.scheme());
    }
}

// The card's shadow, paper and category stripe as one pixmap, shared through the pixmap cache.
// Rounded, translucent shapes are costly to draw for each card on each repaint, while cards of one
// size and category look alike.
QPixmap PileRowDelegate::cardGround(QSize size, const QColor& stripe, double hover,
                                    double ratio) const {
    // A twentieth of the hover is finer than the eye follows.
    const int hoverStep = static_cast<int>(std::lround(hover * 20));
    const QColor shadow =
        environment_.color(ColorTokens::petrolDeep, 0.08 + 0.14 * hoverStep / 20.0);
    const QColor paper = environment_.color(ColorTokens::paper, 0.85);
    // Holds everything that changes the picture. A new input to the drawing below must be added
    // here too, or a card would get a ground that was made for another look. The ratio is part of
    // it because screens may differ in density.
    const QString key = QString("pile-card-%1x%2-%3-%4-%5-%6-%7")
                            .arg(size.width())
                            .arg(size.height())
                            .arg(stripe.rgba())
                            .arg(shadow.rgba())
                            .arg(paper.rgba())
                            .arg(hoverStep)
                            .arg(ratio);
    QPixmap ground;
    if (QPixmapCache::find(key, &ground)) {
        return ground;
    }
    // Room below for the shadow's drop.
    const QSize room(size.width(), size.height() + 3);
    ground = QPixmap(room * ratio);
    // From here on the painter works in the card's own units, and the pixmap keeps the sharpness
    // of the screen.
    ground.setDevicePixelRatio(ratio);
    ground.fill(Qt::transparent);
    QPainter painter(&ground);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF card(QPointF(0, 0), QSizeF(size));
    // Shadow, then the paper; the shadow deepens and drops as the pointer comes.
    painter.setPen(Qt::NoPen);
    painter.setBrush(shadow);
    // From 1 at rest to 2 under the pointer, which stays within the 3 of spare room. A hover of
    // 0.52 becomes step 10: a drop of 1.5 and a shadow of 0.08 + 0.07 = 0.15.
    const double drop = 1 + hoverStep / 20.0;
    painter.drawRoundedRect(card.translated(0, drop), cardRadius, cardRadius);
    painter.setBrush(paper);
    painter.drawRoundedRect(card, cardRadius, cardRadius);
    QPainterPath shape;
    shape.addRoundedRect(card, cardRadius, cardRadius);
    // The stripe is a plain rectangle at the left edge; the clip gives it the card's round
    // corners.
    painter.setClipPath(shape);
    painter.fillRect(QRectF(0, 0, 4, card.height()), stripe);
    // The painter must let go of the pixmap before it is put in the cache and returned.
    painter.end();
    QPixmapCache::insert(key, ground);
    return ground;
}

// Paints a done row directly, without the cached ground of a card. The room for the buttons of the
// current row stays free at the bottom.
void PileRowDelegate::paintDone(QPainter& painter, const QRectF& rect,
                                const PanelViews::DoneItem& item) const {
    const TypeScale type = environment_.type();
    painter.setPen(Qt::NoPen);
    painter.setBrush(environment_.color(ColorTokens::paper, 0.85));
    painter.drawRoundedRect(rect, cardRadius, cardRadius);
    const bool current = isCurrentDone(item);
    // All done rows of the chosen tracker get an outline, faint at 0.35, and the current item a
    // full one. The line is 2 wide and inset by 1, so it stays inside the row.
    if (model_.session().chosenTrackerId() == item.entry.tracker().id) {
        painter.setPen(QPen(environment_.color(ColorTokens::petrol, current ? 1.0 : 0.35), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(rect.adjusted(1, 1, -1, -1), cardRadius - 1, cardRadius - 1);
    }
    const double x = rect.left() + padX + badge + gap;
    const double width = rect.right() - padX - chevronRoom - gap - x;
    const QFont caption = type.font(TextStyle::caption);
    const QString doneLine = qString(PileTexts::doneLineText(*environment_.texts, item));
    const double titleHeight = entryTitleHeight(width, item.entry.tracker());
    // The badge and the mark stand beside the title and the done line.
    const double besideBadge = titleHeight + 1 + textHeight({}, doneLine, caption, width);
    paintCategoryBadge(
        painter, environment_, item.entry.tracker().category,
        QRectF(rect.left() + padX, rect.top() + padY + (besideBadge - badge) / 2, badge, badge));
    double y = rect.top() + padY;
    paintEntryTitle(painter, QPointF(x, y), width, item.entry.tracker());
    y += titleHeight + 1;
    paintText(painter, QPointF(x, y), width, {}, doneLine, caption,
              PileLook::textColor(environment_, Tone::secondary));
    y = rect.top() + padY + besideBadge + 1;
    if (const auto next = PileTexts::doneNextLine(model_, *environment_.texts, item)) {
        paintText(painter, QPointF(x, y), width, next->symbol.value_or(""), qString(next->text),
                  type.font(TextStyle::caption, QFont::DemiBold),
                  environment_.color(ColorTokens::petrol));
    }
    const QFont check = type.font(TextStyle::caption, QFont::Bold);
    const double side = lineHeight(check) * 0.9;
    // A presumed item gets a paler check mark than one that is not.
    const QColor color = item.isPresumed ? PileLook::textColor(environment_, Tone::tertiary)
                                         : environment_.color(ColorTokens::petrol);
    const QImage mark = environment_.symbols->image("checkmark", color, side, paintRatio(painter));
    if (!mark.isNull()) {
        painter.drawImage(QRectF(rect.right() - padX - side,
                                 rect.top() + padY + (besideBadge - side) / 2, side, side),
                          mark);
    }
}

// Capitals are made before the text is cut, since they are wider and the cut has to fit what is
// drawn.
void PileRowDelegate::paintTitle(QPainter& painter, const QRectF& rect, const PileRow& row) const {
    const QFont font = environment_.type().font(TextStyle::caption, QFont::DemiBold);
    painter.setFont(font);
    painter.setPen(PileLook::textColor(environment_, Tone::secondary));
    const QRectF text = rect.adjusted(6, row.isFirst ? 4 : 14, 0, 0);
    painter.drawText(
        text, Qt::AlignLeft | Qt::AlignTop,
        QFontMetricsF(font).elidedText(qString(row.text).toUpper(), Qt::ElideRight, text.width()));
}

// The insets must stay those of height: 4 at each side decides where the text wraps, 40 above and
// below its room.
void PileRowDelegate::paintNote(QPainter& painter, const QRectF& rect, const PileRow& row) const {
    painter.setFont(environment_.type().font(TextStyle::body));
    painter.setPen(PileLook::textColor(environment_, Tone::secondary));
    painter.drawText(rect.adjusted(4, 40, -4, -40),
                     Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, qString(row.text));
}

// Puts the row into words from the same text sources the painters use, joined as sentences. It
// does not depend on the row's width, so nothing is cut and the rhythm stays in even where the
// painted line drops it.
QString PileRowDelegate::describe(const PileRow& row) const {
    const LocaleTexts& texts = *environment_.texts;
    QStringList parts;
    switch (row.kind) {
    case PileRow::Kind::card:
    case PileRow::Kind::focusCard: {
        const Entry& entry = *row.entry;
        parts << qString(entry.tracker().title);
        if (const auto forWhom = model_.forWhomName(entry.tracker())) {
            parts << qString(texts.phrases().sentence("detail.forWhom", {*forWhom}));
        }
        QString summary;
        for (const auto& run : compactSummary(texts, entry, model_.today(), true).runs) {
            // Symbols are left out, as their content is the name of an image and not a text to
            // read.
            if (run.kind == StatusRun<SummaryTone>::Kind::text) {
                summary += qString(run.content);
            }
        }
        parts << summary;
        if (const auto sequel = PileTexts::sequel(model_, texts, entry)) {
            parts << qString(sequel->text);
        }
        break;
    }
    case PileRow::Kind::done:
        parts << qString(row.doneItem->entry.tracker().title)
              << qString(PileTexts::doneLineText(texts, *row.doneItem));
        if (const auto next = PileTexts::doneNextLine(model_, texts, *row.doneItem)) {
            parts << qString(next->text);
        }
        break;
    default:
        parts << qString(row.text);
        break;
    }
    // Drops empty parts, such as a summary without text runs, which would otherwise leave a stray
    // ". " in the result.
    parts.removeAll(QString());
    return parts.join(". ");
}

} // namespace norvalle
