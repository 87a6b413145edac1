/*
 * Packs a state and a small header into encoded bytes, and reads such bytes back into either a
 * document or a reason to skip them. Reading goes in stages, and the stage that fails decides
 * which reason is given.
 */
#include "core/journal/JournalBatch.hpp"

#include "core/cloud/ContentDigest.hpp"
#include "core/records/DeviceFile.hpp"
#include "core/records/DeviceFileCodec.hpp"

#include <cmath>

namespace norvalle::JournalBatch {
namespace {

// The header's "version" must be a JSON integer.
std::optional<std::int64_t> integerVersion(const JSONValue* version) {
    if (!version || !version->isNumber())
        return std::nullopt;
    double value = version->asNumber();
    // A fraction such as 1.5 fails the first test, and so does NaN. The limit is 2^53, up to which
    // a double holds every integer exactly; it also keeps the cast in range.
    if (std::trunc(value) != value || std::abs(value) > 9.007199254740992e15)
        return std::nullopt;
    return static_cast<std::int64_t>(value);
}

} // namespace

std::string write(const GlobalState& state, const std::string& deviceId,
                  const std::string& writtenAt, std::int64_t version) {
    DeviceFile file{std::string(DeviceFile::formatName), version, deviceId, writtenAt, state};
    return DeviceFileCodec::encode(toJSON(file).canonicalText());
}

ReadOutcome read(std::string_view bytes, std::int64_t readsVersion) {
    JSONValue json;
    try {
        json = JSONValue::parse(DeviceFileCodec::decode(bytes));
    } catch (const std::exception&) {
        return SyncSkip::unreadable();
    }
    if (!json.isObject())
        return SyncSkip::unreadable();
    auto format = json.find("format");
    auto version = integerVersion(json.find("version"));
    if (!format || !format->isString() || !version || format->asString() != DeviceFile::formatName)
        return SyncSkip::undecodable();
    // Checked before the body is decoded, since a newer layout might fail there and be reported as
    // undecodable. With readsVersion 3, version 4 stops here and version 3 goes on.
    if (*version > readsVersion)
        return SyncSkip::newerFormat(*version);
    try {
        auto file = json.decoded<DeviceFile>();
        return Document{std::move(file.state), *version};
    } catch (const std::exception&) {
        return SyncSkip::undecodable();
    }
}

std::string digest(std::string_view bytes) {
    return contentDigest(bytes);
}

} // namespace norvalle::JournalBatch
