#pragma once

#include <functional>
#include <string_view>

// One-line diagnostics of the core ("Component: message"). They go to standard
// error unless a sink is installed (the application's log, or a test).
namespace norvalle::Diagnostics {

using Sink = std::function<void(std::string_view line)>;

void report(std::string_view component, std::string_view message);

// Installs `sink` (standard error when empty) and returns the one it replaces.
Sink setSink(Sink sink);

} // namespace norvalle::Diagnostics
