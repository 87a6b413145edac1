#pragma once

// The questions a pass asks of the calendars as they are now, and the store's answers.

#include "app/services/CalendarStore.hpp"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace norvalle {

// The live questions of one pass, each asked once however often the pass asks it, and
// the answers the store gave to them in one look (see CalendarStore::liveAnswers).
class LiveLook {
public:
    void ask(const LiveQuestion& question) { answers_.try_emplace(question); }
    std::vector<LiveQuestion> questions() const;
    // Takes the store's answers to questions(), in their order.
    void answer(std::vector<LiveAnswer> answers);
    // The answer to the question; none when it was not asked, or not answered yet.
    const LiveAnswer* answerTo(const LiveQuestion& question) const;
    // Whether every question of `asked` is answered here.
    bool answers(const LiveLook& asked) const;
    bool empty() const { return answers_.empty(); }
    // Why the answers that could not look could not, each reason once.
    std::set<std::string> problems() const;

private:
    std::map<LiveQuestion, std::optional<LiveAnswer>> answers_;
};

} // namespace norvalle
