// A plain-text confirmation dialog.
#include "app/agenda/ConfirmationDialog.hpp"

#include "app/presentation/gui/PlainLabel.hpp"
#include "app/presentation/gui/PlainMenuText.hpp"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace norvalle {

ConfirmationDialog::ConfirmationDialog(QWidget* parent, const ViewEnvironment& environment,
                                       const QString& title, const QString& message,
                                       std::vector<Answer> answers, const QString& cancelLabel,
                                       std::function<void()> closed)
    : QDialog(parent), title_(title), message_(message) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::WindowModal);
    setWindowTitle(title);
    auto* column = new QVBoxLayout(this);
    auto* heading = PlainLabel::wrapped(title, this);
    heading->setObjectName("confirmationTitle");
    heading->setFont(environment.type().font(TextStyle::headline));
    column->addWidget(heading);
    auto* body = PlainLabel::wrapped(message, this);
    body->setObjectName("confirmationMessage");
    body->setFont(environment.type().font(TextStyle::body));
    body->setVisible(!message.isEmpty());
    column->addWidget(body);
    auto* box = new QDialogButtonBox(this);
    for (Answer& answer : answers) {
        QPushButton* button =
            box->addButton(plainMenuText(answer.label), QDialogButtonBox::AcceptRole);
        connect(button, &QPushButton::clicked, this, [this, act = std::move(answer.act)] {
            if (act)
                act();
            accept();
        });
        buttons_.push_back(button);
    }
    cancel_ = box->addButton(plainMenuText(cancelLabel), QDialogButtonBox::RejectRole);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    if (!buttons_.empty()) {
        buttons_.front()->setDefault(true);
        buttons_.front()->setAutoDefault(true);
    }
    column->addWidget(box);
    connect(this, &QDialog::finished, this, [closed = std::move(closed), done = false]() mutable {
        if (closed && !std::exchange(done, true))
            closed();
    });
}

} // namespace norvalle
