#pragma once

#include "app/presentation/gui/QuestionBox.hpp"
#include "app/presentation/gui/ViewEnvironment.hpp"

#include <QString>
#include <functional>
#include <vector>

class QPushButton;

// A window-modal question with a title and a message in plain text, one or more answers
// and a cancel button, asked in the program's question box. The first answer is the
// default (Return); Escape cancels. It is opened with open(), never exec(), and deletes
// itself when closed.
namespace norvalle {

class ConfirmationDialog final : public QuestionBox {
public:
    struct Answer {
        QString label;
        std::function<void()> act;
    };

    // `closed` runs once however the dialog closes, after the chosen answer's action.
    ConfirmationDialog(QWidget* parent, const ViewEnvironment& environment, const QString& title,
                       const QString& message, std::vector<Answer> answers,
                       const QString& cancelLabel, std::function<void()> closed);

    QPushButton* answerButton(std::size_t index) const { return buttons_.at(index); }
    QPushButton* cancelButton() const { return cancel_; }
    const QString& titleText() const { return title_; }
    const QString& messageText() const { return message(); }

private:
    std::vector<QPushButton*> buttons_;
    QPushButton* cancel_ = nullptr;
    QString title_;
};

} // namespace norvalle
