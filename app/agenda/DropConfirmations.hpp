#pragma once

#include "app/agenda/ConfirmationDialog.hpp"
#include "app/model/state/ModelRecords.hpp"
#include "app/presentation/gui/ViewEnvironment.hpp"

#include <QObject>
#include <QPointer>
#include <functional>

// The questions a drop on the agenda leaves in the model's session: a moved thing, a
// completion, a thing to place, a completion to take back and place again, and a
// repeating event moved in the grid. Each open function asks at once about the record the
// session holds now (nothing when it holds none) and returns its dialog; its confirm
// button hands the record as shown to the model, then runs `confirmed` only when the model
// applied it; however the dialog closes, the record is emptied. Other screens that take
// such a record out of the session (the choose-a-day form) ask about their own copy, and
// `closed` runs however that dialog closes.
namespace norvalle {

class AppModel;

ConfirmationDialog* openMoveConfirmation(QWidget& parent, AppModel& model,
                                         const ViewEnvironment& environment,
                                         std::function<void()> confirmed = {});
ConfirmationDialog* openCompletionConfirmation(QWidget& parent, AppModel& model,
                                               const ViewEnvironment& environment,
                                               std::function<void()> confirmed = {});
ConfirmationDialog* openPlaceConfirmation(QWidget& parent, AppModel& model,
                                          const ViewEnvironment& environment,
                                          std::function<void()> confirmed = {});
ConfirmationDialog* openReplanConfirmation(QWidget& parent, AppModel& model,
                                           const ViewEnvironment& environment);
ConfirmationDialog* openMoveConfirmation(QWidget& parent, AppModel& model,
                                         const ViewEnvironment& environment, PendingMove move,
                                         std::function<void()> confirmed,
                                         std::function<void()> closed);
ConfirmationDialog* openCompletionConfirmation(QWidget& parent, AppModel& model,
                                               const ViewEnvironment& environment,
                                               PendingCompletion completion,
                                               std::function<void()> confirmed,
                                               std::function<void()> closed);
ConfirmationDialog* openPlaceConfirmation(QWidget& parent, AppModel& model,
                                          const ViewEnvironment& environment, PendingPlace place,
                                          std::function<void()> confirmed,
                                          std::function<void()> closed);
// This occurrence, or it and the following ones.
ConfirmationDialog* openEventMoveConfirmation(QWidget& parent, AppModel& model,
                                              const ViewEnvironment& environment);

// Follows the session's records for a view: on the turn after one is recorded, when it
// still holds and its dialog is not open, opens the dialog over the view; a record
// emptied elsewhere closes its dialog.
class DropConfirmations final : public QObject {
public:
    DropConfirmations(QWidget& view, AppModel& model, ViewEnvironment environment);

private:
    using Open = ConfirmationDialog* (*)(QWidget&, AppModel&, const ViewEnvironment&);
    struct Watched {
        std::function<bool()> holds;
        Open open;
        QPointer<ConfirmationDialog> dialog;
    };
    void follow(Watched& watched);

    QWidget& view_;
    AppModel& model_;
    ViewEnvironment environment_;
    std::vector<std::unique_ptr<Watched>> watched_;
};

} // namespace norvalle
