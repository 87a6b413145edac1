#pragma once

#include "app/presentation/gui/ViewEnvironment.hpp"

#include <QBoxLayout>

// A row of the backup tab's buttons: side by side, or one under the other at the
// accessibility text sizes, where side by side they would be wider than the tab. It
// follows the look while `owner` lives.

namespace norvalle {

QBoxLayout* buttonRow(QObject& owner, const ViewEnvironment& environment);

} // namespace norvalle
