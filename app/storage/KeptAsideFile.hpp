#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>

namespace norvalle {

// The contents of a file that did not read, kept in a new file beside it so that they
// survive whatever later replaces the file: "defaults.json" is kept as
// "defaults.unreadable-20240229T101500Z.json" (the time in UTC), mode 0600; or the file
// itself, moved to that name.
struct KeptAsideFile {
    std::filesystem::path path; // empty when nothing could be kept: `problem` says why
    std::string problem;

    // When a file kept earlier beside `file` holds the same bytes, that one is named
    // and no other is made, so a file that stays unreadable is kept once.
    static KeptAsideFile keep(const std::filesystem::path& file, const std::string& bytes,
                              std::chrono::system_clock::time_point now);

    // Moves the file itself to a kept name, unread, never over a file there: a file of any
    // size, or one that cannot be opened, is kept whole at the cost of a rename, and keeps
    // its mode.
    static KeptAsideFile move(const std::filesystem::path& file,
                              std::chrono::system_clock::time_point now);

    // Whether `name` is one that a file kept aside beside `file` takes.
    static bool isKeptName(const std::filesystem::path& file, std::string_view name);
};

} // namespace norvalle
