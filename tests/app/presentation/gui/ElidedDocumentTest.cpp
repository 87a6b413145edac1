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

class ElidedDocumentTest : public GuiFixture {
protected:
    QFont font() const { return environment().type().font(TextStyle::caption, QFont::DemiBold); }

    // The title laid out at the width of `widthText` in the font, as the week's blocks are.
    std::unique_ptr<QTextDocument> title(const QString& text, const QString& widthText) const {
        auto document = makeTitleDocument({text.toStdString(), "car", false}, environment(), font(),
                                          Qt::black, 1);
        document->setTextWidth(std::ceil(QFontMetricsF(font()).horizontalAdvance(widthText)));
        return document;
    }

    // The laid-out lines' texts.
    static QStringList lines(const QTextDocument& document) {
        (void)document.size();
        QStringList found;
        const QTextBlock block = document.begin();
        for (int index = 0; index < block.layout()->lineCount(); ++index) {
            const QTextLine line = block.layout()->lineAt(index);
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
        const bool cut = elideToLines(*document, c.lines);
        EXPECT_EQ(cut, c.expected.join("") != c.text) << c.name;
        EXPECT_TRUE(fitsInLines(*document, c.lines)) << c.name;
        const QStringList found = lines(*document);
        ASSERT_FALSE(found.isEmpty()) << c.name;
        // Every line but the last ends at a space: no word is split.
        for (int index = 0; index + 1 < found.size(); ++index)
            EXPECT_TRUE(found[index].endsWith(' '))
                << c.name << ": " << found.join("|").toStdString();
        // The exact cut depends on the font's advances: its start and its ellipsis do not.
        EXPECT_EQ(found.size(), c.expected.size())
            << c.name << ": " << found.join("|").toStdString();
        if (cut) {
            EXPECT_TRUE(found.back().endsWith(QStringLiteral("…"))) << c.name;
            EXPECT_TRUE(c.text.startsWith(found.join("").chopped(1))) << c.name;
        } else {
            EXPECT_EQ(found, c.expected) << c.name;
        }
    }
}

TEST_F(ElidedDocumentTest, TheKeptStartIsNeverCut) {
    auto document = title("Contrôle chez le garagiste", "09:30  Con");
    QTextCursor cursor(document.get());
    cursor.insertText(QStringLiteral("09:30  "));
    elideToLines(*document, 1, 7);
    const QString text = document->toPlainText();
    EXPECT_TRUE(text.startsWith(QStringLiteral("09:30"))) << text.toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral("…"))) << text.toStdString();
}

} // namespace
} // namespace norvalle::testing
