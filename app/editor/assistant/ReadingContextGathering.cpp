/*
 * Copies what a reading needs out of the application model into a ReadingContext that holds its
 * own strings. Thing types and catalog entries take their names from the same category styles, so
 * the two agree. Contacts are added before groups, and that order carries over to the allowed
 * values of people.
 */
#include "app/editor/assistant/ReadingContextGathering.hpp"

#include "app/model/AppModel.hpp"
#include "app/presentation/BuiltInGroupName.hpp"
#include "app/presentation/CategoryStyles.hpp"
#include "app/services/ContactDisplayName.hpp"

namespace norvalle::ThingAssistant {

namespace {

// One contact answers to several names: first name "Ana" and last name "Silva" give the display
// name, "Ana" and "Ana Silva". Names may repeat within a contact or between two; choiceLists drops
// the repeats.
ProposalChoice person(const Contact& contact) {
    ProposalChoice choice{contact.id, {contactDisplayName(contact), contact.firstName}};
    if (contact.lastName) {
        choice.names.push_back(contact.firstName + " " + *contact.lastName);
    }
    return choice;
}

std::string groupName(const ContactGroup& group, const Phrases& phrases) {
    // An empty name counts as no name, so the built-in name is looked up by the group's id.
    return group.name && !group.name->empty() ? *group.name : builtInGroupName(group.id, phrases);
}

} // namespace

ReadingContext gatherReadingContext(const AppModel& model, const CategoryStyles& styles,
                                    const Phrases& phrases) {
    ReadingContext context;
    for (const std::string& id : styles.allIds()) {
        context.kinds.push_back({id, {styles.style(id).name}});
    }
    for (const Contact& contact : model.contacts()) {
        context.people.push_back(person(contact));
        context.contactNames.push_back(contactDisplayName(contact));
    }
    for (const ContactGroup& group : model.groups()) {
        const std::string name = groupName(group, phrases);
        context.people.push_back({group.id, {name}});
        context.groupNames.push_back(name);
    }
    for (const CatalogEntry& entry : model.content().catalog) {
        // The category's style name is stored, not its id.
        context.catalog.push_back({entry.id, entry.title, styles.style(entry.category).name});
    }
    return context;
}

} // namespace norvalle::ThingAssistant
