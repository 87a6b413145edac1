/*
 * Builds the card's rows of symbol and text. makeSymbolText() makes the common row; the status and
 * call lines call it with an empty text, then look up the text label inside and give it coloured
 * rich text. Fonts and colours come in as plain values, so a row keeps the look it was made with
 * and has to be built again for another.
 */
#include "app/pile/CardLines.hpp"

#include "app/pile/PileLook.hpp"
#include "app/pile/PileTexts.hpp"
#include "app/presentation/gui/LinesText.hpp"
#include "app/presentation/gui/PlainLabel.hpp"
#include "app/presentation/gui/ShellLook.hpp"
#include "app/presentation/gui/Symbols.hpp"

#include <QHBoxLayout>
#include <QLabel>

namespace norvalle {

QWidget* makeSymbolText(const ViewEnvironment& environment, const std::string& symbol,
                        const QColor& symbolColor, const QString& text, const QFont& font,
                        const QColor& color, QWidget* parent, std::optional<int> maxLines) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    if (!symbol.empty()) {
        auto* icon = new QLabel(row);
        // The symbol is a little smaller than the line: a font height of 20 gives a side of 18.
        // The image is asked for at a ratio of 2.
        const double side = QFontMetricsF(font).height() * 0.9;
        QPixmap pixmap =
            QPixmap::fromImage(environment.symbols->image(symbol, symbolColor, side, 2));
        icon->setPixmap(pixmap);
        icon->setAlignment(Qt::AlignTop);
        layout->addWidget(icon, 0, Qt::AlignTop);
    }
    // Only the branch without a line limit makes a label that the callers below can find as a
    // QLabel and fill with rich text.
    QWidget* label = maxLines ? static_cast<QWidget*>(new LinesText(text, *maxLines, row))
                              : PlainLabel::wrapped(text, row);
    label->setFont(font);
    setTextColor(*label, color);
    layout->addWidget(label, 1);
    return row;
}

// Splits the runs: text runs are joined into one piece of HTML, so they wrap as a single
// paragraph, while a symbol run goes to the icon. Should there be several symbol runs, the last
// one is shown.
QWidget* makeStatusLineText(const ViewEnvironment& environment,
                            const std::vector<StatusRun<QColor>>& runs, const QFont& font,
                            QWidget* parent) {
    std::string symbol;
    QColor symbolColor;
    QString html;
    for (const StatusRun<QColor>& run : runs) {
        if (run.kind == StatusRun<QColor>::Kind::symbol) {
            symbol = run.content;
            symbolColor = run.style;
            continue;
        }
        // Escaping keeps characters such as < and & as text instead of markup. HexArgb carries the
        // colour's alpha along.
        html += QString("<span style=\"color:%1\">%2</span>")
                    .arg(run.style.name(QColor::HexArgb),
                         QString::fromStdString(run.content).toHtmlEscaped());
    }
    QWidget* row =
        makeSymbolText(environment, symbol, symbolColor, {}, font,
                       PileLook::textColor(environment, PileLook::Tone::primary), parent);
    // Icon and text are both QLabels directly under the row; the text is the one with no pixmap.
    // This rests on the symbol having an image.
    for (QLabel* label : row->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (label->pixmap().isNull()) {
            label->setTextFormat(Qt::RichText);
            label->setText(html);
        }
    }
    return row;
}

QWidget* makeTargetLine(const ViewEnvironment& environment, const CardLines::Target& target,
                        QWidget* parent) {
    // A target counted with "since" is already past, and only its text changes colour; the
    // calendar keeps the secondary tone.
    const bool late = target.key == CardLines::Target::Key::since;
    return makeSymbolText(environment, "calendar",
                          PileLook::textColor(environment, PileLook::Tone::secondary),
                          QString::fromStdString(PileTexts::targetText(*environment.texts, target)),
                          environment.type().font(TextStyle::callout),
                          late ? environment.color(ColorTokens::coralText)
                               : PileLook::textColor(environment, PileLook::Tone::primary),
                          parent);
}

QWidget* makeCallLine(const ViewEnvironment& environment, const CardLines::Call& call,
                      QWidget* parent) {
    const QColor petrol = environment.color(ColorTokens::petrol);
    QWidget* row = makeSymbolText(
        environment, "phone.fill", petrol, {}, environment.type().font(TextStyle::callout),
        PileLook::textColor(environment, PileLook::Tone::primary), parent);
    // Two runs in one wrapping text: the call in semibold and its colour, then why.
    auto* label = row->findChild<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
    // Finds the text label as makeStatusLineText() does, by its missing pixmap.
    for (QLabel* found : row->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (found->pixmap().isNull()) {
            label = found;
        }
    }
    const QColor callColor =
        call.key == CardLines::Call::Key::now ? environment.color(ColorTokens::coralText) : petrol;
    label->setTextFormat(Qt::RichText);
    // All three strings go into one arg() call, so a "%3" inside the call text stays as it is;
    // chained calls would replace it with the reason.
    label->setText(QString("<span style=\"font-weight:600; color:%1\">%2</span> %3")
                       .arg(callColor.name(),
                            QString::fromStdString(PileTexts::callText(*environment.texts, call))
                                .toHtmlEscaped(),
                            QString::fromStdString(PileTexts::callWhyText(*environment.texts, call))
                                .toHtmlEscaped()));
    return row;
}

} // namespace norvalle
