// Fitting a title to its lines: breaks between words only, and "…" where it is cut.

#include "app/presentation/gui/ElidedDocument.hpp"

#include "app/presentation/gui/TitleDocument.hpp"
#include "tests/app/presentation/gui/GuiFixture.hpp"

#include <QFontMetricsF>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>

namespace norvalle::testing {
namespace {

// Checks the shortening of a title to a number of lines, on documents laid out at a width measured
// from a sample text. Each test builds a document, has it elided, then reads back its lines or its
// plain text. Since exact cuts depend on the font's advances, the first test checks the form of
// the result, and the last compares it with a search through each possible cut. The width is fixed
// before a time is put in front, so the time takes room from the title.
class ElidedDocumentTest : public GuiFixture {
protected:
    QFont font() const { return environment().type().font(TextStyle::caption, QFont::DemiBold); }

    // The title laid out at the width of `widthText` in the font, as the week's blocks are.
    std::unique_ptr<QTextDocument> title(const QString& text, const QString& widthText) const {
        // The width below is measured in this same font and rounded up, so that a text as wide as
        // its sample is not wrapped for a fraction of a pixel.
        auto document = makeTitleDocument({text.toStdString(), "car", false}, environment(), font(),
                                          Qt::black, 1);
        document->setTextWidth(std::ceil(QFontMetricsF(font()).horizontalAdvance(widthText)));
        return document;
    }

    // The laid-out lines' texts.
    static QStringList lines(const QTextDocument& document) {
        (void)document.size();
        QStringList found;
        // Asking for the size above makes Qt lay the document out; the lines do not exist before
        // that. Only the first block is read, as a title is one paragraph.
        const QTextBlock block = document.begin();
        for (int index = 0; index < block.layout()->lineCount(); ++index) {
            const QTextLine line = block.layout()->lineAt(index);
            // A line's start counts from the start of its block, and its length includes the space
            // it was broken at, hence "Contrôle " with its space in the expected lines.
            found << block.text().mid(line.textStart(), line.textLength());
        }
        return found;
    }
};

TEST_F(ElidedDocumentTest, ATitleBreaksBetweenWordsAndEndsWithAnEllipsisWhereItIsCut) {
    const struct {
        const char* name;
        QString text;
        QString width;
        int lines;
        QStringList expected;
    } cases[] = {
        {"fits as it is",
         "Contrôle chez le garagiste",
         "Contrôle chez le garagiste",
         1,
         {"Contrôle chez le garagiste"}},
        {"wraps at the space, not inside the word",
         "Contrôle chez",
         "Contrôle ch",
         2,
         {"Contrôle ", "chez"}},
        {"too long for the lines",
         "Contrôle chez le garagiste",
         "Contrôle ch",
         2,
         {"Contrôle ", "chez le…"}},
        {"one line cut after its last whole word",
         "Contrôle chez le garagiste",
         "Contrôle chez le",
         1,
         {"Contrôle chez le…"}},
        {"a word wider than the line", "Renouvellement", "Renouv", 2, {"Renou…"}},
    };
    for (const auto& c : cases) {
        const auto document = title(c.text, c.width);
        // Whether a cut is expected follows from the table: "Contrôle " and "chez" join to the
        // whole text, so nothing may be cut, while "chez le…" differs from it.
        const bool cut = elideToLines(*document, c.lines);
        EXPECT_EQ(cut, c.expected.join("") != c.text) << c.name;
        EXPECT_TRUE(fitsInLines(*document, c.lines)) << c.name;
        const QStringList found = lines(*document);
        // Stops here when empty, since the last line is read below.
        ASSERT_FALSE(found.isEmpty()) << c.name;
        // Every line but the last ends at a space: no word is split.
        for (int index = 0; index + 1 < found.size(); ++index)
            EXPECT_TRUE(found[index].endsWith(' '))
                << c.name << ": " << found.join("|").toStdString();
        // The exact cut depends on the font's advances: its start and its ellipsis do not.
        EXPECT_EQ(found.size(), c.expected.size())
            << c.name << ": " << found.join("|").toStdString();
        if (cut) {
            // The ellipsis is one QChar, so chopping one leaves the kept text, which must be an
            // unchanged start of the title.
            EXPECT_TRUE(found.back().endsWith(QStringLiteral("…"))) << c.name;
            EXPECT_TRUE(c.text.startsWith(found.join("").chopped(1))) << c.name;
        } else {
            EXPECT_EQ(found, c.expected) << c.name;
        }
    }
}

// The last argument is how many characters at the start must stay: "09:30  " is five characters
// and two spaces, so 7. The line has room for about three letters of the title after them.
TEST_F(ElidedDocumentTest, TheKeptStartIsNeverCut) {
    auto document = title("Contrôle chez le garagiste", "09:30  Con");
    QTextCursor cursor(document.get());
    // A new cursor stands at position 0, so the time goes in front of the title.
    cursor.insertText(QStringLiteral("09:30  "));
    elideToLines(*document, 1, 7);
    const QString text = document->toPlainText();
    EXPECT_TRUE(text.startsWith(QStringLiteral("09:30"))) << text.toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral("…"))) << text.toStdString();
}

// Whatever the text, the width and the kept start, the cut is the longest that fits: what
// a cut at each place in turn would keep, tried on a fresh copy of the document.
TEST_F(ElidedDocumentTest, TheCutIsTheLongestThatFits) {
    const QString time = QStringLiteral("09:30  ");
    const struct {
        QString text;
        QString width;
        int lines;
        bool withTime;
    } cases[] = {
        {"Contrôle chez le garagiste", "Contrôle ch", 2, false},
        {"Contrôle chez le garagiste", "Contrôle chez le", 1, false},
        {"Renouvellement du passeport", "Renouv", 2, false},
        {"Réunion d'équipe hebdomadaire avec le client", "Réunion d'équi", 2, true},
        {"Réunion d'équipe hebdomadaire", "09:30  Réunion", 1, true},
        {"Point   avec    des     espaces", "Point   avec", 1, false},
        {"Anniversaire de Zoé 🎂 au parc des Buttes", "Anniversaire de", 2, false},
    };
    for (const auto& c : cases) {
        // A fresh document for each use, since both eliding and trying a cut change it.
        const auto made = [&] {
            auto document = title(c.text, c.width);
            if (c.withTime)
                QTextCursor(document.get()).insertText(time);
            return document;
        };
        const int kept = c.withTime ? int(time.size()) : 0;
        const auto document = made();
        // Each row must really need a cut; a title that fits would leave nothing to compare.
        ASSERT_TRUE(elideToLines(*document, c.lines, kept)) << c.text.toStdString();
        QString longest;
        const QString whole = made()->toPlainText();
        // Starts one character past the kept start and stops before the whole length, which would
        // be no cut.
        for (int end = kept + 1; end < whole.size(); ++end) {
            // A character such as the cake is two QChars; ending after the first would leave half
            // of it.
            if (whole.at(end - 1).isHighSurrogate())
                continue;
            auto trial = made();
            QTextCursor cursor(trial.get());
            cursor.setPosition(end);
            cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
            cursor.removeSelectedText();
            // Spaces before the ellipsis are dropped, so several cuts can give the same text: ends
            // 12 to 16 of "Point   avec    des" all give "Point   avec…". The kept time is not
            // reached, because a letter of the title follows it.
            while (trial->toPlainText().endsWith(' '))
                cursor.deletePreviousChar();
            cursor.insertText(QStringLiteral("…"));
            // The option is a copy and must be set back to take effect. Wrapping at words only
            // keeps a trial from fitting by splitting a word.
            QTextOption option = trial->defaultTextOption();
            option.setWrapMode(QTextOption::WordWrap);
            trial->setDefaultTextOption(option);
            // The ends grow, so the last trial that fits is the longest. If none fits, the text
            // stays empty and the comparison fails.
            if (fitsInLines(*trial, c.lines))
                longest = trial->toPlainText();
        }
        EXPECT_EQ(document->toPlainText().toStdString(), longest.toStdString())
            << c.text.toStdString() << " at " << c.width.toStdString();
    }
}

} // namespace
} // namespace norvalle::testing
