#pragma once

// A question of the thing form: its heading in the headline style, with the warning
// mark after its last word while the answer is still the assistant's guess, above the
// question's controls. The mark's meaning is the heading's accessible description and
// tooltip.

#include "app/presentation/gui/ViewEnvironment.hpp"

#include <QWidget>

class QVBoxLayout;

namespace norvalle {

class MarkedLabel;

class StepHeading final : public QWidget {
public:
    StepHeading(const ViewEnvironment& environment, const QString& question, QWidget* parent);

    // The column under the heading that holds the question's controls.
    QVBoxLayout* content() const { return content_; }
    void setGuess(bool isGuess);
    bool isGuess() const { return isGuess_; }
    MarkedLabel* headingLabel() const { return heading_; }

private:
    void showMark();

    ViewEnvironment environment_;
    MarkedLabel* heading_;
    QVBoxLayout* content_;
    bool isGuess_ = false;
};

// The warning mark alone, at the given side, in coral.
QPixmap guessMark(const ViewEnvironment& environment, double side, double devicePixelRatio);

} // namespace norvalle
