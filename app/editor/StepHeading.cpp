/*
 * Stacks a heading over an empty column that the caller fills with controls, and draws a warning
 * mark on the heading while its answer is a guess. setGuess() records the state and its spoken
 * meaning, then showMark() draws it; a change of look draws it again.
 */
#include "app/editor/StepHeading.hpp"

#include "app/editor/MarkedLabel.hpp"
#include "app/presentation/gui/LookFollowing.hpp"
#include "app/presentation/gui/PlainLabel.hpp"
#include "app/presentation/gui/Symbols.hpp"

#include <QVBoxLayout>

namespace norvalle {
// Without symbols this gives a null pixmap, the same value showMark() uses for no mark.
QPixmap guessMark(const ViewEnvironment& environment, double side, double devicePixelRatio) {
    if (!environment.symbols)
        return {};
    return QPixmap::fromImage(environment.symbols->image("exclamationmark.triangle.fill",
                                                         environment.color(ColorTokens::coral),
                                                         side, devicePixelRatio));
}

StepHeading::StepHeading(const ViewEnvironment& environment, const QString& question,
                         QWidget* parent)
    : QWidget(parent), environment_(environment) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    heading_ = new MarkedLabel(question, this);
    heading_->setAccessibleName(question);
    followFont(*heading_, environment_, TextStyle::headline);
    column->addWidget(heading_);
    content_ = new QVBoxLayout;
    content_->setContentsMargins(0, 0, 0, 0);
    content_->setSpacing(6);
    column->addLayout(content_);
    whenLookChanges(*this, environment_, [this] { showMark(); });
}

void StepHeading::setGuess(bool isGuess) {
    // Both the flag and the drawn mark must agree before the call is skipped, so a guess whose
    // mark is absent is tried again next time.
    if (isGuess == isGuess_ && heading_->hasMark() == isGuess)
        return;
    isGuess_ = isGuess;
    const QString meaning = isGuess ? environment_.text("add.assistGuess") : QString();
    // Qt 6.4 offers no accessible value for a label: the description carries it.
    heading_->setAccessibleDescription(meaning);
    heading_->setToolTip(meaning);
    showMark();
}

void StepHeading::showMark() {
    // The mark follows the heading's font: a height of 20 gives a side of 16.
    const double side = QFontMetricsF(heading_->font()).height() * 0.8;
    heading_->setMark(isGuess_ ? guessMark(environment_, side, devicePixelRatioF()) : QPixmap());
}

} // namespace norvalle
