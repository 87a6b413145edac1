#pragma once

#include "app/presentation/DisplayLocale.hpp"

#include <QLocale>
#include <QString>

namespace norvalle {

// The QLocale of a display locale: its language, in its region where it names one.
inline QLocale toQLocale(const DisplayLocale& locale) {
    return QLocale(QString::fromStdString(
        locale.region.empty() ? locale.language : locale.language + "_" + locale.region));
}

} // namespace norvalle
