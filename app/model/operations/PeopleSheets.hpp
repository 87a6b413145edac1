#pragma once

#include <optional>
#include <string>
#include <variant>

// The contact and group editor sheets the contacts screen opens, each with the
// identity that tells one open sheet from another.
namespace norvalle {

struct ContactSheet {
    struct New {
        std::optional<std::string> proposedName;
        bool operator==(const New&) const = default;
    };
    struct Edit {
        std::string contactId;
        bool operator==(const Edit&) const = default;
    };
    std::variant<New, Edit> value;

    // The contact's id when editing; "new-" and the proposed name (or nothing) for a
    // new contact.
    std::string identity() const {
        if (const auto* edit = std::get_if<Edit>(&value))
            return edit->contactId;
        return "new-" + std::get<New>(value).proposedName.value_or(std::string());
    }

    bool operator==(const ContactSheet&) const = default;
};

struct GroupSheet {
    struct New {
        bool operator==(const New&) const = default;
    };
    struct Edit {
        std::string groupId;
        bool operator==(const Edit&) const = default;
    };
    std::variant<New, Edit> value;

    // The group's id when editing; "new" for a new group.
    std::string identity() const {
        if (const auto* edit = std::get_if<Edit>(&value))
            return edit->groupId;
        return "new";
    }

    bool operator==(const GroupSheet&) const = default;
};

} // namespace norvalle
