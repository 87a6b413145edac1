/*
 * Gives the three category types their equality, JSON conversion and hash by passing each
 * operation to a shared member-wise template, so no field is named here. A field added to one of
 * the structs belongs in its jsonMembersOf list in the header as well.
 */
#include "core/records/Category.hpp"

#include "core/json/JSONMemberEquality.hpp"

namespace norvalle {

bool Category::operator==(const Category& other) const {
    return sameMembers(*this, other);
}

bool OriginalCategory::operator==(const OriginalCategory& other) const {
    return sameMembers(*this, other);
}

bool CategoryLine::operator==(const CategoryLine& other) const {
    return sameMembers(*this, other);
}

JSONValue toJSON(const Category& category) {
    return jsonObjectOf(category);
}

// The unnamed tag argument carries no data; it picks the overload, because C++ cannot overload on
// the return type alone.
Category fromJSON(const JSONValue& json, std::type_identity<Category>) {
    return jsonRecordOf<Category>(json);
}

JSONValue toJSON(const OriginalCategory& category) {
    return jsonObjectOf(category);
}

OriginalCategory fromJSON(const JSONValue& json, std::type_identity<OriginalCategory>) {
    return jsonRecordOf<OriginalCategory>(json);
}

JSONValue toJSON(const CategoryLine& line) {
    return jsonObjectOf(line);
}

CategoryLine fromJSON(const JSONValue& json, std::type_identity<CategoryLine>) {
    return jsonRecordOf<CategoryLine>(json);
}

} // namespace norvalle

// Equal categories must hash alike, so the hash may not cover a field that operator== ignores.
std::size_t std::hash<norvalle::Category>::operator()(const norvalle::Category& category) const {
    return norvalle::membersHash(category);
}

std::size_t std::hash<norvalle::OriginalCategory>::operator()(
    const norvalle::OriginalCategory& category) const {
    return norvalle::membersHash(category);
}

std::size_t
std::hash<norvalle::CategoryLine>::operator()(const norvalle::CategoryLine& line) const {
    return norvalle::membersHash(line);
}
