/*
 * Resolves texts and colours through the borrowed services, reading the scheme at each call, so a
 * colour kept by a caller does not follow a later change of look.
 */
#include "app/presentation/gui/ViewEnvironment.hpp"

namespace norvalle {

QColor tokenColor(const ColorToken& token, ColorScheme scheme, double opacity) {
    const SRGB value = token.in(scheme);
    return QColor::fromRgbF(static_cast<float>(value.red), static_cast<float>(value.green),
                            static_cast<float>(value.blue), static_cast<float>(opacity));
}

QString ViewEnvironment::text(std::string_view key) const {
    return QString::fromStdString(phrases().text(key));
}

QColor ViewEnvironment::color(const ColorToken& token, double opacity) const {
    return tokenColor(token, scheme(), opacity);
}

QColor ViewEnvironment::categoryColor(std::string_view categoryId) const {
    // The namespace is needed: unqualified, the name would find this method instead of the free
    // function.
    return color(norvalle::categoryColor(styles->style(categoryId).colorKey));
}

} // namespace norvalle
