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
    const auto found = std::find_if(answers_.begin(), kept,
                                    [width](const HeightAnswer& a) { return a.width == width; });
    const HeightAnswer answer =
        found != kept ? *found : HeightAnswer{width, QLabel::heightForWidth(width)};
    // The answer moves to the front; a new one drops the oldest when all places are taken.
    const auto end = found != kept                ? found + 1
                     : answerCount_ < keptAnswers ? kept + 1
                                                  : answers_.end();
    std::rotate(answers_.begin(), end - 1, end);
    answers_.front() = answer;
    answerCount_ = std::min(answerCount_ + (found == kept ? 1 : 0), keptAnswers);
    return answer.height;
}

} // namespace norvalle
