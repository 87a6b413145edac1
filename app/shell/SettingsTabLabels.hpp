#pragma once

#include <QFont>
#include <QStringList>

// The labels of the settings window's tabs: every tab shares the window's width, so a
// label wraps between its words and, where one word alone would not fit its tab, all
// labels take a font just small enough for the widest word.

namespace norvalle {

// The width of the widest word of `labels` in `font`.
double widestLabelWord(const QStringList& labels, const QFont& font);

// `font` made smaller, by as little as needed, until every word of every label fits in
// `width` pixels; `font` itself when they fit already.
QFont fittedLabelFont(const QStringList& labels, QFont font, double width);

// The lines of `label` in `font` at `width` pixels, broken between words only; a word
// wider than `width` stands on a line of its own.
QStringList labelLines(const QString& label, const QFont& font, double width);

} // namespace norvalle
