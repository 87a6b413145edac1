#pragma once

#include <QColor>

// The text colours and the palette the shell's widgets take from the light or dark look.

class QFont;
class QPalette;
class QToolButton;
class QWidget;

namespace norvalle {

struct ViewEnvironment;

QColor primaryTextColor(const ViewEnvironment& environment);
// The platform's secondary style: the primary colour, faded.
QColor secondaryTextColor(const ViewEnvironment& environment);
// The colour of a link in a text: the main accent, which reads on the look's surfaces.
QColor linkColor(const ViewEnvironment& environment);
// The text and fill of a control that cannot be used: the secondary colour, and the
// primary colour faint enough to read as an empty field rather than a colour.
QColor disabledTextColor(const ViewEnvironment& environment);
QColor disabledFillColor(const ViewEnvironment& environment);
// The side of a symbol drawn beside a text in that font: its line height, in pixels.
double symbolSideFor(const QFont& font);
// Gives the widget's text the colour, the other roles of its palette kept.
void setTextColor(QWidget& widget, const QColor& color);
// `from` with the window, base, button and text colours of the look.
QPalette lookPalette(const ViewEnvironment& environment, QPalette from);
// The window, base and text colours of the look, on the widget and its children.
void applyLook(QWidget& widget, const ViewEnvironment& environment);
// A borderless button showing the "xmark" symbol in the colour and side given, named
// "action.close" for accessibility.
QToolButton* closeButton(const ViewEnvironment& environment, const QColor& color, double side,
                         QWidget* parent);
// The font of a sheet's title: the brand family, 20 points scaled with the text, black.
QFont sheetTitleFont(const ViewEnvironment& environment);
// Draws the close button's symbol again in the colour and side given.
void drawCloseSymbol(QToolButton& close, const ViewEnvironment& environment, const QColor& color,
                     double side);

} // namespace norvalle
