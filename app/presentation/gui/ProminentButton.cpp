#include "app/presentation/gui/ProminentButton.hpp"

#include "app/presentation/gui/LookFollowing.hpp"
#include "app/presentation/gui/PlainMenuText.hpp"
#include "app/presentation/gui/ShellLook.hpp"

namespace norvalle {

QPushButton* prominentButton(const ViewEnvironment& environment, const QString& title,
                             QWidget* parent) {
    auto* button = new QPushButton(plainMenuText(title), parent);
    makeProminent(*button, environment);
    return button;
}

void makeProminent(QPushButton& button, const ViewEnvironment& environment) {
    followLook(button, environment, [&button, environment] {
        // A style sheet rather than the palette: the style draws a palette's button colour
        // in every state, the disabled one included.
        button.setStyleSheet(
            QStringLiteral("QPushButton { background: %1; color: %2; border: none;"
                           " border-radius: 6px; padding: 5px 14px; }"
                           "QPushButton:disabled { background: %3; color: %4; }")
                .arg(environment.color(ColorTokens::accentFill).name(QColor::HexArgb),
                     environment.color(ColorTokens::onAccentFill).name(QColor::HexArgb),
                     disabledFillColor(environment).name(QColor::HexArgb),
                     disabledTextColor(environment).name(QColor::HexArgb)));
    });
}

} // namespace norvalle
