#pragma once

#include "app/shell/QuitController.hpp"

#include <functional>

// The question a quit asks when the book could not take the last changes: why, what
// would be lost, and whether to try again or quit without them. Once the book holds
// them after all (its own retry wrote them while the question was open), the question
// has no cause left: it closes as though Try again was pressed, and the quit goes on.

class QWidget;

namespace norvalle {

class AppModel;
struct ViewEnvironment;
class QuestionBox;

// Opens the alert over `parent` with open(); `answer` is called once with the button
// pressed. Trying again is the default and the escape button: nothing is lost unless
// the user says so.
QuestionBox* openUnsavedQuitAlert(QWidget* parent, const AppModel& model,
                                  const ViewEnvironment& environment,
                                  const QuitController::Unwritten& unwritten,
                                  std::function<void(QuitController::Answer)> answer);

} // namespace norvalle
