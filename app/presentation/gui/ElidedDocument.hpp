#pragma once

class QTextDocument;

// Fitting a laid-out text to a number of lines at its text width: it breaks between words
// only, and a text that takes more lines, or holds a word wider than a line, ends with
// "…" at the last place where what is kept still fits.
namespace norvalle {

// Sets the document to wrap at word boundaries only and cuts it as above; the first
// `kept` characters are never cut. Whether the text was cut.
bool elideToLines(QTextDocument& document, int lines, int kept = 0);

// Whether the document's text takes at most `lines` lines, none wider than its text width.
bool fitsInLines(const QTextDocument& document, int lines);

} // namespace norvalle
