#pragma once

// The shape the questions about changes not saved or not written share (a quit while the
// book or the calendars lack some, opening a replaced book that lacks them): a message
// that names the changes one to a line, and two or three buttons, the first the default.

#include <QMessageBox>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class QWidget;

namespace norvalle {

struct ViewEnvironment;
class QuestionBox;

// A button of the question: the key of its text, its role, and what pressing it does
// (nothing when empty).
struct ChangesQuestionButton {
    std::string_view textKey;
    QMessageBox::ButtonRole role;
    std::function<void()> pressed;
};

struct ChangesQuestion {
    QMessageBox::Icon icon;
    std::string_view titleKey;
    // The message: its opening, then each change on a line of its own, then, after a
    // blank line, its closing unless that is empty.
    std::string opening;
    std::vector<std::string> changes;
    std::string closing = {};
    // The default button, placed first, and the other one.
    ChangesQuestionButton byDefault;
    ChangesQuestionButton other;
    // The button Escape presses.
    enum class Escape { byDefault, other } escape;
    // A third button, placed last, where the question offers one.
    std::optional<ChangesQuestionButton> third = std::nullopt;
};

// A button's `pressed` that gives `answer` the answer `given`.
template <class Answer>
std::function<void()> answering(std::function<void(Answer)> answer, Answer given) {
    return [answer = std::move(answer), given] { answer(given); };
}

// Opens the question over `parent` with open(); each button calls its `pressed` once
// when it closes the box. The default button is the box's defaultButton().
QuestionBox* openChangesQuestion(QWidget* parent, const ViewEnvironment& environment,
                                 ChangesQuestion question);

} // namespace norvalle
