/*
 * Builds the question that stands between choosing "done" and the completion, and opens it as an
 * alert. The day in the message comes from the engine, over the input the model gives at that
 * moment, so the text is settled before the alert opens. The model is only read here; the change
 * itself is left to the caller's callback.
 */
#include "app/views/DoneConfirmation.hpp"

#include "app/presentation/UnbrokenText.hpp"
#include "app/presentation/gui/DestructiveAlert.hpp"
#include "core/calendar/EngineApply.hpp"

namespace norvalle {

std::string doneConfirmationMessage(const ThingViewsModel& model, const LocaleTexts& texts,
                                    const Tracker& tracker) {
    const CalendarDate day = Engine::completionDay(model.engineInput(tracker));
    return texts.phrases().sentence("done.confirmMessage",
                                    {tracker.title, unbroken(texts.dates().longText(day))});
}

QMessageBox* openDoneConfirmation(QWidget* parent, const ThingViewsModel& model,
                                  const ViewEnvironment& environment, const Tracker& tracker,
                                  std::function<void()> onConfirm) {
    // The environment must carry texts: the pointer is dereferenced without a check.
    const LocaleTexts& texts = *environment.texts;
    const Phrases& phrases = texts.phrases();
    return openDestructiveAlert(
        parent, environment,
        DestructiveAlert{
            QString::fromStdString(phrases.text("done.confirmTitle")),
            QString::fromStdString(doneConfirmationMessage(model, texts, tracker)),
            QString::fromStdString(phrases.text("done.cancel")),
            QString::fromStdString(phrases.text("done.confirm")),
            QMessageBox::Question,
        },
        std::move(onConfirm));
}

} // namespace norvalle
