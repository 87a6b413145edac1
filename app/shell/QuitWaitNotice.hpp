#pragma once

#include "app/presentation/gui/QuestionBox.hpp"
#include "app/presentation/gui/ViewEnvironment.hpp"
#include "app/shell/QuitController.hpp"

#include <QAbstractButton>
#include <QPointer>
#include <functional>

// The message a quit shows while a disk keeps it waiting (a network home whose server
// stopped answering): which disk, for which folder, and what quitting without it loses.
// It is told again as the waits change, and closes by itself once they end. Quitting
// anyway loses what the disks have not taken: Don't quit is the default and the escape
// button.

class QWidget;

namespace norvalle {

class QuitWaitNotice {
public:
    QuitWaitNotice(QWidget* parent, const ViewEnvironment& environment)
        : parent_(parent), environment_(environment) {}

    // Opens the notice over the parent with open(), or tells the open one the new
    // waits; closes it, without an answer, when there are none. `answer` is called
    // once with the button pressed.
    void tell(const QuitController::DiskWaits& waits,
              std::function<void(QuitController::WaitAnswer)> answer);
    // The notice while it is open.
    QuestionBox* box() const { return box_; }

private:
    QWidget* parent_;
    ViewEnvironment environment_;
    QPointer<QuestionBox> box_;
    QPointer<QAbstractButton> leave_;
};

} // namespace norvalle
