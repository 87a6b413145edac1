#pragma once

#include "app/presentation/DisplayLocale.hpp"
#include "app/presentation/gui/ViewEnvironment.hpp"

#include <QLocale>
#include <QString>

namespace norvalle {

// The QLocale of the interface's language and region.
inline QLocale interfaceLocale(const ViewEnvironment& environment) {
    const DisplayLocale& display = environment.phrases().locale();
    return QLocale(QString::fromStdString(display.language + "_" + display.region));
}

} // namespace norvalle
