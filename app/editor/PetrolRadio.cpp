#include "app/editor/PetrolRadio.hpp"

#include "app/presentation/gui/LookFollowing.hpp"
#include "app/presentation/gui/PlainMenuText.hpp"
#include "app/presentation/gui/ShellLook.hpp"
#include "app/presentation/gui/ViewEnvironment.hpp"

#include <QFontMetricsF>
#include <QRadioButton>
#include <cmath>

namespace norvalle {
namespace {

// The indicator drawn by the style sheet: a ring, and when on a petrol disc with a
// light centre, as the platform draws a tinted radio button.
QString indicatorSheet(const ViewEnvironment& environment) {
    const QFontMetricsF metrics(environment.type().font(TextStyle::body));
    const int side = std::max(12, int(std::lround(metrics.height() * 0.75)));
    const QString petrol = environment.color(ColorTokens::petrol).name();
    const QString centre = environment.color(ColorTokens::onAccentFill).name();
    const QString face = environment.scheme() == ColorScheme::dark ? QStringLiteral("#142224")
                                                                   : QStringLiteral("#ffffff");
    // A widget with a style sheet no longer takes its text colour from its parent's
    // palette: the sheet gives it the look's.
    return QStringLiteral(
               "QRadioButton { color: %7; } QRadioButton:disabled { color: %6; }"
               "QRadioButton::indicator { width: %1px; height: %1px; border-radius: %2px;"
               " border: 1px solid %3; background: %4; }"
               "QRadioButton::indicator:checked { background: qradialgradient(cx:0.5, cy:0.5,"
               " radius:0.5, fx:0.5, fy:0.5, stop:0 %5, stop:0.3 %5, stop:0.38 %3, stop:1 %3); }"
               "QRadioButton::indicator:disabled { border-color: %6; }")
        .arg(side)
        .arg(side / 2.0)
        .arg(petrol, face, centre, secondaryTextColor(environment).name(QColor::HexArgb),
             primaryTextColor(environment).name());
}

} // namespace

QRadioButton* makePetrolRadio(const ViewEnvironment& environment, const QString& text,
                              QWidget* parent) {
    auto* radio = new QRadioButton(plainMenuText(text), parent);
    followLook(*radio, environment,
               [radio, environment] { radio->setStyleSheet(indicatorSheet(environment)); });
    return radio;
}

} // namespace norvalle
