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

// The sidebar's width in a window `windowWidth` wide: its ideal from the window's first
// width (1180) up, its minimum at the least width (960) and below, and in between in
// proportion, so that a small window leaves its room to the screen beside the sidebar.
double sidebarWidthInWindow(const ColumnWidth& width, double windowWidth);

} // namespace norvalle
