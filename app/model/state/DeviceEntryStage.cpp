/*
 * Keeps one pending change per key, the latest, where an empty optional stands for a removal;
 * take() hands them all over and leaves the stage empty.
 */
#include "app/model/state/DeviceEntryStage.hpp"

#include <utility>

namespace norvalle {

void DeviceEntryStage::set(const std::string& key, std::string text) {
    changes_.insert_or_assign(key, std::move(text));
    staged();
}

void DeviceEntryStage::remove(const std::string& key) {
    changes_.insert_or_assign(key, std::nullopt);
    staged();
}

DeviceEntryChanges DeviceEntryStage::take() {
    return std::exchange(changes_, {});
}

void DeviceEntryStage::staged() {
    if (staged_)
        staged_();
}

} // namespace norvalle
