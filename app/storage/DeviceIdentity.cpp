/*
 * Settles which identifier this device goes by, and finds a name for it. resolve compares the
 * stored fingerprint with the one machineFingerprint derives now: a match keeps the stored
 * identifier, a mismatch draws a new one and hands back the old one beside it. Both values live in
 * the defaults passed in; where those did read, a new identifier is flushed with its fingerprint
 * before it is returned. computerName stands apart from this and falls back from the machine info
 * file to the host name to a fixed word.
 */
#include "app/storage/DeviceIdentity.hpp"

#include "app/storage/WholeFile.hpp"
#include "core/base/Diagnostics.hpp"
#include "core/cloud/Sha256.hpp"
#include "core/text/Hexadecimal.hpp"
#include "core/text/Trimming.hpp"
#include "core/text/UnicodeText.hpp"

#include <array>
#include <limits.h>
#include <random>
#include <span>
#include <sstream>
#include <sys/random.h>
#include <unistd.h>

namespace norvalle::DeviceIdentity {
namespace {

// Changing it makes every device take a new identifier once.
constexpr std::string_view fingerprintSalt = "norvalle:";

// The text of a system file of a line or two; none when it is absent or is not a
// small regular file, which is reported.
std::optional<std::string> readSystemFile(const std::filesystem::path& path) {
    constexpr std::uintmax_t maximumSize = 64 * 1024;
    auto whole = WholeFile::read(path, maximumSize);
    // An absent file goes unreported, since callers have a fallback for it.
    if (whole.outcome == WholeFile::Outcome::refused ||
        whole.outcome == WholeFile::Outcome::unreadable)
        Diagnostics::report("DeviceIdentity", path.string() + " is not read: " + whole.problem);
    if (whole.outcome != WholeFile::Outcome::read)
        return std::nullopt;
    return std::move(whole.bytes);
}

std::optional<std::string> prettyHostName(const std::filesystem::path& machineInfo) {
    std::istringstream file(readSystemFile(machineInfo).value_or(""));
    std::string line;
    constexpr std::string_view key = "PRETTY_HOSTNAME=";
    while (std::getline(file, line)) {
        if (line.rfind(key, 0) != 0)
            continue;
        std::string value(text::trimmedAsciiSpace(std::string_view(line).substr(key.size())));
        // The size check keeps a lone quote from counting as its own closing pair. "Desk" in
        // quotes yields Desk; an empty pair yields nothing, and the search goes on to later lines.
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
            value.back() == value.front())
            value = value.substr(1, value.size() - 2);
        if (!value.empty())
            return value;
    }
    return std::nullopt;
}

std::optional<std::string> hostName() {
    char name[HOST_NAME_MAX + 1] = {};
    // The last byte is withheld from the call and stays zero, so a truncated name still ends.
    if (::gethostname(name, sizeof name - 1) != 0 || name[0] == '\0')
        return std::nullopt;
    return std::string(name);
}

// The first `count` user-perceived characters of the text; the text itself when it has
// no more.
std::string firstCharacters(const std::string& text, std::size_t count) {
    auto characters = text::characters(text);
    if (characters.size() <= count)
        return text;
    std::string first;
    for (std::size_t i = 0; i < count; ++i)
        first += characters[i];
    return first;
}

} // namespace

std::optional<std::string> machineFingerprint(const std::filesystem::path& machineId) {
    std::istringstream file(readSystemFile(machineId).value_or(""));
    std::string line;
    if (!std::getline(file, line))
        return std::nullopt;
    const std::string id(text::trimmedAsciiSpace(line));
    if (id.empty())
        return std::nullopt;
    // The salt goes in front of the id before hashing, and the first 8 digest bytes give the 16
    // digits; changing either makes stored fingerprints mismatch.
    const Sha256Digest digest = sha256(std::string(fingerprintSalt) + id);
    return text::lowercaseHex(std::span(digest).first(8));
}

std::string newDeviceId() {
    std::array<unsigned char, 4> bytes{};
    // A short read counts as a failure: all four bytes are then drawn again.
    if (::getrandom(bytes.data(), bytes.size(), 0) != static_cast<ssize_t>(bytes.size())) {
        std::random_device fallback;
        for (auto& byte : bytes)
            byte = static_cast<unsigned char>(fallback());
    }
    return "mac-" + text::lowercaseHex(bytes);
}

bool isDeviceId(std::string_view text) {
    if (text.size() != 12 || text.substr(0, 4) != "mac-")
        return false;
    for (char c : text.substr(4))
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    return true;
}

Resolved resolve(UserDefaults& defaults, const std::filesystem::path& machineId) {
    if (defaults.readFailed()) {
        // The form is checked here too, since text salvaged from damaged defaults may be cut
        // short.
        if (auto salvaged = defaults.string("deviceId"); salvaged && isDeviceId(*salvaged)) {
            Diagnostics::report("DeviceIdentity", "the stored defaults did not read; the device "
                                                  "id found in them is used and not stored");
            return {*salvaged, std::nullopt};
        }
        Diagnostics::report("DeviceIdentity", "the stored defaults did not read; a device id is "
                                              "made for this run and not stored");
        return {newDeviceId(), std::nullopt};
    }
    auto fingerprint = machineFingerprint(machineId);
    auto stored = defaults.string("deviceId");
    auto storeFingerprint = [&] {
        // Without a fingerprint the old one must go: left beside the new identifier, it could
        // later pass for a change of machine and replace that identifier again.
        if (fingerprint)
            defaults.setString("deviceMachine", *fingerprint);
        else
            defaults.remove("deviceMachine");
    };
    // A new identifier is on disk before anything (the book, the account) knows it.
    if (!stored || !isDeviceId(*stored)) {
        auto fresh = newDeviceId();
        defaults.setString("deviceId", fresh);
        storeFingerprint();
        defaults.flush();
        return {fresh, std::nullopt};
    }
    auto storedMachine = defaults.string("deviceMachine");
    // With no fingerprint to compare, the identifier is kept and tied to the present machine, so a
    // later move can be noticed.
    if (!storedMachine) {
        if (fingerprint)
            defaults.setString("deviceMachine", *fingerprint);
        return {*stored, std::nullopt};
    }
    // A machine id that cannot be read is no proof of another machine, so the identifier stays.
    if (!fingerprint || *fingerprint == *storedMachine)
        return {*stored, std::nullopt};
    auto fresh = newDeviceId();
    defaults.setString("deviceId", fresh);
    defaults.setString("deviceMachine", *fingerprint);
    defaults.flush();
    // This is the one path that names a replaced identifier; a malformed stored one is dropped
    // without being passed on.
    return {fresh, *stored};
}

std::string computerName(const std::filesystem::path& machineInfo) {
    auto name = prettyHostName(machineInfo);
    if (!name)
        name = hostName();
    // Cutting by characters rather than bytes keeps a multi-byte letter whole, so the result may
    // exceed 64 bytes.
    return firstCharacters(name.value_or("Mac"), 64);
}

} // namespace norvalle::DeviceIdentity
