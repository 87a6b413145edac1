#include "app/views/DoneConfirmation.hpp"

#include "core/calendar/EngineApply.hpp"

#include <QPushButton>

namespace norvalle {

std::string doneConfirmationMessage(const ThingViewsModel& model, const LocaleTexts& texts,
                                    const Tracker& tracker) {
    const CalendarDate day = Engine::completionDay(model.engineInput(tracker));
    return texts.phrases().sentence("done.confirmMessage",
                                    {tracker.title, texts.dates().longText(day)});
}

QMessageBox* openDoneConfirmation(QWidget* parent, const ThingViewsModel& model,
                                  const LocaleTexts& texts, const Tracker& tracker,
                                  std::function<void()> onConfirm) {
    auto* alert = new QMessageBox(parent);
    alert->setAttribute(Qt::WA_DeleteOnClose);
    alert->setIcon(QMessageBox::Question);
    alert->setTextFormat(Qt::PlainText);
    alert->setWindowTitle(QString::fromStdString(texts.phrases().text("done.confirmTitle")));
    // The informative text would ignore the text format: the message, which holds the
    // user's title, is the main text, shown as plain text.
    alert->setText(QString::fromStdString(doneConfirmationMessage(model, texts, tracker)));
    QPushButton* cancel = alert->addButton(
        QString::fromStdString(texts.phrases().text("done.cancel")), QMessageBox::RejectRole);
    QPushButton* confirm = alert->addButton(
        QString::fromStdString(texts.phrases().text("done.confirm")), QMessageBox::AcceptRole);
    alert->setDefaultButton(cancel);
    alert->setEscapeButton(cancel);
    QObject::connect(confirm, &QPushButton::clicked, alert, std::move(onConfirm));
    alert->open();
    return alert;
}

} // namespace norvalle
