#pragma once

#include <QLabel>

// A label that shows its text as it stands, never as markup: QLabel guesses rich text
// from the text by default, so a title typed as "<b>x</b>" would show in bold. Every
// label that shows other people's texts, or a translation holding them, is one.

namespace norvalle {

class PlainLabel : public QLabel {
public:
    explicit PlainLabel(QWidget* parent = nullptr);
    explicit PlainLabel(const QString& text, QWidget* parent = nullptr);

    // One that wraps its text at word boundaries.
    static PlainLabel* wrapped(const QString& text, QWidget* parent);
};

} // namespace norvalle
