/*
 * Derives the shell's text colours, palette, title font and close button from a ViewEnvironment.
 * The primary text colour is the root: the secondary, disabled text and disabled fill colours are
 * that same colour at a lower alpha, and lookPalette() spreads them over the palette's roles next
 * to the accent and link tokens. Nothing is remembered or subscribed here, so a caller has to call
 * these functions again after a change of look to get the new colours.
 */
#include "app/presentation/gui/ShellLook.hpp"

#include "app/presentation/gui/Symbols.hpp"
#include "app/presentation/gui/ViewEnvironment.hpp"

#include <QFontMetricsF>
#include <QPalette>
#include <QToolButton>
#include <QWidget>

namespace norvalle {

QColor primaryTextColor(const ViewEnvironment& environment) {
    return environment.scheme() == ColorScheme::dark ? QColor(0xf2, 0xf2, 0xf2)
                                                     : QColor(0x1c, 0x1c, 0x1e);
}

QColor secondaryTextColor(const ViewEnvironment& environment) {
    // Faded no further than small text still reads on the look's light surfaces (4.5:1).
    QColor color = primaryTextColor(environment);
    // Fading by alpha leaves the result dependent on what lies beneath: the light look's 0x1c (28)
    // over white gives 0.68 * 28 + 0.32 * 255, about 101.
    color.setAlphaF(0.68f);
    return color;
}

QColor linkColor(const ViewEnvironment& environment) {
    return environment.color(ColorTokens::petrol);
}

QColor disabledTextColor(const ViewEnvironment& environment) {
    return secondaryTextColor(environment);
}

QColor disabledFillColor(const ViewEnvironment& environment) {
    QColor color = primaryTextColor(environment);
    color.setAlphaF(0.1f);
    return color;
}

// QFontMetricsF::height() is ascent plus descent without leading, so a font 20 pixels high gives a
// side of 19. The result may be fractional and is rounded where it is used.
double symbolSideFor(const QFont& font) {
    return QFontMetricsF(font).height() * 0.95;
}

void setTextColor(QWidget& widget, const QColor& color) {
    QPalette palette = widget.palette();
    // Without a colour group this sets the active, inactive and disabled groups alike, so the text
    // keeps this colour while the widget is disabled.
    palette.setColor(QPalette::WindowText, color);
    widget.setPalette(palette);
}

QPalette lookPalette(const ViewEnvironment& environment, QPalette palette) {
    const bool dark = environment.scheme() == ColorScheme::dark;
    const QColor text = primaryTextColor(environment);
    const QColor window = dark ? QColor(0x1e, 0x2a, 0x2c) : QColor(0xf2, 0xf0, 0xeb);
    const QColor base = dark ? QColor(0x14, 0x22, 0x24) : QColor(Qt::white);
    palette.setColor(QPalette::Window, window);
    palette.setColor(QPalette::Base, base);
    palette.setColor(QPalette::AlternateBase, window);
    palette.setColor(QPalette::Button, dark ? QColor(0x2b, 0x3b, 0x3e) : QColor(0xfa, 0xfa, 0xfa));
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(role, text);
    palette.setColor(QPalette::PlaceholderText, secondaryTextColor(environment));
    // A chosen row or text is filled like the accented controls; the main accent, lighter
    // in the dark, would not carry white text there.
    palette.setColor(QPalette::Highlight, environment.color(ColorTokens::accentFill));
    palette.setColor(QPalette::HighlightedText, environment.color(ColorTokens::onAccentFill));
    palette.setColor(QPalette::Link, linkColor(environment));
    palette.setColor(QPalette::LinkVisited, linkColor(environment));
    // The disabled group has to come after the loop above: setColor() without a group writes all
    // three groups and would overwrite these.
    palette.setColor(QPalette::Disabled, QPalette::WindowText, disabledTextColor(environment));
    palette.setColor(QPalette::Disabled, QPalette::Text, disabledTextColor(environment));
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, disabledTextColor(environment));
    return palette;
}

void applyLook(QWidget& widget, const ViewEnvironment& environment) {
    // Starting from the widget's own palette keeps the roles that lookPalette() does not set.
    widget.setPalette(lookPalette(environment, widget.palette()));
    // A plain child widget otherwise leaves its background to its parent, and the Window colour
    // would not show.
    widget.setAutoFillBackground(true);
}

QToolButton* closeButton(const ViewEnvironment& environment, const QColor& color, double side,
                         QWidget* parent) {
    auto* close = new QToolButton(parent);
    drawCloseSymbol(*close, environment, color, side);
    close->setAutoRaise(true);
    // Auto-raise alone still lets a style draw a frame under the mouse; the style sheet takes that
    // away as well.
    close->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"));
    close->setAccessibleName(environment.text("action.close"));
    close->setToolTip(environment.text("action.close"));
    return close;
}

void drawCloseSymbol(QToolButton& close, const ViewEnvironment& environment, const QColor& color,
                     double side) {
    // The picture is rendered for the button's pixel ratio at this moment. Without symbols the
    // button gets no icon here, but keeps its tooltip and accessible name.
    if (environment.symbols)
        close.setIcon(QPixmap::fromImage(
            environment.symbols->image("xmark", color, side, close.devicePixelRatioF())));
    close.setIconSize(QSize(int(side), int(side)));
}

QFont sheetTitleFont(const ViewEnvironment& environment) {
    QFont font(QStringLiteral("Bricolage Grotesque"));
    font.setPointSizeF(environment.type().scaled(20));
    font.setWeight(QFont::Black);
    return font;
}

} // namespace norvalle
