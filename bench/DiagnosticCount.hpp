#pragma once

// The store's diagnostic lines counted instead of printed, for benchmarks that read
// calendars: any line means that something was skipped.

#include "core/base/Diagnostics.hpp"

namespace norvalle::bench {

// Counts the diagnostic lines while it lives.
class DiagnosticCount {
public:
    DiagnosticCount() : previous_(Diagnostics::setSink([this](std::string_view) { ++lines_; })) {}
    ~DiagnosticCount() { Diagnostics::setSink(previous_); }
    DiagnosticCount(const DiagnosticCount&) = delete;
    DiagnosticCount& operator=(const DiagnosticCount&) = delete;

    int lines() const { return lines_; }

private:
    int lines_ = 0;
    Diagnostics::Sink previous_;
};

} // namespace norvalle::bench
