#include "app/presentation/gui/PlainLabel.hpp"

#include <algorithm>

namespace norvalle {

PlainLabel::PlainLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
}

PlainLabel::PlainLabel(const QString& text, QWidget* parent) : QLabel(parent) {
    // Plain before the text is set, so no guess is ever made on it.
    setTextFormat(Qt::PlainText);
    setText(text);
}

PlainLabel* PlainLabel::wrapped(const QString& text, QWidget* parent) {
    auto* label = new PlainLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

bool PlainLabel::hasHeightForWidth() const {
    return wordWrap() || QLabel::hasHeightForWidth();
}

int PlainLabel::heightForWidth(int width) const {
    HeightBasis basis{text(), font(), wordWrap(), margin(), indent(), contentsMargins()};
    if (basis_ != basis) {
        basis_ = std::move(basis);
        answerCount_ = 0;
    }
    const auto kept = answers_.begin() + static_cast<std::ptrdiff_t>(answerCount_);
    auto found = std::find_if(answers_.begin(), kept,
                              [width](const HeightAnswer& a) { return a.width == width; });
    if (found == kept) {
        // A new answer takes the next free place, or the oldest one's when all are taken.
        answerCount_ = std::min(answerCount_ + 1, keptAnswers);
        found = answers_.begin() + static_cast<std::ptrdiff_t>(answerCount_ - 1);
        *found = HeightAnswer{width, QLabel::heightForWidth(width)};
    }
    // The answer moves to the front.
    std::rotate(answers_.begin(), found, found + 1);
    return answers_.front().height;
}

} // namespace norvalle
