// Saving and deleting contacts, groups and thing types.
#include "app/model/operations/PeopleEdits.hpp"

#include "app/model/operations/PeopleLists.hpp"
#include "app/model/state/DeletionBodies.hpp"
#include "core/records/RecordEdits.hpp"
#include "core/records/Tombstone.hpp"
#include "core/text/UnicodeText.hpp"

namespace norvalle {
namespace PeopleBodies {
namespace {

// Absent and blank text both end as nullopt, so a field cleared with spaces is stored as missing:
// "  Oslo " gives "Oslo" and "   " gives none.
std::optional<std::string> trimmedOrNone(const std::optional<std::string>& text) {
    if (!text)
        return std::nullopt;
    std::string trimmed = text::trimmedWhitespaceAndNewlines(*text);
    if (trimmed.empty())
        return std::nullopt;
    return trimmed;
}

} // namespace

Contact cleanedContact(Contact contact) {
    // The first name is not optional, so a blank one becomes an empty string, unlike the two
    // fields below.
    contact.firstName = text::trimmedWhitespaceAndNewlines(contact.firstName);
    contact.lastName = trimmedOrNone(contact.lastName);
    contact.location = trimmedOrNone(contact.location);
    return contact;
}

ContactGroup cleanedGroup(ContactGroup group) {
    // A name that is present stays present: one of blanks alone becomes an empty string, not none.
    if (group.name)
        group.name = text::trimmedWhitespaceAndNewlines(*group.name);
    return group;
}

Commit::Body contactRecords(Contact contact, std::set<std::string> groupIds) {
    // The body owns its contact and ids, so it does not depend on the caller's objects when the
    // commit runs it.
    return [contact = std::move(contact), groupIds = std::move(groupIds)](
               GlobalState& state, const std::string& stamp, const std::string& deviceId) {
        putContact(state, contact, stamp, deviceId);
        // Every listed group is visited, not just the chosen ones, because the call with false is
        // what takes the contact out of a group it has left. An id in groupIds that matches no
        // listed group has no effect.
        for (const ContactGroup& group : PeopleLists::groups(state))
            setGroupMember(state, groupIds.contains(group.id), group.id, contact.id, stamp,
                           deviceId);
    };
}

Commit::Body groupRecords(ContactGroup group, std::set<std::string> contactIds) {
    return [group = std::move(group), contactIds = std::move(contactIds)](
               GlobalState& state, const std::string& stamp, const std::string& deviceId) {
        putGroup(state, group, stamp, deviceId);
        // The ids are copied first because setGroupMember may change the state, and the contacts
        // should not be edited while they are being walked.
        std::vector<std::string> stored;
        for (const auto& [id, record] : state.contacts)
            stored.push_back(id);
        for (const std::string& contactId : stored)
            setGroupMember(state, contactIds.contains(contactId), group.id, contactId, stamp,
                           deviceId);
    };
}

Commit::Body categoryRecords(std::vector<Category> categories,
                             std::vector<std::string> removedIds) {
    return [categories = std::move(categories), removedIds = std::move(removedIds)](
               GlobalState& state, const std::string& stamp, const std::string& deviceId) {
        for (const Category& category : categories) {
            const auto stored = state.categories.find(category.id);
            // An unchanged type keeps its old stamp, so saving a whole list of five with one
            // renamed stamps only that one.
            if (stored != state.categories.end() && stored->second.value == category)
                continue;
            Stamped<Category>::put(state.categories, category.id, category, stamp, deviceId);
            // A type stored again loses its deletion mark, so the id does not stand as both
            // present and deleted.
            state.tombstones.erase(Tombstone::key("categories", category.id));
        }
        // Removals follow the puts, so an id given in both lists ends up deleted.
        for (const std::string& id : removedIds) {
            // Nothing erased means the id was unknown or already handled in this loop, and no
            // tombstone is written for it.
            if (state.categories.erase(id) == 0)
                continue;
            state.tombstones.insert_or_assign(Tombstone::key("categories", id),
                                              Tombstone{stamp, deviceId});
        }
    };
}

} // namespace PeopleBodies

PeopleEdits::PeopleEdits(StateOwner& owner, Commit& commit, ChangeWrapper& changes,
                         std::function<CalendarDate()> today, RemoveBookedEvents removeBookedEvents)
    : owner_(owner), commit_(commit), changes_(changes), today_(std::move(today)),
      removeBookedEvents_(std::move(removeBookedEvents)) {}

std::string PeopleEdits::saveContact(Contact contact, std::set<std::string> groupIds) {
    Contact cleaned = PeopleBodies::cleanedContact(std::move(contact));
    // Copied now because `cleaned` is moved into the commit body below.
    std::string id = cleaned.id;
    // The lambda refers to this call's locals and moves out of them, so it has to run before the
    // method returns, and only once.
    changes_.change(
        [&] { commit_(PeopleBodies::contactRecords(std::move(cleaned), std::move(groupIds))); });
    return id;
}

std::string PeopleEdits::saveGroup(ContactGroup group, std::set<std::string> contactIds) {
    ContactGroup cleaned = PeopleBodies::cleanedGroup(std::move(group));
    std::string id = cleaned.id;
    changes_.change(
        [&] { commit_(PeopleBodies::groupRecords(std::move(cleaned), std::move(contactIds))); });
    return id;
}

// The template is defined in this source file, so its callers have to be here too. The ids
// returned are the map's keys, in the map's order.
template <class Predicate>
std::vector<std::string> PeopleEdits::thingIds(Predicate meantFor) const {
    std::vector<std::string> ids;
    for (const auto& [id, record] : owner_.state().trackers)
        if (meantFor(record.value))
            ids.push_back(id);
    return ids;
}

void PeopleEdits::deleteContact(const std::string& contactId) {
    // A thing without a contact holds an empty optional, which equals no string, so it is not
    // gathered. The qualified name selects the free function rather than this method.
    deleteWithThings(
        thingIds([&](const Tracker& tracker) { return tracker.contactId == contactId; }), contactId,
        &norvalle::deleteContact);
}

void PeopleEdits::deleteGroup(const std::string& groupId) {
    deleteWithThings(thingIds([&](const Tracker& tracker) { return tracker.groupId == groupId; }),
                     groupId, &norvalle::deleteGroup);
}

void PeopleEdits::deleteWithThings(std::vector<std::string> thingIds, const std::string& id,
                                   void (*rule)(GlobalState&, const std::string&,
                                                const std::string&, const std::string&)) {
    // Read once, before the change starts, so the whole deletion works with a single day.
    const CalendarDate today = today_();
    changes_.change([&] {
        // The callback may be unset. It runs inside the change and before the commit, while the
        // things still exist, and gets its own set of ids because the vector is moved into the
        // deletion body next.
        if (removeBookedEvents_)
            removeBookedEvents_(std::set<std::string>(thingIds.begin(), thingIds.end()));
        commit_(DeletionBodies::contactOrGroupDeletion(std::move(thingIds), today, id, rule));
    });
}

void PeopleEdits::saveCategories(std::vector<Category> categories,
                                 std::vector<std::string> removedIds) {
    // Both lists are moved out of the parameters, so this change too can run only once.
    changes_.change([&] {
        commit_(PeopleBodies::categoryRecords(std::move(categories), std::move(removedIds)));
    });
}

} // namespace norvalle
