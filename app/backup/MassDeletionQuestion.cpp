/*
 * Lays out a warning title, a message and two buttons, and passes the user's choice to the runner.
 * The widget keeps no answer of its own: whether the buttons can be pressed is read from the
 * runner at the start and at each change it signals. The message stays empty until setHeld() is
 * called, and each further call replaces it.
 */
#include "app/backup/MassDeletionQuestion.hpp"

#include "app/backup/BackupRunner.hpp"
#include "app/backup/BackupTabTexts.hpp"
#include "app/backup/ButtonRow.hpp"
#include "app/backup/SymbolTextRow.hpp"
#include "app/presentation/gui/LookFollowing.hpp"
#include "app/presentation/gui/PlainLabel.hpp"
#include "app/presentation/gui/PlainMenuText.hpp"
#include "app/presentation/gui/ProminentButton.hpp"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace norvalle {

MassDeletionQuestion::MassDeletionQuestion(BackupRunner& runner, const ViewEnvironment& environment,
                                           QWidget* parent)
    : QWidget(parent), runner_(runner), environment_(environment) {
    setObjectName("massDeletion");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    auto* title = new SymbolTextRow(environment_, "exclamationmark.triangle", coralTextColor, this,
                                    TextStyle::headline);
    title->setText(environment_.text("backup.massDeletion.title"));
    column->addWidget(title);
    message_ = PlainLabel::wrapped({}, this);
    // With this vertical policy the layout treats the size hint as the least height, so the
    // wrapped message may grow but isn't squeezed below it.
    message_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    column->addWidget(message_);

    QBoxLayout* buttons = buttonRow(*this, environment_);
    // The stretch comes first and takes the spare width, which pushes both buttons to the trailing
    // end while the row is horizontal.
    buttons->addStretch(1);
    send_ = new QPushButton(plainMenuText(environment_.text("backup.massDeletion.send")), this);
    send_->setObjectName("send");
    putBack_ =
        prominentButton(environment_, environment_.text("backup.massDeletion.putBack"), this);
    putBack_->setObjectName("putBack");
    buttons->addWidget(send_);
    buttons->addWidget(putBack_);
    column->addLayout(buttons);

    // True sends the deletion, false puts everything back. Swapping the two would delete what the
    // user asked to keep.
    connect(send_, &QPushButton::clicked, this, [this] { runner_.answerMassDeletion(true); });
    connect(putBack_, &QPushButton::clicked, this, [this] { runner_.answerMassDeletion(false); });
    connect(&runner_, &BackupRunner::isAnsweringChanged, this,
            &MassDeletionQuestion::followAnswering);
    // An answer may already be under way when the question is built, and no signal would tell of
    // it, so the state is read once here.
    followAnswering();
}

void MassDeletionQuestion::setHeld(const MassDeletion& held) {
    message_->setText(QString::fromStdString(environment_.phrases().sentence(
        "backup.massDeletion.message",
        {massDeletionPhrase(*environment_.texts, MassDeletion::summary(held))})));
}

QString MassDeletionQuestion::message() const {
    return message_->text();
}

void MassDeletionQuestion::followAnswering() {
    send_->setEnabled(!runner_.isAnswering());
    putBack_->setEnabled(!runner_.isAnswering());
}

} // namespace norvalle
