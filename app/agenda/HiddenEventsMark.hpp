#pragma once

#include "app/agenda/BlockLanes.hpp"
#include "app/presentation/gui/ViewEnvironment.hpp"

#include <QFont>
#include <QRectF>
#include <QString>
#include <cstddef>
#include <cstdint>

class QPainter;

// The mark that counts the calendar events of an overlap cluster left out of a day
// column of the week grid: "agenda.moreCompact" with their count ("+3"), the form of
// every count of what the agenda's grids leave out, in the second caption's semibold font
// as the month grid's overflow button, on a pale rounded rectangle, its font, padding and
// corners at the look's own text size; spoken as "agenda.more" ("3 more"). A mark too
// narrow for its text gives up its padding first, down to its size at the usual text,
// then draws it in a smaller font: the count is always drawn whole, on one line. At a
// text larger than the usual it is never drawn smaller than at the usual text: the lanes
// leave it the room of its shortest text, up to the column.
namespace norvalle {

struct HiddenEventsMark {
    // In canvas coordinates.
    QRectF frame;
    // The day column of the cluster.
    std::size_t column = 0;
    std::int64_t count = 0;
    // "agenda.more" with the count, as the mark is spoken.
    QString text;
    // As drawn, in `font`: "agenda.moreCompact" with the count.
    QString shownText;
    QFont font;
};

// The type scale of the marks that count what a lane left out: the look's own text size,
// past the largest the period's other texts are drawn at, for a count that a reader at
// the larger sizes must read to know what is not shown.
TypeScale leftOutMarkType(const ViewEnvironment& environment);

// Whether a mark keeps its font's size rather than narrow it: at a text larger than the
// usual, so that its count is never drawn smaller than at the usual text.
bool hiddenEventsMarkKeepsItsSize(const ViewEnvironment& environment);

// "agenda.more" ("3 more", as a count is spoken), or "agenda.moreCompact" ("+3", as it is
// shown), with `count` in plain decimal digits: the texts of every control that counts
// what a lane or a day left out.
QString leftOutCountText(const ViewEnvironment& environment, std::size_t count,
                         bool compact = false);

// The width a mark takes: "agenda.moreCompact" filled with 999, with its padding.
double hiddenEventsMarkWidth(const ViewEnvironment& environment);

// The width a mark keeps at the least: "agenda.moreCompact" filled with 99, with its
// padding; a narrower one draws its count in a smaller font.
double hiddenEventsMarkLeastWidth(const ViewEnvironment& environment);

// The height of a mark in its own font: its text's line and the lift above and below.
double hiddenEventsMarkHeight(const ViewEnvironment& environment);

// The mark of an overflow in day column `column`: as high as its text's lines.
HiddenEventsMark hiddenEventsMark(const ViewEnvironment& environment, const LaneOverflow& overflow,
                                  std::size_t column);

// Paints the mark.
void paintHiddenEventsMark(QPainter& painter, const ViewEnvironment& environment,
                           const HiddenEventsMark& mark);

} // namespace norvalle
