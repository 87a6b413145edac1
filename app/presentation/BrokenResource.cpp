/*
 * Loads a JSON resource and hands out its members, turning what goes wrong into a BrokenResource
 * with file and key. The constructor reads and parses; number and text go through member, so a
 * missing key is told apart from one of the wrong kind. The failures raised here end in fail.
 */
#include "app/presentation/BrokenResource.hpp"

#include "app/presentation/ResourceFile.hpp"

namespace norvalle {
namespace {

// Under "planned.sides" the key "top" gives "planned.sides.top"; under the root, where the path is
// empty, it gives "top" with no leading dot.
std::string joined(const std::string& at, std::string_view key) {
    return at.empty() ? std::string(key) : at + "." + std::string(key);
}

} // namespace

ResourceReader::ResourceReader(const std::filesystem::path& file)
    : fileName_(file.filename().string()) {
    const std::optional<std::string> bytes = ResourceFile::read(file, fileName_);
    if (!bytes) {
        // The fault lies with the whole file, so the key is empty and the message goes straight
        // from file name to problem.
        fail({}, "missing or unreadable");
    }
    try {
        root_ = JSONValue::parse(*bytes);
    } catch (const JSONDecodingError& error) {
        fail({}, std::string("not JSON: ") + error.what());
    }
}

const JSONValue& ResourceReader::member(const JSONValue& from, std::string_view key,
                                        const std::string& at) const {
    const JSONValue* found = from.find(key);
    if (found == nullptr) {
        fail(joined(at, key), "missing");
    }
    // Reached only with a found member: fail always throws, so the pointer is not null here.
    return *found;
}

double ResourceReader::number(const JSONValue& from, std::string_view key,
                              const std::string& at) const {
    const JSONValue& value = member(from, key, at);
    if (!value.isNumber()) {
        fail(joined(at, key), "not a number");
    }
    return value.asNumber();
}

std::string ResourceReader::text(const JSONValue& from, std::string_view key,
                                 const std::string& at) const {
    const JSONValue& value = member(from, key, at);
    if (!value.isString()) {
        fail(joined(at, key), "not a text");
    }
    return value.asString();
}

void ResourceReader::fail(const std::string& key, const std::string& problem) const {
    throw BrokenResource(fileName_, key, problem);
}

} // namespace norvalle
