#pragma once

#include <QFont>
#include <QLabel>
#include <QMargins>
#include <array>
#include <cstddef>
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

    // QLabel lays its text out anew at each ask, and layouts ask many times, in turn for
    // a few widths: the last few answers are kept while nothing else they depend on
    // changes.
    int heightForWidth(int width) const override;
    // A wrapped label answers its height for a width whatever size policy it was given:
    // QLabel sets that flag only at its next text or font, so a label given a policy
    // after its text would take its unwrapped height until then.
    bool hasHeightForWidth() const override;

private:
    // What a height depends on besides the width.
    struct HeightBasis {
        QString text;
        QFont font;
        bool wordWrap;
        int margin;
        int indent;
        QMargins contents;
        bool operator==(const HeightBasis&) const = default;
    };
    struct HeightAnswer {
        int width;
        int height;
    };
    static constexpr std::size_t keptAnswers = 4;
    mutable std::optional<HeightBasis> basis_;
    // The most recent first.
    mutable std::array<HeightAnswer, keptAnswers> answers_{};
    mutable std::size_t answerCount_ = 0;
};

} // namespace norvalle
