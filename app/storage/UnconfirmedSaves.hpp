#pragma once

// The saves handed to the book that it has not said it holds yet: their line keys and
// the device entries that went with them, so that the thread that saves can tell what a
// book held by a disk that stopped answering may lack without asking the book.

#include "app/storage/DeviceEntries.hpp"

#include <cstdint>
#include <deque>
#include <optional>
#include <set>
#include <string>

namespace norvalle {

// Kept on the thread that saves, beside UnsavedLines.
class UnconfirmedSaves {
public:
    using Keys = std::set<std::string>;

    // Save number `save` handed the lines under `keys` (every line where none) and the
    // device entry changes `device`.
    void noteHanded(std::uint64_t save, const std::optional<Keys>& keys,
                    const DeviceEntryChanges& device);
    // The book holds every save up to `heldThrough`.
    void noteHeldThrough(std::uint64_t heldThrough);

    // The lines the saves not held carried; none when one of them carried every line.
    std::optional<Keys> keys() const;
    // Their device entry changes, the later change of a key laid over the earlier.
    DeviceEntryChanges device() const;
    bool empty() const { return saves_.empty(); }

private:
    struct Save {
        std::uint64_t number;
        std::optional<Keys> keys;
        DeviceEntryChanges device;
    };
    std::deque<Save> saves_;
};

} // namespace norvalle
