#include "app/presentation/gui/PlainMenuText.hpp"

namespace norvalle {

QString plainMenuText(const QString& text) {
    return QString(text).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

} // namespace norvalle
