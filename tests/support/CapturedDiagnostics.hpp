#pragma once

// Diagnostic lines caught for a test instead of going to standard error.

#include "core/base/Diagnostics.hpp"

#include <string>
#include <vector>

namespace norvalle {

// Catches every diagnostic line while it lives.
class CapturedDiagnostics {
public:
    CapturedDiagnostics()
        : previous_(
              Diagnostics::setSink([this](std::string_view line) { lines_.emplace_back(line); })) {}
    ~CapturedDiagnostics() { Diagnostics::setSink(previous_); }
    CapturedDiagnostics(const CapturedDiagnostics&) = delete;
    CapturedDiagnostics& operator=(const CapturedDiagnostics&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    // All lines, one after the other.
    std::string text() const {
        std::string all;
        for (auto& line : lines_)
            all += line + "\n";
        return all;
    }

private:
    std::vector<std::string> lines_;
    Diagnostics::Sink previous_;
};

} // namespace norvalle
