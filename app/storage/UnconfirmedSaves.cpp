/*
 * Queues saves in the order they were handed over, drops them from the front as the book confirms
 * them, and merges those left into one answer for keys and one for device changes.
 */
#include "app/storage/UnconfirmedSaves.hpp"

namespace norvalle {

void UnconfirmedSaves::noteHanded(std::uint64_t save, const std::optional<Keys>& keys,
                                  const DeviceEntryChanges& device) {
    saves_.push_back({save, keys, device});
}

void UnconfirmedSaves::noteHeldThrough(std::uint64_t heldThrough) {
    // Stops at the first higher number, so saves must be noted in ascending order: with 3, 4 and 6
    // queued, 4 leaves only 6.
    while (!saves_.empty() && saves_.front().number <= heldThrough)
        saves_.pop_front();
}

std::optional<UnconfirmedSaves::Keys> UnconfirmedSaves::keys() const {
    Keys all;
    for (const Save& save : saves_) {
        if (!save.keys)
            return std::nullopt;
        all.insert(save.keys->begin(), save.keys->end());
    }
    return all;
}

DeviceEntryChanges UnconfirmedSaves::device() const {
    DeviceEntryChanges all;
    for (const Save& save : saves_)
        mergeDeviceEntryChanges(all, save.device);
    return all;
}

} // namespace norvalle
