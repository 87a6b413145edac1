#include "core/records/Category.hpp"

#include "core/json/JSONCodec.hpp"
#include "core/text/TextEquality.hpp"

namespace norvalle {

using text::sameText;

bool Category::operator==(const Category& other) const {
    return sameText(id, other.id) && sameText(label, other.label) && sameText(color, other.color) &&
           sortOrder == other.sortOrder;
}

bool OriginalCategory::operator==(const OriginalCategory& other) const {
    return sameText(id, other.id) && sameText(color, other.color);
}

bool CategoryLine::operator==(const CategoryLine& other) const {
    return sameText(id, other.id) && sameText(label, other.label) && sameText(color, other.color) &&
           isOriginal == other.isOriginal;
}

JSONValue toJSON(const Category& category) {
    JSONValue object = JSONValue::object();
    setMember(object, "id", category.id);
    setOptionalMember(object, "label", category.label);
    setMember(object, "color", category.color);
    setMember(object, "sortOrder", category.sortOrder);
    return object;
}

Category fromJSON(const JSONValue& json, std::type_identity<Category>) {
    Category category;
    category.id = requiredMember<std::string>(json, "id");
    category.label = optionalMember<std::string>(json, "label");
    category.color = requiredMember<std::string>(json, "color");
    category.sortOrder = memberOr<std::int64_t>(json, "sortOrder", 0);
    return category;
}

JSONValue toJSON(const OriginalCategory& category) {
    JSONValue object = JSONValue::object();
    setMember(object, "id", category.id);
    setMember(object, "color", category.color);
    return object;
}

OriginalCategory fromJSON(const JSONValue& json, std::type_identity<OriginalCategory>) {
    OriginalCategory category;
    category.id = requiredMember<std::string>(json, "id");
    category.color = requiredMember<std::string>(json, "color");
    return category;
}

JSONValue toJSON(const CategoryLine& line) {
    JSONValue object = JSONValue::object();
    setMember(object, "id", line.id);
    setOptionalMember(object, "label", line.label);
    setMember(object, "color", line.color);
    setMember(object, "isOriginal", line.isOriginal);
    return object;
}

CategoryLine fromJSON(const JSONValue& json, std::type_identity<CategoryLine>) {
    CategoryLine line;
    line.id = requiredMember<std::string>(json, "id");
    line.label = optionalMember<std::string>(json, "label");
    line.color = requiredMember<std::string>(json, "color");
    line.isOriginal = requiredMember<bool>(json, "isOriginal");
    return line;
}

} // namespace norvalle

using norvalle::text::combineHash;
using norvalle::text::textHash;

std::size_t std::hash<norvalle::Category>::operator()(const norvalle::Category& category) const {
    std::size_t seed = textHash(category.id);
    combineHash(seed, textHash(category.label));
    combineHash(seed, textHash(category.color));
    combineHash(seed, std::hash<std::int64_t>{}(category.sortOrder));
    return seed;
}

std::size_t std::hash<norvalle::OriginalCategory>::operator()(
    const norvalle::OriginalCategory& category) const {
    std::size_t seed = textHash(category.id);
    combineHash(seed, textHash(category.color));
    return seed;
}

std::size_t
std::hash<norvalle::CategoryLine>::operator()(const norvalle::CategoryLine& line) const {
    std::size_t seed = textHash(line.id);
    combineHash(seed, textHash(line.label));
    combineHash(seed, textHash(line.color));
    combineHash(seed, std::hash<bool>{}(line.isOriginal));
    return seed;
}
