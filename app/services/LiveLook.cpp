/*
 * Keeps a pass's questions as the keys of one sorted map, each with an empty slot until its answer
 * comes. The order of use is ask(), questions(), answer(), and then the lookups.
 */
#include "app/services/LiveLook.hpp"

namespace norvalle {

std::vector<LiveQuestion> LiveLook::questions() const {
    std::vector<LiveQuestion> asked;
    for (const auto& [question, answer] : answers_)
        asked.push_back(question);
    return asked;
}

// Answers are matched by place alone, so nothing new may be asked between questions() and this
// call: a new key would shift those after it. Given fewer answers than questions, the last ones
// stay as they were.
void LiveLook::answer(std::vector<LiveAnswer> answers) {
    auto given = answers.begin();
    for (auto& [question, answer] : answers_) {
        if (given == answers.end())
            return;
        answer = std::move(*given++);
    }
}

const LiveAnswer* LiveLook::answerTo(const LiveQuestion& question) const {
    auto found = answers_.find(question);
    return found == answers_.end() || !found->second ? nullptr : &*found->second;
}

// True when `asked` holds no questions.
bool LiveLook::answers(const LiveLook& asked) const {
    for (const auto& [question, answer] : asked.answers_)
        if (!answerTo(question))
            return false;
    return true;
}

std::set<std::string> LiveLook::problems() const {
    std::set<std::string> reasons;
    for (const auto& [question, answer] : answers_) {
        if (answer && answer->event.couldNotLook())
            reasons.insert(answer->event.reason());
        if (answer && answer->calendar && answer->calendar->couldNotLook())
            reasons.insert(answer->calendar->reason());
    }
    return reasons;
}

} // namespace norvalle
