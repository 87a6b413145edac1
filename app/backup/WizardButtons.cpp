/*
 * Makes the push buttons of the backup screens in three styles. Each public function starts from
 * the shared button(), which settles the text and the Return key behaviour, and then adds colours
 * and a font that are set again when the look changes. The parent given owns the button; the
 * returned pointer is for binding it.
 */
#include "app/backup/WizardButtons.hpp"

#include "app/presentation/ColorTokens.hpp"
#include "app/presentation/gui/LookFollowing.hpp"
#include "app/presentation/gui/PlainMenuText.hpp"
#include "app/presentation/gui/ProminentButton.hpp"
#include "app/presentation/gui/ShellLook.hpp"
#include "app/presentation/gui/ViewEnvironment.hpp"

#include <QPushButton>

namespace norvalle {

namespace {

QPushButton* button(const QString& text, QWidget* parent) {
    // Button texts mark shortcuts with "&": a translation shows as it stands.
    auto* made = new QPushButton(plainMenuText(text), parent);
    // A push button in a dialog is auto-default from the start and would act on Return while it
    // has the focus.
    made->setAutoDefault(false);
    return made;
}

} // namespace

QPushButton* wizardPrimaryButton(const QString& text, const ViewEnvironment& environment,
                                 QWidget* parent) {
    QPushButton* made = button(text, parent);
    makeProminent(*made, environment);
    followFont(*made, environment, TextStyle::body, QFont::DemiBold);
    return made;
}

QPushButton* wizardLinkButton(const QString& text, const ViewEnvironment& environment,
                              QWidget* parent) {
    QPushButton* made = button(text, parent);
    made->setFlat(true);
    made->setCursor(Qt::PointingHandCursor);
    // The lambda copies the environment, since it runs again after this function has returned,
    // when the caller's object may be gone.
    followLook(*made, environment, [made, environment] {
        // HexArgb writes the alpha into the colour name, which plain name() would drop; the
        // disabled colour needs it.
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
        // The arguments fill %1 to %3 in order: text, border, disabled text. The last two are the
        // same secondary colour, so a disabled button's label takes the tone of its border.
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
