// A plain-text confirmation dialog.
#include "app/agenda/ConfirmationDialog.hpp"

#include "app/presentation/gui/PlainMenuText.hpp"
#include "app/presentation/gui/ProminentButton.hpp"

#include <QPushButton>
#include <memory>

namespace norvalle {

ConfirmationDialog::ConfirmationDialog(QWidget* parent, const ViewEnvironment& environment,
                                       const QString& title, const QString& message,
                                       std::vector<Answer> answers, const QString& cancelLabel,
                                       std::function<void()> closed)
    : QuestionBox(parent, environment, NoIcon, title, message), title_(title) {
    setWindowModality(Qt::WindowModal);
    auto acts = std::make_shared<std::vector<std::function<void()>>>();
    for (Answer& answer : answers) {
        buttons_.push_back(addButton(plainMenuText(answer.label), AcceptRole));
        acts->push_back(std::move(answer.act));
    }
    cancel_ = addButton(plainMenuText(cancelLabel), RejectRole);
    if (!buttons_.empty()) {
        setDefaultButton(buttons_.front());
        // Return presses the button drawn as the way on, as in every question: here the
        // first answer, where the done question's is its cancel button.
        makeProminent(*buttons_.front(), environment);
    }
    setEscapeButton(cancel_);
    // The box tells the press before it closes: the answer acts first.
    connect(this, &QMessageBox::buttonClicked, this, [this, acts](QAbstractButton* pressed) {
        for (std::size_t index = 0; index < buttons_.size(); ++index)
            if (pressed == buttons_[index] && (*acts)[index])
                (*acts)[index]();
    });
    connect(this, &QDialog::finished, this, [closed = std::move(closed), done = false]() mutable {
        if (closed && !std::exchange(done, true))
            closed();
    });
}

} // namespace norvalle
