#pragma once

#include "app/storage/UserDefaults.hpp"
#include "core/json/JSONValue.hpp"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

// JSON data kept under one user-defaults key: stored as the JSON value itself, and
// also read from a text that spells it (as a launch argument gives it).
namespace norvalle::DefaultsJSON {

// The JSON value under key; none when nothing is stored or a text does not read.
std::optional<JSONValue> read(const UserDefaults& defaults, const std::string& key);

// What encode returns; none when it throws, with a diagnostic line of `component` saying
// that the value under key is not saved.
std::optional<JSONValue> encoded(const std::string& key, std::string_view component,
                                 const std::function<JSONValue()>& encode);

// Stores what encode returns under key. When encode throws, the value stored before
// stays and a diagnostic line of `component` says what was not saved.
void store(UserDefaults& defaults, const std::string& key, std::string_view component,
           const std::function<JSONValue()>& encode);

} // namespace norvalle::DefaultsJSON
