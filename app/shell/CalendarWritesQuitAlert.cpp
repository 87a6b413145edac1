#include "app/shell/CalendarWritesQuitAlert.hpp"

#include "app/model/AppModel.hpp"
#include "app/presentation/gui/PlainMenuText.hpp"
#include "app/presentation/gui/QuestionBox.hpp"
#include "app/shell/UnsavedChangesTexts.hpp"

#include <QPushButton>

namespace norvalle {

std::vector<std::string> calendarWriteLines(const Phrases& phrases,
                                            const WaitingCalendarWrites& waiting, bool masked,
                                            std::size_t shown) {
    const std::string hiddenName = phrases.text("settings.hiddenName");
    std::vector<std::string> lines;
    for (const WaitingCalendarWrite& write : waiting.writes) {
        if (lines.size() == shown)
            break;
        const std::string& name =
            write.calendarName.empty() ? write.calendarId : write.calendarName;
        const std::string& calendar = masked ? hiddenName : name;
        if (write.title.empty())
            lines.push_back(phrases.sentence("quit.calendars.removal", {calendar}));
        else
            lines.push_back(
                phrases.sentence("quit.calendars.line",
                                 {masked ? phrases.text("agenda.busy") : write.title, calendar}));
    }
    if (waiting.writes.size() > lines.size()) {
        lines.push_back(
            phrases.countPhrase("quit.calendars.others",
                                static_cast<std::int64_t>(waiting.writes.size() - lines.size())));
    } else if (waiting.writes.empty() && waiting.fault) {
        // Only a move or a removal of a copy waits, which the queue does not name.
        const std::string& name =
            waiting.faultCalendarName.empty() ? waiting.fault->folder : waiting.faultCalendarName;
        lines.push_back(phrases.sentence("quit.calendars.unnamed", {masked ? hiddenName : name}));
    }
    return lines;
}

QuestionBox*
openCalendarWritesQuitAlert(QWidget* parent, const AppModel& model,
                            const ViewEnvironment& environment,
                            const WaitingCalendarWrites& waiting,
                            std::function<void(QuitController::CalendarAnswer)> answer) {
    const Phrases& phrases = environment.phrases();
    std::string message;
    if (waiting.fault)
        message = calendarFaultSentence(phrases, *waiting.fault) + "\n\n";
    message += phrases.text("quit.calendars.message");
    for (const std::string& line : calendarWriteLines(phrases, waiting, model.titlesMasked()))
        message += "\n" + line;
    message += "\n\n" + phrases.text("quit.calendars.kept");
    auto* box =
        new QuestionBox(parent, environment, QMessageBox::Information,
                        environment.text("quit.calendars.title"), QString::fromStdString(message));
    QPushButton* quit = box->addButton(plainMenuText(environment.text("quit.calendars.quit")),
                                       QMessageBox::AcceptRole);
    QPushButton* stay = box->addButton(plainMenuText(environment.text("quit.calendars.stay")),
                                       QMessageBox::RejectRole);
    box->setDefaultButton(quit);
    box->setEscapeButton(stay);
    // Once, whichever button closed the box.
    QObject::connect(box, &QMessageBox::buttonClicked, box,
                     [quit, stay, answer = std::move(answer)](QAbstractButton* pressed) {
                         if (pressed == quit)
                             answer(QuitController::CalendarAnswer::quitAndKeepThem);
                         else if (pressed == stay)
                             answer(QuitController::CalendarAnswer::stay);
                     });
    box->open();
    return box;
}

} // namespace norvalle
