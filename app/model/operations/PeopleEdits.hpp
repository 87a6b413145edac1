#pragma once

#include "app/model/state/ChangeWrapper.hpp"
#include "app/model/state/Commit.hpp"
#include "core/calendar/CalendarDate.hpp"

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace norvalle {

// The commit bodies of the contacts screen and the thing-types sheet.
namespace PeopleBodies {

// The contact with its first name trimmed (an empty one stays empty) and its last
// name and location trimmed, none when nothing is left.
Contact cleanedContact(Contact contact);
// The group with its name trimmed (an empty name stays an empty name).
ContactGroup cleanedGroup(ContactGroup group);

// The contact, and its membership in every group the user sees (a built-in group
// without a record included): a member of the chosen ones, of no other.
Commit::Body contactRecords(Contact contact, std::set<std::string> groupIds);
// The group, and the membership of every stored contact: a member when chosen.
Commit::Body groupRecords(ContactGroup group, std::set<std::string> contactIds);
// Stores each category unless an equal record is there, then deletes each stored
// category of `removedIds` with its tombstone.
Commit::Body categoryRecords(std::vector<Category> categories, std::vector<std::string> removedIds);

} // namespace PeopleBodies

// Saving and deleting contacts, groups and thing types: each one undoable change of
// one commit, without a toast. Deleting a contact or a group deletes the things meant
// for it, and takes their booked events of today and later out of the system calendar
// in the same change, so that one undo brings everything back.
class PeopleEdits {
public:
    // Takes the coming booked calendar events of the things out of the system
    // calendar, remembering them for the undo of the open change.
    using RemoveBookedEvents = std::function<void(const std::set<std::string>& thingIds)>;

    PeopleEdits(StateOwner& owner, Commit& commit, ChangeWrapper& changes,
                std::function<CalendarDate()> today, RemoveBookedEvents removeBookedEvents);

    std::string saveContact(Contact contact, std::set<std::string> groupIds);
    std::string saveGroup(ContactGroup group, std::set<std::string> contactIds);
    void deleteContact(const std::string& contactId);
    void deleteGroup(const std::string& groupId);
    void saveCategories(std::vector<Category> categories, std::vector<std::string> removedIds);

private:
    // The ids of the stored things, in id order, for which `meantFor` holds.
    template <class Predicate> std::vector<std::string> thingIds(Predicate meantFor) const;
    void deleteWithThings(std::vector<std::string> thingIds, const std::string& id,
                          void (*rule)(GlobalState&, const std::string&, const std::string&,
                                       const std::string&));

    StateOwner& owner_;
    Commit& commit_;
    ChangeWrapper& changes_;
    std::function<CalendarDate()> today_;
    RemoveBookedEvents removeBookedEvents_;
};

} // namespace norvalle
