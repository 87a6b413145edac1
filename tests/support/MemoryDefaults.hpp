#pragma once

#include "app/storage/UserDefaults.hpp"

#include <map>
#include <variant>

namespace norvalle {

// User defaults held in memory; counts writes so tests can tell "nothing written".
class MemoryDefaults : public UserDefaults {
public:
    std::map<std::string, std::variant<std::string, double>> values;
    int writes = 0;

    std::optional<std::string> string(const std::string& key) const override {
        auto found = values.find(key);
        if (found == values.end() || !std::holds_alternative<std::string>(found->second))
            return std::nullopt;
        return std::get<std::string>(found->second);
    }
    std::optional<double> number(const std::string& key) const override {
        auto found = values.find(key);
        if (found == values.end() || !std::holds_alternative<double>(found->second))
            return std::nullopt;
        return std::get<double>(found->second);
    }
    void setString(const std::string& key, const std::string& value) override {
        values[key] = value;
        ++writes;
    }
    void setNumber(const std::string& key, double value) override {
        values[key] = value;
        ++writes;
    }
    void remove(const std::string& key) override {
        values.erase(key);
        ++writes;
    }
};

} // namespace norvalle
