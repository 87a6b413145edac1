#pragma once

#include <cstdint>

namespace norvalle {

// Why a stored document is not used: written in a newer format (with its version),
// not readable as a JSON object, or not decodable as the document.
struct SyncSkip {
    enum class Kind { newerFormat, unreadable, undecodable };

    Kind kind;
    std::int64_t version = 0; // newerFormat only

    static SyncSkip newerFormat(std::int64_t version) { return {Kind::newerFormat, version}; }
    static SyncSkip unreadable() { return {Kind::unreadable}; }
    static SyncSkip undecodable() { return {Kind::undecodable}; }

    bool operator==(const SyncSkip&) const = default;
};

} // namespace norvalle
