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
    const QString title = QString::fromStdString(texts.phrases().text("done.confirmTitle"));
    alert->setWindowTitle(title);
    alert->setText(title);
    // The informative text is always read as markup when it looks like it: the message,
    // which holds the user's title, is escaped and marked as a paragraph so that it
    // shows exactly as typed.
    const QString message = QString::fromStdString(doneConfirmationMessage(model, texts, tracker));
    alert->setInformativeText(QStringLiteral("<p>") + message.toHtmlEscaped() +
                              QStringLiteral("</p>"));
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
