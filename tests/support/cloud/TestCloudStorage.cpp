/*
 * Answers the file, version, journal and share endpoints from the account the caller belongs to,
 * held in memory. Handlers check the request first and return an error before they change
 * anything. A file write also leaves a version for the device and day; journal batches and news
 * get rising numbers, and readers send the last number they have as "after" to receive what
 * follows. A snapshot covers the batches up to its seq. The helpers that take an e-mail let a test
 * change an account between requests. Nothing here takes a lock: TestCloudService holds its mutex
 * around its calls.
 */
#include "core/cloud/Base64.hpp"
#include "tests/support/cloud/TestCloudBackend.hpp"

#include <algorithm>
#include <openssl/sha.h>
#include <sstream>

namespace norvalle::testing {

namespace {

// Writes the SHA-256 of the body in the form of a Content-Digest field: the algorithm, then the
// base64 digest between colons. writeFile relies on the nine characters in front of the base64
// text.
std::string digestHeader(const std::string& body) {
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(body.data()), body.size(), digest);
    return "sha-256=:" +
           base64Encoded(std::string_view(reinterpret_cast<char*>(digest), sizeof digest)) + ":";
}

// Compares the whole field as text, so a missing header, another algorithm or a second digest in
// the field counts as a mismatch.
bool digestMatches(const ServiceRequest& request) {
    const auto header = request.header("Content-Digest");
    return header && *header == digestHeader(request.body);
}

// Reads a comma-separated list: "3,5,5" gives {3, 5}, and one item that is no integer voids the
// whole result. getline yields no item for an empty text or after a final comma, so "" gives an
// empty set and "3," gives {3}.
std::optional<std::set<std::int64_t>> numberSet(const std::string& text) {
    std::set<std::int64_t> numbers;
    std::stringstream stream(text);
    std::string item;
    while (std::getline(stream, item, ',')) {
        const auto number = service::integer(item);
        if (!number) {
            return std::nullopt;
        }
        numbers.insert(*number);
    }
    return numbers;
}

} // namespace

// ---- Files and daily versions.

ServiceAnswer TestCloudBackend::listFiles(const Caller& caller) {
    nlohmann::json files = nlohmann::json::array();
    for (const auto& [name, file] : caller.account->files) {
        const auto writer = caller.account->devices.find(file.deviceId);
        files.push_back(
            {{"name", name},
             {"deviceId", file.deviceId},
             {"size", file.bytes.size()},
             {"etag", file.etag},
             {"updatedAt", file.updatedAt},
             {"deviceRemoved", writer == caller.account->devices.end() || writer->second.removed}});
    }
    return service::json(200, {{"files", files}});
}

ServiceAnswer TestCloudBackend::readFile(const Caller& caller, const std::string& name) {
    const auto found = caller.account->files.find(name);
    if (found == caller.account->files.end()) {
        return service::error(404, "not_found");
    }
    ServiceAnswer answer = service::bytes(found->second.bytes);
    answer.setHeader("ETag", found->second.etag);
    return answer;
}

ServiceAnswer TestCloudBackend::writeFile(const ServiceRequest& request, const Caller& caller,
                                          const std::string& name) {
    auto& files = caller.account->files;
    const auto found = files.find(name);
    const auto ifMatch = request.header("If-Match");
    const auto ifNoneMatch = request.header("If-None-Match");
    // If-Match decides when both headers are sent. It updates a file whose etag is still the one
    // the client knows, If-None-Match "*" creates a file that does not exist yet, and a write with
    // neither gets 428.
    if (ifMatch) {
        if (found == files.end() || found->second.etag != *ifMatch) {
            return service::error(412, "etag_mismatch");
        }
    } else if (ifNoneMatch == "*") {
        if (found != files.end()) {
            return service::error(412, "etag_mismatch");
        }
    } else {
        return service::error(428, "precondition_required");
    }
    // substr(9, 8) skips the nine characters of "sha-256=:" and takes eight of the base64 digest.
    // The counter in front, raised for every write in the account, gives a new etag even when the
    // same bytes are written again.
    const std::string etag = "\"" + std::to_string(++caller.account->fileTags) + "-" +
                             digestHeader(request.body).substr(9, 8) + "\"";
    files[name] = StoredFile{request.body, etag, caller.device->id, stamp(), day()};
    // One version per device and day: a second write on the same day replaces the first, while a
    // write on another day adds an entry.
    caller.account->versions[caller.device->id][day()] = request.body;
    caller.device->lastSyncAt = stamp();
    return service::json(200, {{"name", name},
                               {"deviceId", caller.device->id},
                               {"size", request.body.size()},
                               {"etag", etag},
                               {"updatedAt", files[name].updatedAt},
                               {"deviceRemoved", false}});
}

ServiceAnswer TestCloudBackend::deleteFile(const ServiceRequest& request, const Caller& caller,
                                           const std::string& name) {
    auto& files = caller.account->files;
    const auto found = files.find(name);
    if (found == files.end()) {
        return service::error(404, "not_found");
    }
    // A missing If-Match compares unequal to any etag, so it too ends in 412. The versions map is
    // left alone, so readVersion still serves stored contents after the delete.
    if (request.header("If-Match") != found->second.etag) {
        return service::error(412, "etag_mismatch");
    }
    files.erase(found);
    return service::noContent();
}

// The latest version of each device on or before the day. It is the device's current
// file ("file") when that file was last written by the device on the version's day.
ServiceAnswer TestCloudBackend::versions(const ServiceRequest& request, const Caller& caller) {
    const auto date = request.queryValue("date");
    if (!date || !service::isDay(*date)) {
        return service::error(400, "bad_request");
    }
    nlohmann::json list = nlohmann::json::array();
    for (const auto& [deviceId, days] : caller.account->versions) {
        // upper_bound finds the first day after the wanted one: with versions on days 1 and 4 and
        // day 3 wanted, it lands on 4, and the step back gives 1. At begin() there is nothing to
        // step back to, so the device is left out.
        auto latest = days.upper_bound(*date);
        if (latest == days.begin()) {
            continue;
        }
        --latest;
        const auto current = caller.account->files.find("devices/" + deviceId + ".bin");
        const bool isFile = current != caller.account->files.end() &&
                            current->second.deviceId == deviceId &&
                            current->second.day == latest->first;
        list.push_back({{"deviceId", deviceId},
                        {"source", isFile ? "file" : "version"},
                        {"day", latest->first},
                        {"size", latest->second.size()}});
    }
    return service::json(200, {{"files", list}});
}

ServiceAnswer TestCloudBackend::readVersion(const Caller& caller, const std::string& device,
                                            const std::string& file) {
    const auto days = caller.account->versions.find(device);
    const std::string suffix = ".bin";
    // The name is a day plus ".bin". The length test comes before substr, because size() is
    // unsigned and the subtraction would wrap on a shorter name; it also refuses a bare ".bin".
    if (days == caller.account->versions.end() || file.size() <= suffix.size() ||
        file.substr(file.size() - suffix.size()) != suffix) {
        return service::error(404, "not_found");
    }
    const auto found = days->second.find(file.substr(0, file.size() - suffix.size()));
    if (found == days->second.end()) {
        return service::error(404, "not_found");
    }
    return service::bytes(found->second);
}

// ---- The journal.

ServiceAnswer TestCloudBackend::listJournal(const ServiceRequest& request, const Caller& caller) {
    const auto after = service::integer(request.queryValue("after"));
    if (!after) {
        return service::error(400, "bad_request");
    }
    Account& account = *caller.account;
    // One pass covers two ranges: batches after the reader's position are sent, while
    // sinceSnapshot adds up those after the newest snapshot, whatever "after" is. With a snapshot
    // at 5, batches 4 to 7 and after=6, batch 7 is sent and the bytes of 6 and 7 are counted.
    nlohmann::json batches = nlohmann::json::array();
    std::int64_t sinceSnapshot = 0;
    const std::int64_t snapshotSeq = account.snapshots.empty() ? 0 : account.snapshots.back().seq;
    for (const Batch& batch : account.batches) {
        if (batch.seq > *after) {
            // Voided batches are sent as well, and their seqs are listed under "void". The bytes
            // go as base64 because a JSON string has to be valid UTF-8.
            batches.push_back({{"seq", batch.seq},
                               {"deviceId", batch.deviceId},
                               {"data", base64Encoded(batch.bytes)}});
        }
        if (batch.seq > snapshotSeq) {
            sinceSnapshot += static_cast<std::int64_t>(batch.bytes.size());
        }
    }
    caller.device->lastSyncAt = stamp();
    return service::json(
        200,
        {{"batches", batches},
         {"head", account.head},
         {"epoch", account.epoch},
         {"trimmedThrough", account.trimmedThrough},
         {"snapshotSeq", snapshotSeq},
         {"void", account.voided},
         {"bytesSinceSnapshot", sinceSnapshot},
         {"snapshotBytes", account.snapshots.empty() ? 0 : account.snapshots.back().bytes.size()}});
}

ServiceAnswer TestCloudBackend::appendJournal(const ServiceRequest& request, const Caller& caller) {
    if (!digestMatches(request)) {
        return service::error(400, "digest_mismatch");
    }
    if (static_cast<std::int64_t>(request.body.size()) > limits_.maxBatchBytes) {
        return service::error(413, "batch_too_large");
    }
    Account& account = *caller.account;
    // head is raised first and becomes the seq of the batch: with head at 7, the new batch and the
    // answer both carry 8.
    account.batches.push_back(Batch{++account.head, caller.device->id, request.body, day()});
    caller.device->lastSyncAt = stamp();
    return service::json(200, {{"seq", account.head}});
}

ServiceAnswer TestCloudBackend::readSnapshot(const Caller& caller) {
    if (caller.account->snapshots.empty()) {
        return service::noContent();
    }
    const Snapshot& snapshot = caller.account->snapshots.back();
    ServiceAnswer answer = service::bytes(snapshot.bytes);
    // The body is the raw snapshot, so its seq and epoch travel as headers.
    answer.setHeader("Journal-Seq", std::to_string(snapshot.seq));
    answer.setHeader("Journal-Epoch", std::to_string(snapshot.epoch));
    return answer;
}

// A snapshot must name the current epoch and must not go back behind the stored one;
// the skipped seqs are checked for form and otherwise not used.
ServiceAnswer TestCloudBackend::writeSnapshot(const ServiceRequest& request, const Caller& caller) {
    Account& account = *caller.account;
    const auto seq = service::integer(request.queryValue("seq"));
    const auto epoch = service::integer(request.queryValue("epoch"));
    const auto skipped = request.queryValue("skipped");
    // With head at 8 and a stored snapshot at 5, seq 9 fails here with 400, seq 4 fails further
    // down with 409, and 5 to 8 pass.
    if (!seq || !epoch || *seq < 0 || *seq > account.head || (skipped && !numberSet(*skipped))) {
        return service::error(400, "bad_request");
    }
    if (!digestMatches(request)) {
        return service::error(400, "digest_mismatch");
    }
    if (static_cast<std::int64_t>(request.body.size()) > limits_.maxSnapshotBytes) {
        return service::error(413, "snapshot_too_large");
    }
    const std::int64_t storedSeq = account.snapshots.empty() ? 0 : account.snapshots.back().seq;
    if (*epoch != account.epoch || *seq < storedSeq) {
        return service::error(409, "snapshot_stale");
    }
    // Appended, not replaced: journalDay needs the older ones to rebuild a past day. Since seqs
    // never fall, back() is the newest. Batches covered by the snapshot stay until trimThrough or
    // newEpoch removes them.
    account.snapshots.push_back(Snapshot{*seq, *epoch, request.body, day()});
    return service::noContent();
}

// Rebuilds the journal for a past day from the last snapshot taken by then and the unvoided
// batches after it. With a snapshot at seq 5 on day 2, batch 6 on day 3 and batch 7 on day 4, day
// 3 yields the snapshot, batch 6 and lastSeq 6.
ServiceAnswer TestCloudBackend::journalDay(const Caller& caller, const std::string& wanted) {
    if (!service::isDay(wanted)) {
        return service::error(400, "bad_request");
    }
    const Account& account = *caller.account;
    const Snapshot* start = nullptr;
    for (const Snapshot& snapshot : account.snapshots) {
        if (snapshot.day <= wanted) {
            start = &snapshot;
        }
    }
    std::int64_t lastSeq = start ? start->seq : 0;
    nlohmann::json batches = nlohmann::json::array();
    for (const Batch& batch : account.batches) {
        if (batch.day <= wanted && (!start || batch.seq > start->seq) &&
            !account.voided.count(batch.seq)) {
            batches.push_back({{"seq", batch.seq},
                               {"deviceId", batch.deviceId},
                               {"data", base64Encoded(batch.bytes)}});
            lastSeq = std::max(lastSeq, batch.seq);
        }
    }
    nlohmann::json body = {{"lastSeq", lastSeq}, {"batches", batches}};
    if (start) {
        body["snapshot"] = {
            {"seq", start->seq}, {"epoch", start->epoch}, {"data", base64Encoded(start->bytes)}};
    }
    return service::json(200, body);
}

// Numbering goes on across epochs, so a seq never names two batches. Nothing of the
// new epoch is trimmed yet: a reader starting it from 0 must not need a snapshot.
void TestCloudBackend::newEpoch(const std::string& email) {
    Account& account = existing(email);
    // head is not reset: if it stood at 7, the first batch of the new epoch is 8. A snapshot that
    // names the old epoch is now refused by writeSnapshot with 409.
    ++account.epoch;
    account.batches.clear();
    account.voided.clear();
    account.snapshots.clear();
    account.trimmedThrough = 0;
}

void TestCloudBackend::newEpochForCaller(const ServiceRequest& request) {
    ServiceAnswer refusal;
    // If caller() finds nobody, no epoch changes and the refusal is dropped; TestCloudService
    // passes the request on to handle(), which answers it.
    if (const auto who = caller(request, refusal)) {
        newEpoch(who->account->email);
    }
}

// Marks the seq and no more: listJournal still sends the batch, while journalDay leaves it out.
void TestCloudBackend::voidBatch(const std::string& email, std::int64_t seq) {
    existing(email).voided.insert(seq);
}

void TestCloudBackend::trimThrough(const std::string& email, std::int64_t seq) {
    Account& account = existing(email);
    std::erase_if(account.batches, [seq](const Batch& batch) { return batch.seq <= seq; });
    // max keeps the mark from going back: trimming through 5 and then 3 leaves 5. A reader whose
    // position lies below it can tell that batches are gone.
    account.trimmedThrough = std::max(account.trimmedThrough, seq);
}

// ---- Shares.

ServiceAnswer TestCloudBackend::listShares(const Caller& caller) {
    nlohmann::json list = nlohmann::json::array();
    for (const Share& share : caller.account->shares) {
        list.push_back({{"id", share.id},
                        {"thingId", share.thingId},
                        {"recipient", share.recipient},
                        {"url", share.url},
                        {"createdAt", share.createdAt}});
    }
    return service::json(200, {{"shares", list}});
}

ServiceAnswer TestCloudBackend::createShare(const ServiceRequest& request, const Caller& caller) {
    const auto body = service::jsonObject(request.body);
    // The isText calls come first because [] on a const json must not name a missing key. An empty
    // thingId is refused; deleteShare reads "" for a completion that has none.
    if (!body || !service::isText(*body, "thingId") || !service::isText(*body, "recipient") ||
        std::string((*body)["thingId"]).empty()) {
        return service::error(400, "bad_request");
    }
    const std::string key = service::randomHex(12);
    Share share{"sh-" + key.substr(0, 8), (*body)["thingId"], (*body)["recipient"],
                "https://share.norvalle.test/s/" + key, stamp()};
    caller.account->shares.push_back(share);
    return service::json(201, {{"id", share.id},
                               {"thingId", share.thingId},
                               {"recipient", share.recipient},
                               {"url", share.url},
                               {"createdAt", share.createdAt}});
}

// A share whose thing has news after the caller's position is kept, so that no
// completion is lost with it.
ServiceAnswer TestCloudBackend::deleteShare(const ServiceRequest& request, const Caller& caller,
                                            const std::string& id) {
    const auto after = service::integer(request.queryValue("after"));
    if (!after) {
        return service::error(400, "bad_request");
    }
    Account& account = *caller.account;
    const auto found = std::find_if(account.shares.begin(), account.shares.end(),
                                    [&](const Share& share) { return share.id == id; });
    if (found == account.shares.end()) {
        return service::error(404, "share_not_found");
    }
    const bool hasNews =
        std::any_of(account.news.begin(), account.news.end(), [&](const News& news) {
            // News at the caller's own position counts as read: with news at 3, after=2 gets 409
            // and after=3 lets the share go. A completion without a thingId reads as "" and blocks
            // no share.
            return news.position > *after && news.completion.value("thingId", "") == found->thingId;
        });
    if (hasNews) {
        return service::error(409, "share_has_news");
    }
    // Copied because erase ends the share that found points to. The card belongs to the thing, so
    // it goes with the last share of that thing.
    const std::string thingId = found->thingId;
    account.shares.erase(found);
    if (std::none_of(account.shares.begin(), account.shares.end(),
                     [&](const Share& share) { return share.thingId == thingId; })) {
        account.cards.erase(thingId);
    }
    return service::noContent();
}

ServiceAnswer TestCloudBackend::putCard(const ServiceRequest& request, const Caller& caller,
                                        const std::string& thingId) {
    const auto body = service::jsonObject(request.body);
    if (!body || !service::isText(*body, "thingId") || (*body)["thingId"] != thingId) {
        return service::error(400, "bad_request");
    }
    Account& account = *caller.account;
    // Together with deleteShare this keeps the rule that a card is stored only while its thing has
    // a share.
    if (std::none_of(account.shares.begin(), account.shares.end(),
                     [&](const Share& share) { return share.thingId == thingId; })) {
        return service::error(404, "share_not_found");
    }
    account.cards[thingId] = *body;
    return service::json(200, {{"stored", true}, {"writtenAt", stamp()}});
}

ServiceAnswer TestCloudBackend::shareNews(const ServiceRequest& request, const Caller& caller) {
    const auto after = service::integer(request.queryValue("after"));
    if (!after) {
        return service::error(400, "bad_request");
    }
    nlohmann::json completions = nlohmann::json::array();
    // Starts at "after" so that a reader without news gets its own position back. With news at 3,
    // 5 and 6, after=4 returns 5 and 6 and last 6, while after=6 returns nothing and last 6.
    std::int64_t last = *after;
    for (const News& news : caller.account->news) {
        if (news.position > *after) {
            completions.push_back(news.completion);
            last = std::max(last, news.position);
        }
    }
    return service::json(200, {{"completions", completions}, {"last", last}});
}

void TestCloudBackend::addCompletion(const std::string& email, const nlohmann::json& completion) {
    Account& account = existing(email);
    account.news.push_back(News{++account.newsPosition, completion});
}

std::optional<std::string> TestCloudBackend::card(const std::string& email,
                                                  const std::string& thingId) const {
    const Account& account = existing(email);
    const auto found = account.cards.find(thingId);
    // dump() writes the text anew, with sorted keys and no spaces, so it can differ from the text
    // the client sent.
    return found == account.cards.end() ? std::nullopt : std::optional(found->second.dump());
}

} // namespace norvalle::testing
