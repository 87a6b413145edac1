#pragma once

#include "app/storage/UserDefaults.hpp"

#include <atomic>
#include <map>

namespace norvalle {

// User defaults held in memory; counts writes so tests can tell "nothing written", and
// which of them a flush waited for. A flush may come from the book's thread.
class MemoryDefaults : public UserDefaults {
public:
    std::map<std::string, JSONValue> values;
    std::atomic<int> writes = 0;
    // The writes made before the last flush.
    std::atomic<int> flushedWrites = 0;
    bool failedRead = false;

    std::optional<JSONValue> value(const std::string& key) const override {
        auto found = values.find(key);
        if (found == values.end())
            return std::nullopt;
        return found->second;
    }
    void setValue(const std::string& key, JSONValue value) override {
        values[key] = std::move(value);
        ++writes;
    }
    // One write, as the defaults file takes them.
    void setValues(std::vector<std::pair<std::string, JSONValue>> given) override {
        for (auto& [key, value] : given)
            values[key] = std::move(value);
        ++writes;
    }
    void remove(const std::string& key) override {
        values.erase(key);
        ++writes;
    }
    bool readFailed() const override { return failedRead; }
    void flush() override { flushedWrites = writes.load(); }
};

} // namespace norvalle
