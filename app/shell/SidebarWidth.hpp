#pragma once

// The width rule of the sidebar column, which grows with the text size within bounds.

namespace norvalle {

class TypeScale;

struct ColumnWidth {
    double minimum = 0;
    double ideal = 0;
    double maximum = 0;
    bool operator==(const ColumnWidth&) const = default;
};

// Minimum 190; ideal the 210-point base scaled with the body text, never above 320;
// maximum the ideal but never below 260.
ColumnWidth sidebarColumnWidth(const TypeScale& type);

} // namespace norvalle
