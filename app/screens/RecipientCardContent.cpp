// The contents of the contacts screen's cards.
#include "app/screens/RecipientCardContent.hpp"

#include "app/model/AppModel.hpp"
#include "app/presentation/BuiltInGroupName.hpp"
#include "app/presentation/ListTexts.hpp"
#include "app/presentation/Phrases.hpp"
#include "app/services/ContactDisplayName.hpp"

namespace norvalle {
namespace {

// Fills in the part that contacts and groups share. It reads card.recipient and card.name, so both
// must be set before the call.
void addThings(RecipientCardContent& card, const AppModel& model, const Phrases& phrases) {
    std::vector<Entry> entries = model.entries(card.recipient);
    // Five entries give three listed and a moreText for the other two; with three or fewer,
    // moreText stays empty.
    const std::size_t shown = std::min(entries.size(), RecipientCardContent::shownThings);
    card.things.assign(entries.begin(), entries.begin() + std::ptrdiff_t(shown));
    if (entries.size() > shown)
        card.moreText = phrases.countPhrase("contacts.more", std::int64_t(entries.size() - shown));
    card.addForText = phrases.sentence("contacts.addFor", {card.name});
}

} // namespace

// Only a missing name leads to the built-in one; a name that is set but empty is used as it is.
std::string groupTitle(const ContactGroup& group, const Phrases& phrases) {
    return group.name ? *group.name : builtInGroupName(group.id, phrases);
}

RecipientCardContent RecipientCardContent::of(const AppModel& model, const Phrases& phrases,
                                              const Contact& contact) {
    RecipientCardContent card;
    card.recipient = Recipient::contact(contact.id);
    card.name = contactDisplayName(contact);
    card.symbol = "person.fill";
    card.detail = contact.location;
    const std::set<std::string> ids = model.groupIds(contact.id);
    // Walking the model's groups rather than the ids gives the tags in the model's order, since a
    // set would give them in the order of the ids. An id with no matching group adds no tag.
    for (const ContactGroup& group : model.groups())
        if (ids.contains(group.id))
            card.tags.push_back(groupTitle(group, phrases));
    addThings(card, model, phrases);
    return card;
}

RecipientCardContent RecipientCardContent::of(const AppModel& model, const Phrases& phrases,
                                              const ContactGroup& group) {
    RecipientCardContent card;
    card.recipient = Recipient::group(group.id);
    card.name = groupTitle(group, phrases);
    card.symbol = "person.3.fill";
    std::vector<std::string> members;
    for (const Contact& contact : model.contactsInGroup(group.id))
        members.push_back(contactDisplayName(contact));
    // A group's card thus always has a line under the name, while a contact's has one only when a
    // location is set.
    card.detail = members.empty() ? phrases.text("groups.noMember")
                                  : localizedList(phrases.locale(), members);
    addThings(card, model, phrases);
    return card;
}

} // namespace norvalle
