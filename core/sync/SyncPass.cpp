/*
 * Runs one sync pass as a sequence of attempts. Each attempt lists the files, reads those whose
 * tags differ from the remembered ones, merges their states into the report and compares digests
 * to decide on a write. A write that loses the race starts a new attempt, which builds on the
 * state and tags already gathered in the report. Deletion and the pruning of the memory come last,
 * once the own file is settled.
 */
#include "core/sync/SyncPass.hpp"

#include "core/cloud/CloudError.hpp"
#include "core/cloud/PassCancelled.hpp"
#include "core/merge/Merge.hpp"
#include "core/records/DeviceFileCodec.hpp"

#include <algorithm>
#include <utility>

namespace norvalle {

// What one attempt of a pass has seen; the remembered own tag outlives the attempt.
struct SyncPass::Attempt {
    std::string ownName;
    std::optional<std::string> rememberedOwnEtag;
    FileListing listing;
    // Starts as the listed tag and is replaced by the tag of the read, if there is one. It guards
    // the write, and is empty when the own file is not listed.
    std::optional<std::string> currentOwnEtag;
    // The report's state comes first, then the state of each file that could be read.
    std::vector<GlobalState> states;
    std::optional<std::string> storedDigest; // of the own file read in this attempt
};

namespace {

std::optional<std::string> listedEtag(const FileListing& listing, const std::string& name) {
    const auto entry = std::find_if(listing.files.begin(), listing.files.end(),
                                    [&](const FileEntry& file) { return file.name == name; });
    if (entry == listing.files.end()) {
        return std::nullopt;
    }
    return entry->etag;
}

bool wantsRead(const SyncMemory& memory, const std::optional<std::string>& rememberedOwnEtag,
               bool own, const FileEntry& file) {
    // The own file is judged by the remembered tag alone, because it has no entry in `merged`.
    // Another file is read when it is unknown or its tag has changed.
    if (own) {
        return !rememberedOwnEtag || *rememberedOwnEtag != file.etag;
    }
    const auto merged = memory.merged.find(file.name);
    return merged == memory.merged.end() || merged->second != file.etag;
}

} // namespace

std::string SyncPass::fileName(std::string_view deviceId) {
    return "devices/" + std::string(deviceId) + ".bin";
}

SyncReport SyncPass::run(const GlobalState& state, const SyncMemory& memory, const std::string& now,
                         std::stop_token cancel) const {
    // The report begins as a copy of the input and is carried across attempts, so a retry does not
    // lose what earlier attempts merged.
    SyncReport report{state, memory, {}, false, {}, {}, std::nullopt};
    std::optional<std::string> rememberedOwnEtag = memory.ownEtag;
    for (int attempt = 1;; ++attempt) {
        throwIfCancelled(cancel);
        Attempt current{fileName(deviceId_), rememberedOwnEtag, storage_.list(), {}, {}, {}};
        report.serverDate = current.listing.serverDate;
        current.currentOwnEtag = listedEtag(current.listing, current.ownName);
        current.states = {report.state};
        readFiles(report, current, cancel);
        report.state = Merge::merge(std::move(current.states));
        const std::string digest = stateDigest(report.state);

        // The stored file already holds the merged state, so only the memory is brought up to
        // date. An own file that was not read has no digest and cannot match.
        if (current.storedDigest == digest) {
            report.memory.ownEtag = current.currentOwnEtag;
            // A write is needed when the state differs from the one last written, when the own
            // file is not listed, or when its tag is not the remembered one. If none of these
            // holds, the stored file is still the one this device wrote.
            report.memory.writtenDigest = digest;
        } else if (memory.writtenDigest != digest || !current.currentOwnEtag ||
                   current.currentOwnEtag != current.rememberedOwnEtag) {
            throwIfCancelled(cancel);
            try {
                writeOwnFile(report, current, digest, now);
            } catch (const CloudError& error) {
                // Mismatches on attempts 1 and 2 lead to a retry; the one on attempt 3 is thrown,
                // as is any other error on any attempt.
                if (error.code() != etagMismatchCode || attempt >= maxAttempts) {
                    throw;
                }
                // Forgetting the tag makes wantsRead choose the own file in the next attempt, so
                // the content that won the race is merged before the next write. Other files
                // merged already are skipped unless their tags change.
                rememberedOwnEtag.reset();
                report.memory.ownEtag.reset();
                continue;
            }
        }

        // Must follow the write: by now the states of removed devices are part of the own file. A
        // failed write leaves by exception, so nothing has been deleted.
        removeMergedFiles(report, current.listing, cancel);
        // Drops the tags of files that are no longer listed or were just deleted; otherwise the
        // memory would keep every name it ever saw.
        std::erase_if(report.memory.merged, [&](const auto& entry) {
            return !listedEtag(current.listing, entry.first) ||
                   std::ranges::find(report.removed, entry.first) != report.removed.end();
        });
        return report;
    }
}

void SyncPass::readFiles(SyncReport& report, Attempt& attempt,
                         const std::stop_token& cancel) const {
    for (const FileEntry& file : attempt.listing.files) {
        if (wantsRead(report.memory, attempt.rememberedOwnEtag, file.name == attempt.ownName,
                      file)) {
            throwIfCancelled(cancel);
            readFile(report, attempt, file.name);
        }
    }
}

void SyncPass::readFile(SyncReport& report, Attempt& attempt, const std::string& name) const {
    auto [data, returnedEtag] = storage_.read(name);
    // A store that names no tag leaves the listed one standing.
    const std::string etag =
        returnedEtag.empty() ? listedEtag(attempt.listing, name).value_or("") : returnedEtag;
    const bool own = name == attempt.ownName;
    if (own) {
        // The file may have changed since the listing, so the write must be guarded by the tag of
        // the content that was actually read.
        attempt.currentOwnEtag = etag;
    }
    ReadOutcome outcome = readDeviceFile(data, name);
    if (const SyncSkip* skip = std::get_if<SyncSkip>(&outcome)) {
        // No tag is remembered for a skipped file of another device, so it is read again on the
        // next attempt or pass.
        report.skipped.insert_or_assign(name, *skip);
        return;
    }
    DeviceFile& file = std::get<DeviceFile>(outcome);
    if (own) {
        attempt.storedDigest = stateDigest(file.state);
    } else {
        report.memory.merged.insert_or_assign(name, etag);
    }
    attempt.states.push_back(std::move(file.state));
    report.read.push_back(name);
    // An earlier attempt may have skipped this file; now that it has been read, that entry no
    // longer holds.
    report.skipped.erase(name);
}

void SyncPass::writeOwnFile(SyncReport& report, const Attempt& attempt, const std::string& digest,
                            const std::string& now) const {
    // `now` goes into the file but not into the digest, which covers the state alone. A later time
    // by itself therefore causes no write.
    const DeviceFile file = DeviceFile::make(deviceId_, now, report.state);
    const std::string data = DeviceFileCodec::encode(toJSON(file).canonicalText());
    const FileEntry written = storage_.write(attempt.ownName, data, attempt.currentOwnEtag);
    report.memory.ownEtag = written.etag;
    report.memory.writtenDigest = digest;
    report.wrote = true;
}

void SyncPass::removeMergedFiles(SyncReport& report, const FileListing& listing,
                                 const std::stop_token& cancel) const {
    const std::string ownName = fileName(deviceId_);
    for (const FileEntry& file : listing.files) {
        const auto merged = report.memory.merged.find(file.name);
        // A file is deleted only if its device is removed, it is not the own file, and its listed
        // tag is the one merged. A file that changed after the merge is kept.
        if (!file.deviceRemoved || file.name == ownName || merged == report.memory.merged.end() ||
            merged->second != file.etag) {
            continue;
        }
        throwIfCancelled(cancel);
        try {
            // The tag goes along with the request to name the version that was merged.
            storage_.remove(file.name, file.etag);
            report.removed.push_back(file.name);
        } catch (const CloudError&) {
            // The file stays listed and merged; a later pass tries again.
        }
    }
}

} // namespace norvalle
