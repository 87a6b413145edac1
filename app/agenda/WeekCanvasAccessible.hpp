#pragma once

// The week canvas as assistive technologies see it: one child per timed block, named by
// the block's spoken label and placed at its frame, then one per mark of the events left
// out of a day column, named by its text.
namespace norvalle {

class WeekCanvas;

// Installs, once, the factory that gives each week canvas its accessible interface.
void installWeekCanvasAccessibility();

// Drops the canvas's block children after a new layout; they are made again on demand.
void weekCanvasChildrenChanged(WeekCanvas& canvas);

} // namespace norvalle
