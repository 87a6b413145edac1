#pragma once

#include "app/model/listing/Listing.hpp"
#include "core/planners/Recipient.hpp"
#include "core/records/Contact.hpp"
#include "core/records/ContactGroup.hpp"

#include <optional>
#include <string>
#include <vector>

// What one card of the contacts screen says, read from the model: the name, the line
// under it, the group tags, the first things meant for the person or group and how
// many more there are.

namespace norvalle {

class AppModel;
class Phrases;

struct RecipientCardContent {
    // At most this many things are listed on a card.
    static constexpr std::size_t shownThings = 3;

    Recipient recipient;
    std::string name;
    // The symbol of the badge.
    std::string symbol;
    std::optional<std::string> detail;
    std::vector<std::string> tags;
    // The first things meant for the recipient, in the model's order.
    std::vector<Entry> things;
    // "contacts.more" for the things not listed; none when all are.
    std::optional<std::string> moreText;
    // The help of the add button: "contacts.addFor" with the name.
    std::string addForText;

    // A contact: its display name, its location, the names of its groups in the
    // model's group order.
    static RecipientCardContent of(const AppModel& model, const Phrases& phrases,
                                   const Contact& contact);
    // A group: its name (the built-in one when it has none) and its members' names as
    // the locale writes an "and" list, or "groups.noMember".
    static RecipientCardContent of(const AppModel& model, const Phrases& phrases,
                                   const ContactGroup& group);
};

// A group's own name, else its built-in one.
std::string groupTitle(const ContactGroup& group, const Phrases& phrases);

} // namespace norvalle
