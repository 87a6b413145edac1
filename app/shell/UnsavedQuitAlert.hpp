#pragma once

#include "app/shell/QuitController.hpp"

#include <functional>
#include <optional>
#include <string>

// The question a quit asks when the book could not take the last changes: why, what
// would be lost, and what can still help. Where the disk or the folder refused them, it
// offers to try again or to quit without them; asked again after a try that met the same
// cause, it says so with the time it tried. Once the book holds them after all (its own
// retry wrote them while the question was open), the question has no cause left: it
// closes as though Try again was pressed, and the quit goes on.
//
// Where the book is no longer this copy's to write (another program replaced or moved
// it, or another copy took it), trying again cannot pass: the question offers to stay
// with the changes, to open the book as it is now (the changes then left out), or to
// quit without them.

class QWidget;

namespace norvalle {

class AppModel;
struct ViewEnvironment;
class QuestionBox;

// Opens the alert over `parent` with open(); `answer` is called once with the button
// pressed. The default and escape button loses nothing: trying again, or staying where
// trying cannot pass. `triedAt` is the time of the try that met the same cause, as the
// locale writes it, when the question comes back after one.
QuestionBox* openUnsavedQuitAlert(QWidget* parent, AppModel& model,
                                  const ViewEnvironment& environment,
                                  const QuitController::Unwritten& unwritten,
                                  std::function<void(QuitController::Answer)> answer,
                                  const std::optional<std::string>& triedAt = std::nullopt);

} // namespace norvalle
