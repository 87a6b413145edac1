#pragma once

#include "app/presentation/gui/ViewEnvironment.hpp"

#include <QPainter>

// The outline of the agenda's selected item, drawn on every item that stands for it.
namespace norvalle {

// A petrol line 2 px wide inside `rect`, with the item's own corner radius.
void paintSelectionOutline(QPainter& painter, const ViewEnvironment& environment,
                           const QRectF& rect, double cornerRadius);

} // namespace norvalle
