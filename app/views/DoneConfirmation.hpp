#pragma once

#include "app/presentation/LocaleTexts.hpp"
#include "app/presentation/gui/ViewEnvironment.hpp"
#include "app/views/ThingViewsModel.hpp"

#include <QMessageBox>
#include <functional>

// The question a card asks before it marks a thing done.
namespace norvalle {

// The message: "done.confirmMessage" filled with the thing's title and the long text of
// the day the completion would be recorded on (the first open appointment's day when it
// lies before today, else today), without a doubled full stop.
std::string doneConfirmationMessage(const ThingViewsModel& model, const LocaleTexts& texts,
                                    const Tracker& tracker);

// Opens (with open(), never exec()) an alert titled "done.confirmTitle" with the
// buttons "done.cancel" and "done.confirm". Cancel is the default and the escape
// button, drawn as the prominent one, so Return closes the alert without completing, as
// the button it shows as the default says; "done.confirm" calls
// `onConfirm`. The alert deletes itself when closed. The thing's title shows as typed,
// never as markup; the alert is sized for its texts and takes the environment's look.
QMessageBox* openDoneConfirmation(QWidget* parent, const ThingViewsModel& model,
                                  const ViewEnvironment& environment, const Tracker& tracker,
                                  std::function<void()> onConfirm);

} // namespace norvalle
