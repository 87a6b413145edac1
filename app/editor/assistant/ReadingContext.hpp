#pragma once

// What a reading knows of the user's data, gathered on the interface thread before the
// model is asked: the thing types, the people, the names the prompt lists and the
// ready-made things of the catalog.

#include "core/planners/ProposedAnswers.hpp"

#include <map>
#include <string>
#include <vector>

namespace norvalle::ThingAssistant {

struct CatalogLine {
    std::string id;
    std::string title;
    // The name of the entry's category style.
    std::string kindName;
};

struct ReadingContext {
    // One per thing type, its only name the style's name.
    std::vector<ProposalChoice> kinds;
    // The contacts in display order, then the groups.
    std::vector<ProposalChoice> people;
    // The display names of the contacts and the names of the groups, as the prompt
    // lists them (repeats are dropped there).
    std::vector<std::string> contactNames;
    std::vector<std::string> groupNames;
    std::vector<CatalogLine> catalog;
};

// From the words "kinds", "people", "months", "suggestions" to the allowed values of the
// fields whose choices name them.
using ChoiceLists = std::map<std::string, std::vector<std::string>>;

// The texts in the order of their first occurrence, each once (exact comparison).
std::vector<std::string> unique(const std::vector<std::string>& texts);

// "kinds": the kinds' names; "people": "none" then every name of the people; "months":
// "none" then "january" to "december"; "suggestions": "none" then the catalog titles.
ChoiceLists choiceLists(const ReadingContext& context);

// One choice per catalog entry, its title as the only name.
std::vector<ProposalChoice> suggestions(const std::vector<CatalogLine>& catalog);

} // namespace norvalle::ThingAssistant
