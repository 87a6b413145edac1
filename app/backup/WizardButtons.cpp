#include "app/backup/WizardButtons.hpp"

#include "app/presentation/ColorTokens.hpp"
#include "app/presentation/gui/LookFollowing.hpp"
#include "app/presentation/gui/PlainMenuText.hpp"
#include "app/presentation/gui/ShellLook.hpp"
#include "app/presentation/gui/ViewEnvironment.hpp"

#include <QPushButton>

namespace norvalle {

namespace {

QPushButton* button(const QString& text, QWidget* parent) {
    // Button texts mark shortcuts with "&": a translation shows as it stands.
    auto* made = new QPushButton(plainMenuText(text), parent);
    made->setAutoDefault(false);
    return made;
}

} // namespace

QPushButton* wizardPrimaryButton(const QString& text, const ViewEnvironment& environment,
                                 QWidget* parent) {
    QPushButton* made = button(text, parent);
    followLook(*made, environment, [made, environment] {
        made->setStyleSheet(
            QStringLiteral("QPushButton { background: %1; color: %2; border: none;"
                           " border-radius: 6px; padding: 5px 14px; font-weight: 600; }"
                           "QPushButton:disabled { background: %3; color: %4; }")
                .arg(environment.color(ColorTokens::accentFill).name(QColor::HexArgb),
                     environment.color(ColorTokens::onAccentFill).name(QColor::HexArgb),
                     environment.color(ColorTokens::accentFill, 0.35).name(QColor::HexArgb),
                     environment.color(ColorTokens::onAccentFill, 0.8).name(QColor::HexArgb)));
        made->setFont(environment.type().font(TextStyle::body, QFont::DemiBold));
    });
    return made;
}

QPushButton* wizardLinkButton(const QString& text, const ViewEnvironment& environment,
                              QWidget* parent) {
    QPushButton* made = button(text, parent);
    made->setFlat(true);
    made->setCursor(Qt::PointingHandCursor);
    followLook(*made, environment, [made, environment] {
        made->setStyleSheet(
            QStringLiteral("QPushButton { color: %1; border: none; padding: 0; text-align: left; }"
                           "QPushButton:disabled { color: %2; }")
                .arg(environment.color(ColorTokens::petrol).name(QColor::HexArgb),
                     environment.color(ColorTokens::petrol, 0.45).name(QColor::HexArgb)));
        made->setFont(environment.type().font(TextStyle::body));
    });
    return made;
}

QPushButton* wizardPlainButton(const QString& text, const ViewEnvironment& environment,
                               QWidget* parent) {
    QPushButton* made = button(text, parent);
    followLook(*made, environment, [made, environment] {
        made->setStyleSheet(
            QStringLiteral("QPushButton { color: %1; border: 1px solid %2; border-radius: 6px;"
                           " padding: 4px 12px; background: transparent; }"
                           "QPushButton:disabled { color: %3; }")
                .arg(primaryTextColor(environment).name(QColor::HexArgb),
                     secondaryTextColor(environment).name(QColor::HexArgb),
                     secondaryTextColor(environment).name(QColor::HexArgb)));
        made->setFont(environment.type().font(TextStyle::body));
    });
    return made;
}

} // namespace norvalle
