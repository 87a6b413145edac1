/*
 * Replaces free-text names on trackers with contact records and family memberships. A scan first
 * decides whether there is anything to do; then each affected tracker is pointed at an id derived
 * from its name, while the new records gather in two side maps that are merged into the state at
 * the end. Because the id depends on the name alone, trackers naming the same person meet at one
 * contact.
 */
#include "core/records/Contacts.hpp"

#include "core/text/Hexadecimal.hpp"
#include "core/text/UnicodeText.hpp"

namespace norvalle::Contacts {
namespace {

bool isSlugCharacter(char32_t scalar) {
    return (scalar >= U'a' && scalar <= U'z') || (scalar >= U'0' && scalar <= U'9');
}

// A run of other characters only sets a flag, and the dash is written when the next kept character
// arrives. So "anna  o'neil!" gives "anna-o-neil", with no dash at either end and no doubled one.
std::string slug(std::string_view lowered) {
    std::string result;
    bool separated = false;
    for (char32_t scalar : text::toScalars(text::withoutNonSpacingMarks(lowered))) {
        if (!isSlugCharacter(scalar)) {
            separated = true;
            continue;
        }
        if (separated && !result.empty()) {
            result += '-';
        }
        separated = false;
        result += static_cast<char>(scalar);
    }
    return result;
}

// Stamps are ordered by time text, then by writer, so the choice between two differing stamps does
// not depend on the order in which trackers are visited.
template <class T> bool stampsEarlier(const Stamped<T>& candidate, const Stamped<T>& kept) {
    int byTime = text::canonicalCompare(candidate.updatedAt, kept.updatedAt);
    return byTime < 0 ||
           (byTime == 0 && text::canonicalCompare(candidate.updatedBy, kept.updatedBy) < 0);
}

// Keeps the candidate under id unless a record with an earlier or equal stamp is there.
template <class T>
void keepEarliest(StampedMap<T>& kept, const std::string& id, Stamped<T> candidate) {
    auto found = kept.find(id);
    if (found == kept.end()) {
        kept.emplace(id, std::move(candidate));
    } else if (stampsEarlier(candidate, found->second)) {
        found->second = std::move(candidate);
    }
}

bool hasLegacyName(const Tracker& tracker) {
    return tracker.forWhom.has_value() && !tracker.contactId.has_value();
}

} // namespace

// "René" and "Rene" both give "contact-rene". "Ян" has no ASCII letters, so the UTF-8 bytes of
// "ян" give "contact-d18fd0bd".
std::string legacyContactId(std::string_view name) {
    std::string lowered = text::lowercased(text::trimmedWhitespaceAndNewlines(name));
    std::string letters = slug(lowered);
    return "contact-" + (letters.empty() ? text::lowercaseHex(lowered) : letters);
}

bool needsMigration(const GlobalState& state) {
    for (const auto& [id, record] : state.trackers) {
        if (hasLegacyName(record.value)) {
            return true;
        }
    }
    return false;
}

GlobalState migrateLegacyPeople(const GlobalState& state) {
    // The explicit copy is a temporary and so selects the moving overload; passing state itself
    // would call this function again without end.
    return migrateLegacyPeople(GlobalState(state));
}

GlobalState migrateLegacyPeople(GlobalState&& state) {
    GlobalState result = std::move(state);
    if (!needsMigration(result)) {
        return result;
    }
    StampedMap<Contact> newContacts;
    StampedMap<GroupMember> newMembers;
    for (auto& [key, record] : result.trackers) {
        if (!hasLegacyName(record.value)) {
            continue;
        }
        std::string name = text::trimmedWhitespaceAndNewlines(*record.value.forWhom);
        // The old name is cleared even when it is blank, otherwise needsMigration would stay true
        // for this tracker.
        record.value.forWhom.reset();
        if (name.empty()) {
            continue;
        }
        std::string contactId = legacyContactId(name);
        record.value.contactId = contactId;
        // The new records take over the tracker's own stamp instead of a fresh one, which keeps
        // the result the same on each device.
        keepEarliest(newContacts, contactId,
                     Stamped<Contact>(Contact{contactId, name, {}, {}, {}}, record.updatedAt,
                                      record.updatedBy));
        std::string familyId(ContactGroup::familyId);
        keepEarliest(newMembers, GroupMember::key(familyId, contactId),
                     Stamped<GroupMember>(GroupMember{familyId, contactId}, record.updatedAt,
                                          record.updatedBy));
    }
    // Records already in the state win over the migrated ones.
    result.contacts.merge(newContacts);
    result.groupMembers.merge(newMembers);
    return result;
}

} // namespace norvalle::Contacts
