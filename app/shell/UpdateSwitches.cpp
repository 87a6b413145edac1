/*
 * Reads and writes two switches straight through to the user defaults, holding no copy; a key that
 * yields no boolean reads as off.
 */
#include "app/shell/UpdateSwitches.hpp"

#include "app/storage/UserDefaults.hpp"

namespace norvalle {

bool UpdateSwitches::automaticallyChecks() const {
    return defaults_.boolean(checksKey).value_or(false);
}

bool UpdateSwitches::automaticallyDownloads() const {
    return defaults_.boolean(downloadsKey).value_or(false);
}

void UpdateSwitches::setAutomaticallyChecks(bool on) {
    defaults_.setBoolean(checksKey, on);
}

void UpdateSwitches::setAutomaticallyDownloads(bool on) {
    defaults_.setBoolean(downloadsKey, on);
}

} // namespace norvalle
