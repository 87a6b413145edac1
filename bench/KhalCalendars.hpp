#pragma once

// khal, the command-line calendar, as the peer that listing the vdir calendars is measured
// against: a private configuration and index (through XDG_CONFIG_HOME and XDG_DATA_HOME)
// over the same calendar folders, and its listing of a span of days as a process.

#include "bench/startup/ChildRun.hpp"

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace norvalle::bench {

// The path of `khal` on PATH, if any.
std::optional<std::filesystem::path> findKhal();

// Writes a khal configuration under `folder` naming each sub-folder of `calendarsRoot` as
// a calendar, in the Paris zone with ISO dates; answers the environment that makes khal
// read it and keep its index under `folder`.
std::map<std::string, std::string>
writeKhalConfiguration(const std::filesystem::path& folder,
                       const std::filesystem::path& calendarsRoot);

struct KhalListing {
    startup::ChildRun run;
    // Each occurrence once, by the title of its calendar: khal lists an event on every
    // day it spans.
    std::map<std::string, int> occurrences;
};

// `khal list <firstDay> <days>d` ("2024-03-04", 7), which builds the index on its first
// run and brings it up to date on each later one.
KhalListing listWithKhal(const std::filesystem::path& khal,
                         const std::map<std::string, std::string>& environment,
                         const std::string& firstDay, int days);

} // namespace norvalle::bench
