#pragma once

// A rescue file written on a short-lived thread of its own, for changes whose book is
// held by a disk that stopped answering: neither the book's worker (held with it) nor
// the window's thread writes it, and the caller waits for it no longer than it chooses.

#include "app/storage/RescueFile.hpp"
#include "core/records/GlobalState.hpp"

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace norvalle {

class RescueWriter {
public:
    struct Changes {
        // The book they belong to, and the stamp of the moment they were kept.
        std::filesystem::path book;
        std::string writtenAt;
        // The state that holds them, and the keys of its lines the book may lack: every
        // line where none. A key the state holds no line of is kept as removed.
        GlobalState state;
        std::optional<std::set<std::string>> keys;
        DeviceEntryChanges device;
    };

    // Starts the thread, which writes the changes to the first of `places` that takes
    // them (RescueFile::write).
    RescueWriter(std::vector<std::filesystem::path> places, Changes changes);
    // Leaves the thread to end on its own.
    ~RescueWriter();
    RescueWriter(const RescueWriter&) = delete;
    RescueWriter& operator=(const RescueWriter&) = delete;

    // Where the file went, waiting for it no longer than `bound`; none while it is
    // still being written.
    std::optional<RescueFile::Kept> outcome(std::chrono::milliseconds bound) const;
    // Removes the file once written, on the writer's thread, when another place (the book,
    // a file of its worker) holds the changes after all.
    void discard();

private:
    struct Shared;
    std::shared_ptr<Shared> shared_;
};

} // namespace norvalle
