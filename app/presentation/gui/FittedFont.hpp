#pragma once

// A font made smaller where its text would not fit: labels in columns that stay narrow
// at the large text sizes (hour labels, weekday names, day numbers, times).

#include "app/presentation/gui/TypeScale.hpp"

#include <QFont>
#include <QStringList>

namespace norvalle {

// `font` where the widest of `texts` fits `width`; else the same font made smaller in
// proportion, so that it fits, to no less than `smallestScale` of its size.
QFont fontFitting(QFont font, const QStringList& texts, double width, double smallestScale = 0);

// The smallest scale that keeps a text of `style` in `type` no smaller than at the usual
// text size: a count a reader at the larger sizes must read narrows no further.
double usualSizeScale(const TypeScale& type, TextStyle style);

} // namespace norvalle
