/*
 * Turns two JSON resource files into plain timing and limit values, checking them while reading.
 * Both load functions walk the document through a ResourceReader, and a bad member ends the load
 * there, so the caller gets a complete value or an exception. Single numbers share one
 * whole-number check, while the retry delays have a stricter one that also guarantees retryDelay a
 * list with something in it.
 */
#include "app/sync/SyncTiming.hpp"

#include "app/presentation/BrokenResource.hpp"

#include <algorithm>
#include <cmath>

namespace norvalle {
namespace {

// `at` is the dotted path of the enclosing object and only serves the failure text:
// "codeTtlMinutes" under "info.x-limits" is reported as "info.x-limits.codeTtlMinutes", a
// top-level key by itself.
std::int64_t wholeNumber(const ResourceReader& reader, const JSONValue& from, std::string_view key,
                         const std::string& at = {}) {
    const double value = reader.number(from, key, at);
    // 9.0e15 lies just below 2^53, up to which a double holds every whole number exactly, so the
    // cast below neither rounds nor overflows. 30.0 passes, 2.5 fails.
    if (value != std::floor(value) || std::abs(value) > 9.0e15) {
        reader.fail((at.empty() ? "" : at + ".") + std::string(key), "not a whole number");
    }
    return static_cast<std::int64_t>(value);
}

} // namespace

// Needs a non-empty list, since std::clamp is undefined when its upper bound is below its lower
// one. With delays 5, 30 and 120, failure 1 gives 5, and failure 7 is clamped to position 3 and
// gives 120.
std::int64_t SyncTiming::retryDelay(std::int64_t failures) const {
    const auto count = static_cast<std::int64_t>(retrySeconds.size());
    const std::int64_t position = std::clamp<std::int64_t>(failures, 1, count);
    return retrySeconds[static_cast<std::size_t>(position - 1)];
}

SyncTiming SyncTiming::load(const std::filesystem::path& file) {
    const ResourceReader reader(file);
    const JSONValue& root = reader.root();
    SyncTiming timing;
    const JSONValue& afterChange = reader.member(root, "afterChange", {});
    timing.afterChange = {wholeNumber(reader, afterChange, "quietSeconds", "afterChange"),
                          wholeNumber(reader, afterChange, "maxSeconds", "afterChange")};
    timing.foregroundAfterSeconds = wholeNumber(reader, root, "foregroundAfterSeconds");
    timing.backgroundEverySeconds = wholeNumber(reader, root, "backgroundEverySeconds");
    const JSONValue& retries = reader.member(root, "retrySeconds", {});
    if (!retries.isArray() || retries.asArray().empty()) {
        reader.fail("retrySeconds", "not a list of at least one delay");
    }
    for (const JSONValue& entry : retries.asArray()) {
        // The kind is tested first so that asNumber is reached only for numbers. An entry of 0 or
        // 1.5 fails the whole load rather than being skipped.
        if (!entry.isNumber() || entry.asNumber() != std::floor(entry.asNumber()) ||
            entry.asNumber() < 1 || entry.asNumber() > 9.0e15) {
            reader.fail("retrySeconds", "a delay is not a whole number of at least 1 second");
        }
        timing.retrySeconds.push_back(static_cast<std::int64_t>(entry.asNumber()));
    }
    timing.quitWaitSeconds = wholeNumber(reader, root, "quitWaitSeconds");
    timing.stalledAfterSeconds = wholeNumber(reader, root, "stalledAfterSeconds");
    // Decoding errors are turned into the reader's own failure because SyncResources::load catches
    // BrokenResource alone.
    try {
        timing.journal = reader.member(root, "journal", {}).decoded<JournalSettings>();
    } catch (const std::exception& error) {
        reader.fail("journal", error.what());
    }
    return timing;
}

CloudLimits CloudLimits::load(const std::filesystem::path& file) {
    const ResourceReader reader(file);
    const JSONValue& info = reader.member(reader.root(), "info", {});
    const JSONValue& limits = reader.member(info, "x-limits", "info");
    const std::string at = "info.x-limits";
    // The values are matched to the fields by position and share one type, so a swapped pair would
    // still compile: keep this order equal to the declaration's.
    CloudLimits read{wholeNumber(reader, limits, "clockSkewToleranceSeconds", at),
                     wholeNumber(reader, limits, "codeTtlMinutes", at),
                     wholeNumber(reader, limits, "passwordMinLength", at),
                     wholeNumber(reader, limits, "passwordMaxLength", at),
                     wholeNumber(reader, limits, "accountDeletionDelayDays", at),
                     wholeNumber(reader, limits, "inactivityDeletionMonths", at),
                     wholeNumber(reader, limits, "maxBatchBytes", at),
                     wholeNumber(reader, limits, "maxSnapshotBytes", at),
                     {}};
    const JSONValue& servers = reader.member(reader.root(), "servers", {});
    if (!servers.isArray()) {
        reader.fail("servers", "not a list");
    }
    for (std::size_t index = 0; index < servers.size(); ++index) {
        read.servers.push_back(
            reader.text(servers.asArray()[index], "url", "servers[" + std::to_string(index) + "]"));
    }
    return read;
}

} // namespace norvalle
