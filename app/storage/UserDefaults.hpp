#pragma once

#include <optional>
#include <string>

namespace norvalle {

// The device-local settings store (texts and numbers under keys). The application
// keeps them in a JSON file in the configuration folder; tests use an in-memory one.
class UserDefaults {
public:
    virtual ~UserDefaults() = default;

    virtual std::optional<std::string> string(const std::string& key) const = 0;
    virtual std::optional<double> number(const std::string& key) const = 0;
    virtual void setString(const std::string& key, const std::string& value) = 0;
    virtual void setNumber(const std::string& key, double value) = 0;
    virtual void remove(const std::string& key) = 0;
};

} // namespace norvalle
