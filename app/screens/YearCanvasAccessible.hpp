#pragma once

// The year frieze's painted content as assistive technologies see it: one button per
// event capsule, named by its title and the days it spans, which a press selects, then
// one row per thing, named by its title, rhythm and next date.
namespace norvalle {

// Installs, once, the factory that gives each year canvas its accessible interface.
void installYearCanvasAccessibility();

} // namespace norvalle
