/*
 * Turns the saved account into one JSON text and back. encoded() leaves out absent fields and
 * writes times as seconds from a reference date; decoded() reads the same keys through read() and
 * readMoment(), where a missing key and a null both give none. Reading is all or nothing: one
 * unusable field makes the whole result none.
 */
#include "app/sync/SavedAccount.hpp"

#include "core/json/JSONCodec.hpp"

#include <cmath>
#include <stdexcept>

namespace norvalle {
namespace {

using namespace std::chrono;

// 2001-01-01T00:00:00Z, the reference of the stored times.
constexpr sys_seconds referenceDate = sys_days(year(2001) / January / 1);

// The floating-point duration keeps the fraction and is negative for earlier times; noon UTC on 2
// January 2001 gives 129600.
double secondsSinceReference(SavedAccount::Moment moment) {
    return duration<double>(moment - referenceDate).count();
}

// The inverse: 86400.5 is half a second into 2 January 2001. The throw ends in the catch of
// decoded().
SavedAccount::Moment momentOf(double seconds) {
    if (!std::isfinite(seconds) || std::abs(seconds) > 1.0e11) {
        throw std::range_error("a saved time is out of range");
    }
    return referenceDate + duration_cast<system_clock::duration>(duration<double>(seconds));
}

template <class T> void put(JSONValue& object, const char* key, const std::optional<T>& value) {
    if (value) {
        object.set(key, toJSON(*value));
    }
}

template <class T> std::optional<T> read(const JSONValue& object, const char* key) {
    const JSONValue* member = object.find(key);
    if (member == nullptr || member->isNull()) {
        return std::nullopt;
    }
    return member->decoded<T>();
}

std::optional<SavedAccount::Moment> readMoment(const JSONValue& object, const char* key) {
    if (auto seconds = read<double>(object, key)) {
        return momentOf(*seconds);
    }
    return std::nullopt;
}

} // namespace

std::string SavedAccount::encoded() const {
    JSONValue object = JSONValue::object();
    put(object, "email", email);
    put(object, "vaultId", vaultId);
    if (lastSuccess) {
        object.set("lastSuccess", secondsSinceReference(*lastSuccess));
    }
    if (stop) {
        // Written as its text, which decoded() maps back with fromRawValue().
        object.set("stop", std::string(rawValue(*stop)));
    }
    put(object, "share", share);
    put(object, "deletionScheduledAt", deletionScheduledAt);
    put(object, "devices", devices);
    if (failingSince) {
        object.set("failingSince", secondsSinceReference(*failingSince));
    }
    put(object, "dismissedNotice", dismissedNotice);
    return object.jsonText();
}

std::optional<SavedAccount> SavedAccount::decoded(const std::string& text) {
    try {
        const JSONValue object = JSONValue::parse(text);
        // A text that parses can still be an array or a number.
        if (!object.isObject()) {
            return std::nullopt;
        }
        SavedAccount saved;
        saved.email = read<std::string>(object, "email");
        saved.vaultId = read<std::string>(object, "vaultId");
        saved.lastSuccess = readMoment(object, "lastSuccess");
        if (auto stop = read<std::string>(object, "stop")) {
            saved.stop = fromRawValue<SyncStop>(*stop);
            // An unknown text is refused, since leaving it out would read as an account with no
            // stop.
            if (!saved.stop) {
                return std::nullopt;
            }
        }
        saved.share = read<ShareMemory>(object, "share");
        saved.deletionScheduledAt = read<std::string>(object, "deletionScheduledAt");
        saved.devices = read<std::vector<AccountDevice>>(object, "devices");
        saved.failingSince = readMoment(object, "failingSince");
        saved.dismissedNotice = read<std::string>(object, "dismissedNotice");
        // Unknown keys are not kept, so encoding this value again drops them.
        return saved;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

} // namespace norvalle
