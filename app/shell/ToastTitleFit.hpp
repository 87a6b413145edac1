#pragma once

#include <QFont>
#include <QString>

// A toast's text made to take few lines: the title it quotes (between “ and ”, or « and
// ») is shortened with "…" by as little as the text needs to fit, so that what happened,
// when and where stays whole. The title keeps its first few characters, by which it is
// still told apart.

namespace norvalle {

// The lines `text` wraps to, between words, in `width` pixels of `font`.
int wrappedLineCount(const QString& text, const QFont& font, int width);

// The characters of a title that a shortened title keeps at least.
inline constexpr int leastTitleCharacters = 12;

// `text` when it takes at most `lines` lines of `width` pixels in `font`; else the text
// with its quoted title cut as little as it needs, and no shorter than its first
// leastTitleCharacters where even those do not fit. A text that quotes no title is
// returned as it stands.
QString toastTextFitting(const QString& text, const QFont& font, int width, int lines);

} // namespace norvalle
