/*
 * Doubles ampersands for Qt, or turns such a text back into what it shows.
 */
#include "app/presentation/gui/PlainMenuText.hpp"

namespace norvalle {

QString plainMenuText(const QString& text) {
    return QString(text).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

QString withoutMnemonic(const QString& text) {
    QString shown;
    shown.reserve(text.size());
    for (qsizetype at = 0; at < text.size(); ++at) {
        // A last "&" has nothing to mark and stays: "a&" remains "a&".
        if (text[at] == QLatin1Char('&') && at + 1 < text.size())
            ++at;
        shown.append(text[at]);
    }
    return shown;
}

} // namespace norvalle
