// The name of a built-in group in the interface language.
#include "app/presentation/BuiltInGroupName.hpp"

#include "core/records/ContactGroup.hpp"

namespace norvalle {

std::string builtInGroupName(std::string_view groupId, const Phrases& phrases) {
    return phrases.text(ContactGroup::builtInNameKey(groupId));
}

} // namespace norvalle
