#pragma once

#include "core/base/Diagnostics.hpp"

#include <string>
#include <vector>

namespace norvalle {

// Collects the diagnostic lines reported while it lives, in place of standard error.
class DiagnosticLines {
public:
    DiagnosticLines()
        : previous_(
              Diagnostics::setSink([this](std::string_view line) { lines.emplace_back(line); })) {}
    ~DiagnosticLines() { Diagnostics::setSink(std::move(previous_)); }
    DiagnosticLines(const DiagnosticLines&) = delete;
    DiagnosticLines& operator=(const DiagnosticLines&) = delete;

    std::vector<std::string> lines;

private:
    Diagnostics::Sink previous_;
};

} // namespace norvalle
