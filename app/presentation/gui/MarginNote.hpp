#pragma once

#include "app/presentation/gui/ViewEnvironment.hpp"

#include <QWidget>
#include <string>

class QLabel;

// A hand-written note in the margin, with a curved arrow pointing at what it explains.
namespace norvalle {

// A row, centred, 4 points apart: the arrow (before the text for `left` and `upLeading`,
// after it for `downTrailing`, none for `none`) and the text in "Caveat" bold, 20 points
// scaled with the text size, coralText, wrapping. The arrow frame is `arrowWidth` (30
// points scaled with the text) by three quarters of it; it is hidden from
// accessibility, and the text's accessible name is the note's text.
class MarginNote : public QWidget {
public:
    enum class Arrow { none, left, downTrailing, upLeading };

    MarginNote(ViewEnvironment environment, std::string text, Arrow arrow,
               QWidget* parent = nullptr);

    double arrowWidth() const { return environment_.type().scaled(30); }
    QLabel* label() const { return label_; }

private:
    class ArrowView;
    void apply();

    ViewEnvironment environment_;
    std::string text_;
    Arrow arrow_;
    QLabel* label_;
    ArrowView* arrowView_ = nullptr;
};

} // namespace norvalle
