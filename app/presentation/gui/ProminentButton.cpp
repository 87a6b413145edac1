#include "app/presentation/gui/ProminentButton.hpp"

#include "app/presentation/gui/FocusRing.hpp"
#include "app/presentation/gui/LookFollowing.hpp"
#include "app/presentation/gui/ParentFontFollowing.hpp"
#include "app/presentation/gui/PlainMenuText.hpp"
#include "app/presentation/gui/ShellLook.hpp"
#include "app/presentation/gui/Symbols.hpp"

#include <algorithm>
#include <cmath>
#include <string>

namespace norvalle {
namespace {

constexpr int buttonCornerRadius = 6;

void drawSymbol(QPushButton& button, const ViewEnvironment& environment,
                const std::string& symbol) {
    if (symbol.empty() || !environment.symbols)
        return;
    // Whole pixels, so that the icon is drawn at the size it was made.
    const int side =
        int(std::lround(symbolSideFor(environment.type().font(TextStyle::body)) * 0.8));
    // Drawn for a screen of at least twice the density, so that its thin strokes stay whole.
    const double ratio = std::max(2.0, button.devicePixelRatioF());
    button.setIcon(QPixmap::fromImage(environment.symbols->image(
        symbol, environment.color(ColorTokens::onAccentFill), side, ratio)));
    button.setIconSize(QSize(side, side));
}

} // namespace

QPushButton* prominentButton(const ViewEnvironment& environment, const QString& title,
                             QWidget* parent, std::string_view symbol) {
    auto* button = new QPushButton(plainMenuText(title), parent);
    makeProminent(*button, environment, symbol);
    return button;
}

void makeProminent(QPushButton& button, const ViewEnvironment& environment,
                   std::string_view symbol) {
    followLook(button, environment, [&button, environment, symbol = std::string(symbol)] {
        // A style sheet rather than the palette: the style draws a palette's button colour
        // in every state, the disabled one included.
        button.setStyleSheet(
            QStringLiteral("QPushButton { background: %1; color: %2; border: none;"
                           " border-radius: %5px; padding: 5px 14px; }"
                           "QPushButton:disabled { background: %3; color: %4; }")
                .arg(environment.color(ColorTokens::accentFill).name(QColor::HexArgb),
                     environment.color(ColorTokens::onAccentFill).name(QColor::HexArgb),
                     disabledFillColor(environment).name(QColor::HexArgb),
                     disabledTextColor(environment).name(QColor::HexArgb))
                .arg(buttonCornerRadius));
        drawSymbol(button, environment, symbol);
    });
    // Its sheet would keep it in the font it was made with after a change of text size.
    followParentFont(button);
    drawFocusRing(
        button, [environment] { return environment.color(ColorTokens::onAccentFill); },
        buttonCornerRadius);
}

} // namespace norvalle
