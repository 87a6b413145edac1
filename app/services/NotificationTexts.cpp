/*
 * Turns a planned request into the title and body a notification shows. The message key picks a
 * Form from the table, and the form decides which parameters body() hands to the wording and in
 * what order. Forms built on one thing pass its title with a date, a time or both; the count form
 * passes a number to a plural phrase instead. A key that is not in the table gets the sentinel
 * text.
 */
#include "app/services/NotificationTexts.hpp"

#include "core/planners/NotificationTitle.hpp"

#include <charconv>
#include <map>

namespace norvalle {
namespace {

enum class Form { title, titleAndDayMonth, titleAndTime, titleDayAndTime, titleAndDay, count };

// A new message key needs a row here, and its form must supply the arguments its sentence expects,
// in the same order.
const std::map<std::string, Form, std::less<>> forms{
    {"notif.book.gentle", Form::title},
    {"notif.book.soon", Form::title},
    {"notif.book.overdue", Form::titleAndDayMonth},
    {"notif.do.gentle", Form::title},
    {"notif.do.soon", Form::title},
    {"notif.do.overdue", Form::titleAndDayMonth},
    {"notif.group", Form::count},
    {"notif.global", Form::count},
    {"notif.appointment.dayBefore", Form::titleAndTime},
    {"notif.appointment.dayBeforeDay", Form::title},
    {"notif.appointment.today", Form::titleAndTime},
    {"notif.appointment.todayDay", Form::title},
    {"notif.appointment.weekBefore", Form::titleDayAndTime},
    {"notif.appointment.weekBeforeDay", Form::titleAndDay},
    {"notif.presumedDone", Form::title},
    {"notif.needsInput", Form::title},
    {"notif.digest.week", Form::count},
    {"notif.digest.month", Form::count},
};

// A missing parameter reads as an empty text, so a sentence is still made without it.
std::string parameter(const NotificationPlanner::Message& message, const std::string& name) {
    auto found = message.params.find(name);
    return found == message.params.end() ? std::string() : found->second;
}

// A decimal integer with an optional sign; 0 for anything else.
std::int64_t countParameter(const NotificationPlanner::Message& message) {
    auto text = parameter(message, "count");
    std::string_view digits = text;
    bool negative = false;
    if (!digits.empty() && (digits[0] == '+' || digits[0] == '-')) {
        // std::from_chars takes no leading plus, so the sign is taken off first: "+7" gives 7 and
        // "-3" gives -3.
        negative = digits[0] == '-';
        digits.remove_prefix(1);
    }
    std::int64_t count = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), count);
    // The end must be reached, so "12a" gives 0 and not 12; a number too large for 64 bits also
    // gives 0.
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size())
        return 0;
    return negative ? -count : count;
}

// The user's own things: the profile the core titles with nobody's name.
bool isTheUsers(const std::optional<std::string>& profileId) {
    return NotificationTitle::make(profileId, {}).kind == NotificationTitle::Kind::none;
}

// Several things of one profile are spoken of as the user's own or as another
// person's, whose name the title gives.
std::string_view countKey(const NotificationPlanner::Request& request) {
    // Only the group message has a second wording; other count messages keep their own key whoever
    // the profile is.
    if (request.message.key == "notif.group" && isTheUsers(request.profileId))
        return "notif.groupForMe";
    return request.message.key;
}

std::string body(const NotificationPlanner::Request& request, const NotificationWording& wording) {
    const NotificationPlanner::Message& message = request.message;
    auto form = forms.find(message.key);
    if (form == forms.end())
        return wording.text("notif.sentinel");
    auto title = parameter(message, "title");
    auto date = message.date();
    // The caller picks the date format; without a date the argument is empty, but still passed, so
    // the later ones keep their places.
    auto dateText = [&](const auto& text) { return date ? text(*date) : std::string(); };
    auto time = [&] {
        auto found = message.params.find("time");
        return found == message.params.end() ? std::string() : wording.timeText(found->second);
    };
    switch (form->second) {
    case Form::title:
        return wording.sentence(message.key, {title});
    case Form::titleAndDayMonth:
        return wording.sentence(message.key, {title, dateText(wording.shortDayMonthText)});
    case Form::titleAndTime:
        return wording.sentence(message.key, {title, time()});
    case Form::titleDayAndTime:
        return wording.sentence(message.key, {title, dateText(wording.shortText), time()});
    case Form::titleAndDay:
        return wording.sentence(message.key, {title, dateText(wording.shortText)});
    case Form::count:
        return wording.countPhrase(countKey(request), countParameter(message));
    }
    // Each form returns above; this ends the function for a value outside the enumeration.
    return wording.text("notif.sentinel");
}

} // namespace

NotificationText renderNotification(const NotificationPlanner::Request& request,
                                    const PersonNames& names, const NotificationWording& wording) {
    return {names.notificationTitle(request.profileId), body(request, wording)};
}

} // namespace norvalle
