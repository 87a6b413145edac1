/*
 * Rebreaks a button's text to suit its width while whole_ keeps the unbroken original. Size
 * queries measure candidate texts without touching the button; only resizeEvent changes the text
 * shown. Measuring and showing both go through linesFor, so the height promised for a width
 * matches the lines drawn at it.
 */
#include "app/presentation/gui/WrappingButton.hpp"

#include <QResizeEvent>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionButton>
#include <algorithm>

namespace norvalle {

WrappingButton::WrappingButton(const QString& text, QWidget* parent)
    : QPushButton(text, parent), whole_(text) {
    QSizePolicy policy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // A doubled ampersand is Qt's escape for a literal one, so "Save && close" is announced as
    // "Save & close".
    setAccessibleName(QString(text).replace(QLatin1String("&&"), QLatin1String("&")));
}

QSize WrappingButton::sizeAround(const QString& text) const {
    // As QPushButton measures itself, for any text.
    QStyleOptionButton option;
    initStyleOption(&option);
    int width = 0;
    int height = 0;
    if (!icon().isNull()) {
        width += option.iconSize.width() + 4;
        height = option.iconSize.height();
    }
    const QSize textSize = fontMetrics().size(Qt::TextShowMnemonic, text);
    width += textSize.width();
    height = std::max(height, textSize.height());
    option.rect.setSize({width, height});
    return style()->sizeFromContents(QStyle::CT_PushButton, &option, {width, height}, this);
}

QString WrappingButton::linesFor(int width) const {
    // What the style and icon add around the text: a 140 wide button with 100 of text leaves 40,
    // so at width 120 the lines get 80.
    const int chrome = sizeAround(whole_).width() - fontMetrics().size(0, whole_).width();
    const int room = width - chrome;
    QStringList lines;
    for (const QString& word : whole_.split(' ', Qt::SkipEmptyParts)) {
        // A word that is too wide still gets its own line; words are never split.
        if (!lines.isEmpty() &&
            fontMetrics().size(Qt::TextShowMnemonic, lines.back() + ' ' + word).width() <= room)
            lines.back() += ' ' + word;
        else
            lines.push_back(word);
    }
    return lines.join('\n');
}

QSize WrappingButton::sizeHint() const {
    return sizeAround(whole_);
}

QSize WrappingButton::minimumSizeHint() const {
    // Its longest word on a line.
    QString longest;
    for (const QString& word : whole_.split(' ', Qt::SkipEmptyParts))
        if (fontMetrics().horizontalAdvance(word) > fontMetrics().horizontalAdvance(longest))
            longest = word;
    const QSize size = sizeAround(longest);
    return {size.width(), heightForWidth(size.width())};
}

int WrappingButton::heightForWidth(int width) const {
    return width >= sizeHint().width() ? sizeHint().height() : sizeAround(linesFor(width)).height();
}

void WrappingButton::changeEvent(QEvent* event) {
    QPushButton::changeEvent(event);
    // The hints are computed from the font and style, so the parent layout must ask for them
    // again.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        updateGeometry();
}

void WrappingButton::resizeEvent(QResizeEvent* event) {
    QPushButton::resizeEvent(event);
    // Starts from whole_ rather than text(), which may already hold breaks, so a widened button
    // returns to one line.
    const QString shown = width() >= sizeHint().width() ? whole_ : linesFor(width());
    if (shown != text())
        setText(shown);
}

} // namespace norvalle
