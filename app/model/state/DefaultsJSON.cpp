// JSON data under a user-defaults key.
#include "app/model/state/DefaultsJSON.hpp"

#include "core/base/Diagnostics.hpp"

#include <exception>

namespace norvalle::DefaultsJSON {

std::optional<JSONValue> read(const UserDefaults& defaults, const std::string& key) {
    auto stored = defaults.value(key);
    // Only a text goes on to the parser. A missing entry leaves as the empty optional, and a
    // number, object or other JSON value leaves as it is stored.
    if (!stored || !stored->isString())
        return stored;
    try {
        // A stored text must itself spell JSON: true reads as a boolean, while a bare word such as
        // abc fails to parse and reads as none.
        return JSONValue::parse(stored->asString());
    } catch (const JSONDecodingError&) {
        return std::nullopt;
    }
}

std::optional<JSONValue> encoded(const std::string& key, std::string_view component,
                                 const std::function<JSONValue()>& encode) {
    try {
        return encode();
    } catch (const std::exception& failure) {
        Diagnostics::report(component, "\"" + key + "\" is not saved, the stored value stays (" +
                                           failure.what() + ")");
        return std::nullopt;
    }
}

void store(UserDefaults& defaults, const std::string& key, std::string_view component,
           const std::function<JSONValue()>& encode) {
    // The value is built in full before the defaults are touched, which is why a throwing encode
    // leaves the earlier value in place.
    if (auto value = encoded(key, component, encode))
        defaults.setValue(key, std::move(*value));
}

} // namespace norvalle::DefaultsJSON
