#pragma once

#include "app/shell/QuitController.hpp"

#include <functional>
#include <string>
#include <vector>

// The question a quit asks while calendar writes wait: what is not written yet, each
// event with its calendar, why (when the calendars refused a write), and that nothing is
// lost: the writes are kept and made at the next start, or as soon as the calendar
// takes them while the program runs. Quitting is the default; Escape stays.

class QWidget;

namespace norvalle {

class AppModel;
struct ViewEnvironment;
class Phrases;
class QuestionBox;

// Opens the alert over `parent` with open(); `answer` is called once with the button
// pressed.
QuestionBox*
openCalendarWritesQuitAlert(QWidget* parent, const AppModel& model,
                            const ViewEnvironment& environment,
                            const WaitingCalendarWrites& waiting,
                            std::function<void(QuitController::CalendarAnswer)> answer);

// One line per write ("“Flu jab” in Family"), at most `shown` of them, then one line
// counting the rest; titles and calendar names hidden while `masked`.
std::vector<std::string> calendarWriteLines(const Phrases& phrases,
                                            const WaitingCalendarWrites& waiting, bool masked,
                                            std::size_t shown = 5);

} // namespace norvalle
