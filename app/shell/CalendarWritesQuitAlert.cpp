/*
 * Puts the calendar writes still waiting into words and asks the user whether to quit over them.
 * One function turns the waiting writes into lines of text. The other sets the refusal, if there
 * is one, and a fixed opening before those lines, then hands the whole to openChangesQuestion with
 * one answer bound to each button. Both hide titles and calendar names by the same mask, which the
 * alert reads from the model.
 */
#include "app/shell/CalendarWritesQuitAlert.hpp"

#include "app/model/AppModel.hpp"
#include "app/presentation/gui/ViewEnvironment.hpp"
#include "app/shell/ChangesQuestion.hpp"
#include "app/shell/UnsavedChangesTexts.hpp"

namespace norvalle {

std::vector<std::string> calendarWriteLines(const Phrases& phrases,
                                            const WaitingCalendarWrites& waiting, bool masked,
                                            std::size_t shown) {
    const std::string hiddenName = phrases.text("settings.hiddenName");
    std::vector<std::string> lines;
    for (const WaitingCalendarWrite& write : waiting.writes) {
        // Checked before a line is added, so `shown` of 0 names no write and leaves them all to
        // the counting line.
        if (lines.size() == shown)
            break;
        // A calendar without a name is shown by its id, so that the line still tells one calendar
        // from another.
        const std::string& name =
            write.calendarName.empty() ? write.calendarId : write.calendarName;
        const std::string& calendar = masked ? hiddenName : name;
        const std::string title = masked ? phrases.text("agenda.busy") : write.title;
        // Tests the stored title, not the masked one, which holds a phrase: a removal keeps its
        // own wording under the mask. This comes before the kind, so a move without a title reads
        // as a removal too.
        if (write.title.empty())
            lines.push_back(phrases.sentence("quit.calendars.removal", {calendar}));
        else if (write.kind == WaitingCalendarWrite::Kind::move)
            lines.push_back(phrases.sentence("quit.calendars.move", {title, calendar}));
        else
            lines.push_back(phrases.sentence("quit.calendars.line", {title, calendar}));
    }
    // With 7 writes and `shown` at 5, five lines are there by now and the count is 7 - 5 = 2. The
    // difference is taken before the counting line joins the list.
    if (waiting.writes.size() > lines.size()) {
        lines.push_back(
            phrases.countPhrase("quit.calendars.others",
                                static_cast<std::int64_t>(waiting.writes.size() - lines.size())));
    } else if (waiting.writes.empty() && waiting.fault) {
        // A write refused that no waiting write names any more.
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
    std::string opening;
    // The fault sentence gets the hidden name in place of the calendar's while titles are masked;
    // the blank line parts it from the message that follows.
    if (waiting.fault)
        opening = calendarFaultSentence(phrases, *waiting.fault,
                                        model.titlesMasked() ? phrases.text("settings.hiddenName")
                                                             : waiting.faultCalendarName) +
                  "\n\n";
    opening += phrases.text("quit.calendars.message");
    return openChangesQuestion(
        parent, environment,
        {.icon = QMessageBox::Information,
         .titleKey = "quit.calendars.title",
         .opening = std::move(opening),
         .changes = calendarWriteLines(phrases, waiting, model.titlesMasked()),
         .closing = phrases.text("quit.calendars.kept"),
         .byDefault = {"quit.calendars.quit", QMessageBox::AcceptRole,
                       answering(answer, QuitController::CalendarAnswer::quitAndKeepThem)},
         .other = {"quit.calendars.stay", QMessageBox::RejectRole,
                   answering(answer, QuitController::CalendarAnswer::stay)},
         .escape = ChangesQuestion::Escape::other});
}

} // namespace norvalle
