#include "app/presentation/gui/ElidedDocument.hpp"

#include <QFontMetricsF>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <optional>
#include <utility>
#include <vector>

namespace norvalle {
namespace {

// Half a pixel of rounding between a line's advance and the width it was laid out in.
constexpr double widthTolerance = 0.5;

void wrapAtWords(QTextDocument& document) {
    QTextOption option = document.defaultTextOption();
    if (option.wrapMode() == QTextOption::WordWrap)
        return;
    option.setWrapMode(QTextOption::WordWrap);
    document.setDefaultTextOption(option);
}

// The document's text up to `end`, followed by the ellipsis in the format of the last
// character kept.
void cutAt(QTextDocument& document, int end) {
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    cursor.setPosition(end);
    cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    // A cut after a space would leave "word …": the ellipsis follows the last word.
    while (end > 0 && document.characterAt(end - 1).isSpace()) {
        cursor.deletePreviousChar();
        --end;
    }
    cursor.insertText(QStringLiteral("…"));
    cursor.endEditBlock();
}

// The laid-out line where the text must be cut: the first wider than the text width, or
// the last line allowed where more follow. Null where every line may stay.
std::optional<std::pair<QTextBlock, QTextLine>> lineToCut(const QTextDocument& document,
                                                          int lines) {
    const double width = document.textWidth();
    int count = 0;
    std::optional<std::pair<QTextBlock, QTextLine>> last;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        if (!layout)
            continue;
        for (int index = 0; index < layout->lineCount(); ++index) {
            const QTextLine line = layout->lineAt(index);
            if (++count > lines)
                return last;
            if (width > 0 && line.naturalTextWidth() > width + widthTolerance)
                return std::pair{block, line};
            last = std::pair{block, line};
        }
    }
    return std::nullopt;
}

// The places a cut in `line` may end, farthest first, each with where it stands across
// the line: those in the line (its trailing spaces give way to the "…"), led by those in
// the next line's first word, a part of which may yet join the line.
std::vector<std::pair<int, double>> placesToCut(const QTextBlock& block, const QTextLine& line) {
    const QTextLayout* layout = block.layout();
    const QString text = block.text();
    const int lineStart = line.textStart();
    const int lineEnd = lineStart + line.textLength();
    std::vector<std::pair<int, double>> places;
    if (line.lineNumber() + 1 < layout->lineCount()) {
        const QTextLine next = layout->lineAt(line.lineNumber() + 1);
        int wordEnd = next.textStart();
        while (wordEnd < text.size() && !text.at(wordEnd).isSpace())
            ++wordEnd;
        const double nextLeft = next.cursorToX(next.textStart());
        for (int end = wordEnd; end > next.textStart(); end = layout->previousCursorPosition(end))
            places.emplace_back(end, line.cursorToX(lineEnd) + next.cursorToX(end) - nextLeft);
    }
    for (int position = lineEnd; position > lineStart;
         position = layout->previousCursorPosition(position)) {
        int end = position;
        while (end > lineStart && text.at(end - 1).isSpace())
            --end;
        if (end > lineStart)
            places.emplace_back(end, line.cursorToX(end));
    }
    return places;
}

// Where the cut most likely falls, read from the uncut layout: the farthest place after
// which "…" still fits in the text width, or 0 where there is none after the kept start.
int likelyCut(const QTextDocument& document, int lines, int kept) {
    const auto found = lineToCut(document, lines);
    if (!found)
        return 0;
    const auto& [block, line] = *found;
    const double width = document.textWidth() > 0 ? document.textWidth() : line.width();
    // The "…" takes the font of the character it follows: measured once per font met.
    std::optional<std::pair<QFont, double>> ellipsis;
    for (const auto& [end, x] : placesToCut(block, line)) {
        if (block.position() + end <= kept)
            return 0;
        QTextCursor cursor(block);
        cursor.setPosition(block.position() + end);
        const QFont font = cursor.charFormat().font();
        if (!ellipsis || ellipsis->first != font)
            ellipsis = {font, QFontMetricsF(font).horizontalAdvance(QStringLiteral("…"))};
        if (x + ellipsis->second <= width + widthTolerance)
            return block.position() + end;
    }
    return 0;
}

} // namespace

bool fitsInLines(const QTextDocument& document, int lines) {
    const double width = document.textWidth();
    // Asking for the size lays the document out.
    (void)document.size();
    int count = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        if (!layout)
            continue;
        for (int index = 0; index < layout->lineCount(); ++index) {
            if (++count > lines)
                return false;
            if (width > 0 && layout->lineAt(index).naturalTextWidth() > width + widthTolerance)
                return false;
        }
    }
    return true;
}

bool elideToLines(QTextDocument& document, int lines, int kept) {
    wrapAtWords(document);
    if (fitsInLines(document, lines))
        return false;
    // Each trial cut is one edit, undone after it is measured, so that the text keeps
    // its inline objects and their handlers.
    const bool undoes = document.isUndoRedoEnabled();
    document.setUndoRedoEnabled(true);
    // The cut read from the layout mostly fits at the first try: where shaping differs once
    // cut, the longest cut that fits is searched between what must stay and that cut.
    int high = document.characterCount() - 2;
    if (const int likely = likelyCut(document, lines, kept); likely > kept) {
        cutAt(document, likely);
        if (fitsInLines(document, lines)) {
            document.clearUndoRedoStacks();
            document.setUndoRedoEnabled(undoes);
            return true;
        }
        document.undo();
        high = likely - 1;
    }
    int fits = kept;
    int low = kept + 1;
    while (low <= high) {
        const int middle = low + (high - low) / 2;
        cutAt(document, middle);
        const bool fitted = fitsInLines(document, lines);
        document.undo();
        if (fitted) {
            fits = middle;
            low = middle + 1;
        } else {
            high = middle - 1;
        }
    }
    cutAt(document, fits);
    document.clearUndoRedoStacks();
    document.setUndoRedoEnabled(undoes);
    return true;
}

} // namespace norvalle
