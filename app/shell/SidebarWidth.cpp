#include "app/shell/SidebarWidth.hpp"

#include "app/presentation/gui/TypeScale.hpp"

#include <algorithm>

namespace norvalle {

ColumnWidth sidebarColumnWidth(const TypeScale& type) {
    const double ideal = std::min(type.scaled(210), 320.0);
    return {190, ideal, std::max(260.0, ideal)};
}

} // namespace norvalle
