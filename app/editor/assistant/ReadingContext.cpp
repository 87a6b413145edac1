/*
 * Derives from a ReadingContext the lists of values the schema's enums are made of, and the
 * catalog as proposal choices. Order is kept throughout, and repeated names collapse to their
 * first occurrence.
 */
#include "app/editor/assistant/ReadingContext.hpp"

#include <set>

namespace norvalle::ThingAssistant {

namespace {

// Takes its own copy of the texts and puts "none" in front, so the list is never empty even when
// the user has no people or catalog.
std::vector<std::string> noneThen(std::vector<std::string> texts) {
    texts.insert(texts.begin(), "none");
    return texts;
}

} // namespace

std::vector<std::string> unique(const std::vector<std::string>& texts) {
    std::vector<std::string> kept;
    std::set<std::string, std::less<>> seen;
    for (const std::string& text : texts) {
        // insert reports false in second for a text already seen: "Ana", "Bo", "Ana" gives "Ana",
        // "Bo".
        if (seen.insert(text).second) {
            kept.push_back(text);
        }
    }
    return kept;
}

ChoiceLists choiceLists(const ReadingContext& context) {
    std::vector<std::string> kindNames;
    for (const ProposalChoice& kind : context.kinds) {
        kindNames.insert(kindNames.end(), kind.names.begin(), kind.names.end());
    }
    std::vector<std::string> peopleNames;
    for (const ProposalChoice& person : context.people) {
        peopleNames.insert(peopleNames.end(), person.names.begin(), person.names.end());
    }
    const auto& months = ProposedAnswers::monthNames();
    std::vector<std::string> titles;
    for (const CatalogLine& entry : context.catalog) {
        titles.push_back(entry.title);
    }
    // "kinds" alone gets no "none": without thing types its list is empty, and a field that uses
    // it makes schemaProperty throw.
    return {{"kinds", unique(kindNames)},
            {"people", noneThen(unique(peopleNames))},
            {"months", noneThen({months.begin(), months.end()})},
            {"suggestions", noneThen(unique(titles))}};
}

std::vector<ProposalChoice> suggestions(const std::vector<CatalogLine>& catalog) {
    std::vector<ProposalChoice> choices;
    for (const CatalogLine& entry : catalog) {
        choices.push_back({entry.id, {entry.title}});
    }
    return choices;
}

} // namespace norvalle::ThingAssistant
