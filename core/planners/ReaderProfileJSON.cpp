/*
 * Converts a reader profile to and from a JSON object: the single values may be absent, while the
 * attribute set travels as a list.
 */
#include "core/planners/ReaderProfileJSON.hpp"

#include <string>
#include <vector>

namespace norvalle {

JSONValue toJSON(const ReaderProfile& profile) {
    JSONValue json = JSONValue::object();
    setOptionalMember(json, "birthYear", profile.birthYear);
    setMember(json, "attributes",
              std::vector<std::string>(profile.attributes.begin(), profile.attributes.end()));
    setOptionalMember(json, "postalCode", profile.postalCode);
    setOptionalMember(json, "country", profile.country);
    return json;
}

ReaderProfile fromJSON(const JSONValue& json, std::type_identity<ReaderProfile>) {
    ReaderProfile profile;
    profile.birthYear = optionalMember<std::int64_t>(json, "birthYear");
    // A missing list reads as an empty one, and inserting into the set merges repeats, so a list
    // of "a", "b", "a" gives two attributes.
    for (std::string& attribute : memberOr(json, "attributes", std::vector<std::string>{})) {
        profile.attributes.insert(std::move(attribute));
    }
    profile.postalCode = optionalMember<std::string>(json, "postalCode");
    profile.country = optionalMember<std::string>(json, "country");
    return profile;
}

} // namespace norvalle
