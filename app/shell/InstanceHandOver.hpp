#pragma once

#include "app/shell/InstanceMessage.hpp"

#include <QString>
#include <chrono>

namespace norvalle {

// Hands `message` to the copy listening on `socketName` and waits for its
// acknowledgement; true only when the running copy answered within `patience`.
bool handOverToRunningCopy(const QString& socketName, const InstanceMessage& message,
                           std::chrono::milliseconds patience);

} // namespace norvalle
