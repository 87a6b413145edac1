#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>

namespace norvalle {

// The contents of a file that did not read, kept in a new file beside it so that they
// survive whatever later replaces the file: "defaults.json" is kept as
// "defaults.unreadable-20240229T101500Z.json" (the time in UTC), mode 0600.
struct KeptAsideFile {
    std::filesystem::path path; // empty when nothing could be kept: `problem` says why
    std::string problem;

    // When a file kept earlier beside `file` holds the same bytes, that one is named
    // and no other is made, so a file that stays unreadable is kept once.
    static KeptAsideFile keep(const std::filesystem::path& file, const std::string& bytes,
                              std::chrono::system_clock::time_point now);

    // Whether `name` is one that a file kept aside beside `file` takes.
    static bool isKeptName(const std::filesystem::path& file, std::string_view name);
};

} // namespace norvalle
