#pragma once

#include "app/shell/QuitController.hpp"

#include <functional>

// The question a quit asks when the book could not take the last changes: why, what
// would be lost, and whether to try again or quit without them.

class QWidget;

namespace norvalle {

struct ViewEnvironment;
class QuestionBox;

// Opens the alert over `parent` with open(); `answer` is called once with the button
// pressed. Trying again is the default and the escape button: nothing is lost unless
// the user says so.
QuestionBox* openUnsavedQuitAlert(QWidget* parent, const ViewEnvironment& environment,
                                  const QuitController::Unwritten& unwritten,
                                  std::function<void(QuitController::Answer)> answer);

} // namespace norvalle
