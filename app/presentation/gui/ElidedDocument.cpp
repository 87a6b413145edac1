#include "app/presentation/gui/ElidedDocument.hpp"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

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
    const int length = document.characterCount() - 1;
    // The longest cut that fits, searched between what must stay and the whole text.
    int fits = kept;
    int low = kept + 1;
    int high = length - 1;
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
