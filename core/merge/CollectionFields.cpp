/*
 * Looks a name up in GlobalState::collectionNames by a linear search for an exact match.
 */
#include "core/merge/CollectionFields.hpp"

#include <algorithm>

namespace norvalle::Merge {

bool isKnownCollection(std::string_view name) {
    return std::ranges::find(GlobalState::collectionNames, name) !=
           GlobalState::collectionNames.end();
}

} // namespace norvalle::Merge
