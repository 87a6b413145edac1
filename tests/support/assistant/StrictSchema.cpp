/*
 * Two recursive walks that collect faults as lines of text. One goes through a schema alone and
 * holds its object schemas to the strict rule; the other goes through a schema and a value
 * together, stepping into the members that "properties" describes. Both carry a path such as
 * "schema.days[].title" and append to one list, so a test sees faults from different places in a
 * single run.
 */
#include "tests/support/assistant/StrictSchema.hpp"

#include <algorithm>
#include <cmath>

namespace norvalle::testing {

namespace {

// A missing "required" reads as an empty list, so in the strict check every property then counts
// as a breach.
std::vector<std::string> requiredNames(const JSONValue& schema) {
    const JSONValue* required = schema.find("required");
    return required && required->isArray() ? required->decoded<std::vector<std::string>>()
                                           : std::vector<std::string>{};
}

bool listed(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

void checkStrict(const JSONValue& schema, const std::string& path,
                 std::vector<std::string>& breaches) {
    if (!schema.isObject()) {
        return;
    }
    const JSONValue* properties = schema.find("properties");
    const JSONValue* type = schema.find("type");
    if (type && type->isString() && type->asString() == "object") {
        const JSONValue* additional = schema.find("additionalProperties");
        // Leaving the keyword out is a breach too, since JSON Schema allows additional properties
        // by default.
        if (!additional || *additional != JSONValue(false)) {
            breaches.push_back(path + ": additionalProperties is not false");
        }
        const std::vector<std::string> required = requiredNames(schema);
        if (properties && properties->isObject()) {
            for (const auto& [name, property] : properties->asObject()) {
                // With properties a and b and "required" holding only a, the one line is "schema:
                // b is not required".
                if (!listed(required, name)) {
                    breaches.push_back(path + ": " + name + " is not required");
                }
            }
        }
    }
    // Followed whether or not this schema names its type, so nested object schemas are still
    // reached.
    if (properties && properties->isObject()) {
        for (const auto& [name, property] : properties->asObject()) {
            checkStrict(property, path + "." + name, breaches);
        }
    }
    if (const JSONValue* items = schema.find("items")) {
        checkStrict(*items, path + "[]", breaches);
    }
}

bool hasType(const JSONValue& value, const std::string& type) {
    if (type == "object") {
        return value.isObject();
    }
    if (type == "array") {
        return value.isArray();
    }
    if (type == "string") {
        return value.isString();
    }
    if (type == "boolean") {
        return value.isBool();
    }
    if (type == "integer") {
        // JSON has one kind of number, so an integer is told by its value: 3.0 passes, 3.5 does
        // not.
        return value.isNumber() && std::trunc(value.asNumber()) == value.asNumber();
    }
    if (type == "number") {
        return value.isNumber();
    }
    // A type name not handled above matches no value, so a misspelt type shows up as a stray.
    return type == "null" && value.isNull();
}

void checkValue(const JSONValue& schema, const JSONValue& value, const std::string& path,
                std::vector<std::string>& strays) {
    if (const JSONValue* type = schema.find("type"); type && type->isString()) {
        if (!hasType(value, type->asString())) {
            strays.push_back(path + ": not of type " + type->asString());
            // Stops here, because the enum and bounds checks would only repeat the same fault in
            // other words.
            return;
        }
    }
    if (const JSONValue* allowed = schema.find("enum"); allowed && allowed->isArray()) {
        const auto& values = allowed->asArray();
        if (std::find(values.begin(), values.end(), value) == values.end()) {
            strays.push_back(path + ": " + value.jsonText() + " is not allowed");
        }
    }
    if (value.isNumber()) {
        const JSONValue* minimum = schema.find("minimum");
        const JSONValue* maximum = schema.find("maximum");
        // Both bounds are inclusive and each is optional: with a minimum of 1, the value 1 passes
        // and 0 strays.
        if ((minimum && value.asNumber() < minimum->asNumber()) ||
            (maximum && value.asNumber() > maximum->asNumber())) {
            strays.push_back(path + ": " + value.jsonText() + " is out of bounds");
        }
    }
    if (value.isObject()) {
        const JSONValue* properties = schema.find("properties");
        const JSONValue* additional = schema.find("additionalProperties");
        // Only an explicit false closes the object; without the keyword, members that are not
        // described are accepted.
        const bool closed = additional && *additional == JSONValue(false);
        for (const std::string& name : requiredNames(schema)) {
            // Looks for presence only, so a required member that is null is not missing; its type
            // check decides whether null may stand there.
            if (!value.find(name)) {
                strays.push_back(path + ": " + name + " is missing");
            }
        }
        for (const auto& [name, member] : value.asObject()) {
            // Without "properties" no member is described, so a closed object then reports each
            // one it holds.
            const JSONValue* property = properties ? properties->find(name) : nullptr;
            if (property) {
                checkValue(*property, member, path + "." + name, strays);
            } else if (closed) {
                strays.push_back(path + ": " + name + " is not described");
            }
        }
    }
}

} // namespace

std::vector<std::string> strictRuleBreaches(const JSONValue& schema) {
    std::vector<std::string> breaches;
    checkStrict(schema, "schema", breaches);
    return breaches;
}

std::vector<std::string> schemaStrays(const JSONValue& schema, const JSONValue& value) {
    std::vector<std::string> strays;
    checkValue(schema, value, "value", strays);
    return strays;
}

} // namespace norvalle::testing
