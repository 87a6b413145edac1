// The typed reads and writes of the user defaults over their JSON values.
#include "app/storage/UserDefaults.hpp"

#include "core/calendar/CalendarDateText.hpp"

#include <cmath>

namespace norvalle {

// Sets the pairs one by one in their order, so a key given twice ends with its later value. A
// store can override this to write once for them all.
void UserDefaults::setValues(std::vector<std::pair<std::string, JSONValue>> values) {
    for (auto& [key, value] : values)
        setValue(key, std::move(value));
}
namespace {

// The JSON value a stored text spells, or none when it is not one JSON text.
std::optional<JSONValue> spelled(const JSONValue& value) {
    if (!value.isString())
        return std::nullopt;
    try {
        return JSONValue::parse(value.asString());
    } catch (const JSONDecodingError&) {
        return std::nullopt;
    }
}

// A value already of `kind` is returned as it is; otherwise a text is parsed once and kept only if
// the result has that kind. Asked for a number, the text 90.5 gives 90.5, while abc does not parse
// and gives none. A text that spells a quoted "12" parses to another text, which is not parsed
// again, so it gives none too.
std::optional<JSONValue> asKind(const std::optional<JSONValue>& value, JSONValue::Kind kind) {
    if (!value)
        return std::nullopt;
    if (value->kind() == kind)
        return value;
    auto parsed = spelled(*value);
    if (parsed && parsed->kind() == kind)
        return parsed;
    return std::nullopt;
}

} // namespace

// Does not go through asKind: a stored text 12 comes back as that text, and a stored number is not
// turned into one.
std::optional<std::string> UserDefaults::string(const std::string& key) const {
    auto stored = value(key);
    if (!stored || !stored->isString())
        return std::nullopt;
    return stored->asString();
}

std::optional<double> UserDefaults::number(const std::string& key) const {
    auto stored = asKind(value(key), JSONValue::Kind::number);
    return stored ? std::optional(stored->asNumber()) : std::nullopt;
}

std::optional<std::int64_t> UserDefaults::integer(const std::string& key) const {
    auto stored = asKind(value(key), JSONValue::Kind::number);
    if (!stored)
        return std::nullopt;
    // The kind only says that it is a number: 12.5 gets this far but has no std::int64_t form, and
    // the decoding error becomes none.
    try {
        return stored->decoded<std::int64_t>();
    } catch (const JSONDecodingError&) {
        return std::nullopt;
    }
}

// Compares the text itself instead of using asKind, because YES is not JSON and 1 would parse as a
// number. The match is exact, so True gives none, as does a stored number 1.
std::optional<bool> UserDefaults::boolean(const std::string& key) const {
    auto stored = value(key);
    if (!stored)
        return std::nullopt;
    if (stored->isBool())
        return stored->asBool();
    if (!stored->isString())
        return std::nullopt;
    const std::string& text = stored->asString();
    if (text == "true" || text == "YES" || text == "1")
        return true;
    if (text == "false" || text == "NO" || text == "0")
        return false;
    return std::nullopt;
}

std::optional<CalendarDate> UserDefaults::date(const std::string& key) const {
    const auto text = string(key);
    return text ? readCalendarDate(*text) : std::nullopt;
}

std::optional<std::vector<std::string>> UserDefaults::textList(const std::string& key) const {
    auto stored = asKind(value(key), JSONValue::Kind::array);
    if (!stored)
        return std::nullopt;
    // An empty stored array gives an empty list, which a caller can tell from the none of an
    // absent key.
    std::vector<std::string> texts;
    texts.reserve(stored->size());
    for (const JSONValue& element : stored->asArray()) {
        if (!element.isString())
            return std::nullopt;
        texts.push_back(element.asString());
    }
    return texts;
}

std::optional<std::map<std::string, std::string>>
UserDefaults::textMap(const std::string& key) const {
    auto stored = asKind(value(key), JSONValue::Kind::object);
    if (!stored)
        return std::nullopt;
    std::map<std::string, std::string> texts;
    for (const auto& [name, member] : stored->asObject()) {
        if (!member.isString())
            return std::nullopt;
        texts.emplace(name, member.asString());
    }
    return texts;
}

void UserDefaults::setString(const std::string& key, const std::string& text) {
    setValue(key, JSONValue(text));
}

void UserDefaults::setNumber(const std::string& key, double number) {
    // Catches NaN and both infinities. Removing the key also keeps an earlier number from being
    // read back as if it were the current one.
    if (!std::isfinite(number)) {
        remove(key);
        return;
    }
    setValue(key, JSONValue(number));
}

void UserDefaults::setInteger(const std::string& key, std::int64_t number) {
    setValue(key, JSONValue(number));
}

void UserDefaults::setBoolean(const std::string& key, bool flag) {
    setValue(key, JSONValue(flag));
}

void UserDefaults::setTextList(const std::string& key, const std::vector<std::string>& texts) {
    setValue(key, toJSON(texts));
}

} // namespace norvalle
