#pragma once

#include "app/presentation/gui/ViewEnvironment.hpp"
#include "core/journal/MassDeletion.hpp"

#include <QWidget>

// The question the backup tab asks while the sync driver holds back a mass deletion:
// how much it would delete, and whether to send it or put everything back. Its buttons
// are off while an answer is being handled, and on again if the deletion stays held.

class QPushButton;

namespace norvalle {

class BackupRunner;
class PlainLabel;
class SymbolTextRow;

class MassDeletionQuestion final : public QWidget {
    Q_OBJECT

public:
    MassDeletionQuestion(BackupRunner& runner, const ViewEnvironment& environment,
                         QWidget* parent = nullptr);

    // Shows the held deletion's counts.
    void setHeld(const MassDeletion& held);
    QString message() const;
    QPushButton* sendButton() const { return send_; }
    QPushButton* putBackButton() const { return putBack_; }

private:
    void followAnswering();

    BackupRunner& runner_;
    ViewEnvironment environment_;
    PlainLabel* message_;
    QPushButton* send_;
    QPushButton* putBack_;
};

} // namespace norvalle
