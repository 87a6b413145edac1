/*
 * Builds the message box for a question about changes and runs the handler of the button that
 * closes it. The text is put together first, then the buttons are added in a fixed order, and
 * their pointers later tell the click handler which one was pressed. The handlers are moved out of
 * the question into that connection, so they live on after the function returns.
 */
#include "app/shell/ChangesQuestion.hpp"

#include "app/presentation/gui/PlainMenuText.hpp"
#include "app/presentation/gui/QuestionBox.hpp"

#include <QPushButton>

namespace norvalle {

namespace {

// Opening "A", changes "b" and "c" and closing "D" give "A\nb\nc\n\nD".
std::string messageOf(const ChangesQuestion& question) {
    std::string message = question.opening;
    for (const std::string& line : question.changes)
        message += "\n" + line;
    if (!question.closing.empty())
        message += "\n\n" + question.closing;
    return message;
}

} // namespace

QuestionBox* openChangesQuestion(QWidget* parent, const ViewEnvironment& environment,
                                 ChangesQuestion question) {
    auto* box =
        new QuestionBox(parent, environment, question.icon, environment.text(question.titleKey),
                        QString::fromStdString(messageOf(question)));
    auto add = [&](const ChangesQuestionButton& button) {
        return box->addButton(plainMenuText(environment.text(button.textKey)), button.role);
    };
    QPushButton* byDefault = add(question.byDefault);
    QPushButton* other = add(question.other);
    // Stays null without a third button; the click handler checks for that before comparing.
    QPushButton* third = question.third ? add(*question.third) : nullptr;
    box->setDefaultButton(byDefault);
    box->setEscapeButton(question.escape == ChangesQuestion::Escape::byDefault ? byDefault : other);
    std::function<void()> onThird;
    if (question.third)
        onThird = std::move(question.third->pressed);
    // Once, whichever button closed the box.
    QObject::connect(box, &QMessageBox::buttonClicked, box,
                     [byDefault, other, third, onDefault = std::move(question.byDefault.pressed),
                      onOther = std::move(question.other.pressed),
                      onThird = std::move(onThird)](QAbstractButton* pressed) {
                         if (pressed == byDefault && onDefault)
                             onDefault();
                         else if (pressed == other && onOther)
                             onOther();
                         else if (third && pressed == third && onThird)
                             onThird();
                     });
    // Returns without waiting for an answer, so the connection has to be in place by now and may
    // hold no reference to `question`.
    box->open();
    return box;
}

} // namespace norvalle
