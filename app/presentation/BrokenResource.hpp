#pragma once

#include "core/json/JSONValue.hpp"

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace norvalle {

// A built-in resource that is missing, unreadable or wrong: a corrupt install. Names
// the file and the key ("domains.json: hosts.api: ...").
struct BrokenResource : std::runtime_error {
    BrokenResource(std::string file, std::string key, const std::string& problem)
        : std::runtime_error(file + (key.empty() ? "" : ": " + key) + ": " + problem),
          file(std::move(file)), key(std::move(key)) {}

    std::string file;
    std::string key;
};

// Reading a resource file with errors that name it and the key at fault.
class ResourceReader {
public:
    // Reads and parses the file; BrokenResource when it is missing or not JSON.
    explicit ResourceReader(const std::filesystem::path& file);

    const JSONValue& root() const { return root_; }
    const std::string& fileName() const { return fileName_; }

    // The member `key` of `from`, where `at` is the dotted path of `from` under the
    // root ("planned.sides"), so that a message names "planned.sides.top";
    // BrokenResource when it is missing.
    const JSONValue& member(const JSONValue& from, std::string_view key,
                            const std::string& at) const;
    // The same, as a number or a text; BrokenResource for another kind.
    double number(const JSONValue& from, std::string_view key, const std::string& at = {}) const;
    std::string text(const JSONValue& from, std::string_view key, const std::string& at = {}) const;

    [[noreturn]] void fail(const std::string& key, const std::string& problem) const;

private:
    std::string fileName_;
    JSONValue root_;
};

} // namespace norvalle
