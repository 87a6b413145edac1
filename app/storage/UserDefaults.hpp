#pragma once

#include "core/calendar/CalendarDate.hpp"
#include "core/json/JSONValue.hpp"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace norvalle {

// The device-local settings store: JSON values under keys. The application keeps them
// in a JSON file in the configuration folder (JSONFileDefaults); tests use an
// in-memory one. Implementations provide the three untyped operations; the typed
// reads and writes below are the same for all of them.
//
// A typed read gives nothing when the key is absent or its value has another type.
// A stored text is also read as the value it spells (launch arguments arrive as
// texts): "90.5" as a number, "12" as an integer, "true"/"false"/"YES"/"NO"/"1"/"0"
// as a Boolean, and a JSON array of texts as a text list.
class UserDefaults {
public:
    virtual ~UserDefaults() = default;

    virtual std::optional<JSONValue> value(const std::string& key) const = 0;
    virtual void setValue(const std::string& key, JSONValue value) = 0;
    virtual void remove(const std::string& key) = 0;
    // Sets each value under its key, in one write where the store writes.
    virtual void setValues(std::vector<std::pair<std::string, JSONValue>> values);
    // True when stored values were there but did not read: a write would replace them,
    // so only a change the user makes should write.
    virtual bool readFailed() const { return false; }
    // Returns once every change made so far is stored (or its write has failed), for a
    // caller that must know it is stored before it goes on. Changes reach a store that
    // writes in the background some time after they are made; nothing to wait for in
    // memory.
    virtual void flush() {}

    std::optional<std::string> string(const std::string& key) const;
    std::optional<double> number(const std::string& key) const;
    // Whole numbers only, within the range of 64 bits.
    std::optional<std::int64_t> integer(const std::string& key) const;
    std::optional<bool> boolean(const std::string& key) const;
    // A day stored as its text, YYYY-MM-DD (readCalendarDate).
    std::optional<CalendarDate> date(const std::string& key) const;
    // An array whose every element is a text; any other element spoils the whole list.
    std::optional<std::vector<std::string>> textList(const std::string& key) const;
    // An object whose every member is a text, as older versions stored dictionaries;
    // any other member spoils the whole map.
    std::optional<std::map<std::string, std::string>> textMap(const std::string& key) const;

    void setString(const std::string& key, const std::string& value);
    // A number that is not finite has no JSON form: the key is removed instead.
    void setNumber(const std::string& key, double value);
    void setInteger(const std::string& key, std::int64_t value);
    void setBoolean(const std::string& key, bool value);
    void setTextList(const std::string& key, const std::vector<std::string>& values);
};

} // namespace norvalle
