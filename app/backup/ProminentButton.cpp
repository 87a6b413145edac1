/*
 * Colours a push button through a style sheet that is written anew from the environment's colours
 * for the look.
 */
#include "app/backup/ProminentButton.hpp"

#include "app/presentation/gui/LookFollowing.hpp"
#include "app/presentation/gui/PlainMenuText.hpp"

namespace norvalle {

QPushButton* prominentButton(const ViewEnvironment& environment, const QString& title,
                             QWidget* parent) {
    auto* button = new QPushButton(plainMenuText(title), parent);
    followLook(*button, environment, [button, environment] {
        const QColor fill = environment.color(ColorTokens::accentFill);
        const QColor text = environment.color(ColorTokens::onAccentFill);
        // The disabled rule replaces only the background, with a fill 1.5 times as bright; title
        // colour, corners and padding still come from the first rule. QColor::name() gives
        // #rrggbb, so a colour's alpha is dropped.
        button->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; "
                                             "border-radius: 6px; padding: 5px 14px; }"
                                             "QPushButton:disabled { background: %3; }")
                                  .arg(fill.name(), text.name(), fill.lighter(150).name()));
    });
    return button;
}

} // namespace norvalle
