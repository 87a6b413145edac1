/*
 * Tracks changed keys in an optional set: no set means any line may differ, an empty one that none
 * does.
 */
#include "app/storage/UnsavedLines.hpp"

namespace norvalle {

void UnsavedLines::noteChanged(const Keys& keys) {
    if (keys_)
        keys_->insert(keys.begin(), keys.end());
}

void UnsavedLines::noteChangedWhole() {
    keys_.reset();
}

void UnsavedLines::noteHeld() {
    keys_.emplace();
}

void UnsavedLines::noteHanded(const Keys& keys) {
    // Taking some keys away would still leave the other changed lines unknown, so the state stays
    // unknown.
    if (!keys_)
        return;
    for (const std::string& key : keys)
        keys_->erase(key);
}

void UnsavedLines::noteHandedWhole() {
    keys_.emplace();
}

} // namespace norvalle
