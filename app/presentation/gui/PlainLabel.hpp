#pragma once

#include <QFont>
#include <QLabel>
#include <QMargins>
#include <optional>

// A label that shows its text as it stands, never as markup: QLabel guesses rich text
// from the text by default, so a title typed as "<b>x</b>" would show in bold. Every
// label that shows other people's texts, or a translation holding them, is one.

namespace norvalle {

class PlainLabel : public QLabel {
    Q_OBJECT

public:
    explicit PlainLabel(QWidget* parent = nullptr);
    explicit PlainLabel(const QString& text, QWidget* parent = nullptr);

    // One that wraps its text at word boundaries.
    static PlainLabel* wrapped(const QString& text, QWidget* parent);

    // QLabel lays its text out anew at each ask, and layouts ask many times for one
    // width: the last answer is kept while nothing it depends on changes.
    int heightForWidth(int width) const override;
    // A wrapped label answers its height for a width whatever size policy it was given:
    // QLabel sets that flag only at its next text or font, so a label given a policy
    // after its text would take its unwrapped height until then.
    bool hasHeightForWidth() const override;

private:
    struct HeightAsked {
        int width;
        QString text;
        QFont font;
        bool wordWrap;
        int margin;
        int indent;
        QMargins contents;
        bool operator==(const HeightAsked&) const = default;
    };
    mutable std::optional<HeightAsked> asked_;
    mutable int answer_ = 0;
};

} // namespace norvalle
