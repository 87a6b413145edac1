#pragma once

#include "app/pile/TextWidths.hpp"
#include "app/presentation/gui/ViewEnvironment.hpp"

#include <QColor>
#include <QPainter>
#include <string_view>
#include <vector>

// The side panel's text tones and its small painted pieces, shared by the delegate that
// paints the rows and by the widgets of the focus card.
namespace norvalle::PileLook {

enum class Tone { primary, secondary, tertiary };

// The look's primary and secondary text colours, and the primary faded further for the
// tertiary tone.
QColor textColor(const ViewEnvironment& environment, Tone tone);

// Draws the symbol (a square of the font's height) then the text, elided to the width,
// from `origin` (top-left); the width taken.
double paintSymbolLine(QPainter& painter, const ViewEnvironment& environment, QPointF origin,
                       double width, std::string_view symbol, const QString& text,
                       const QFont& font, const QColor& color);

// The width a symbol line takes without eliding, its text measured through `widths`.
double symbolLineWidth(std::string_view symbol, const QString& text, const QFont& font,
                       TextWidths& widths);

// Draws the symbol then the text wrapped to the width at word boundaries, from
// `origin` (top-left); the width of its widest line.
double paintSymbolText(QPainter& painter, const ViewEnvironment& environment, QPointF origin,
                       double width, std::string_view symbol, const QString& text,
                       const QFont& font, const QColor& color);

// The height paintSymbolText takes at the width.
double symbolTextHeight(std::string_view symbol, const QString& text, const QFont& font,
                        double width);

// A piece of a text drawn in its own colour.
struct ColourRun {
    QString text;
    QColor color;
};

// Draws the symbol in `symbolColor` then the runs as one text wrapped to the width at
// word boundaries, each run in its colour, from `origin` (top-left).
void paintRunsText(QPainter& painter, const ViewEnvironment& environment, QPointF origin,
                   double width, std::string_view symbol, const QColor& symbolColor,
                   const std::vector<ColourRun>& runs, const QFont& font);

// The height paintRunsText takes at the width.
double runsTextHeight(std::string_view symbol, const std::vector<ColourRun>& runs,
                      const QFont& font, double width);

} // namespace norvalle::PileLook
