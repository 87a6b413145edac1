#include "core/cloud/Base64.hpp"
#include "core/cloud/CloudClient.hpp"
#include "core/cloud/ContentDigest.hpp"
#include "core/cloud/HeaderNumber.hpp"

#include <algorithm>

namespace norvalle {

namespace {

// Bytes inside JSON: strict standard base64, or the body does not read.
std::string decodedBytes(const JSONValue& json, std::string_view key) {
    auto bytes = base64Decoded(requiredMember<std::string>(json, key));
    if (!bytes) {
        throw JSONDecodingError(JSONDecodingError::Kind::dataCorrupted,
                                std::string(key) + ": not base64");
    }
    return std::move(*bytes);
}

struct BatchBody {
    JournalEntry entry;
};

BatchBody fromJSON(const JSONValue& json, std::type_identity<BatchBody>) {
    return BatchBody{JournalEntry{requiredMember<std::int64_t>(json, "seq"),
                                  requiredMember<std::string>(json, "deviceId"),
                                  decodedBytes(json, "data")}};
}

std::vector<JournalEntry> entries(const JSONValue& json) {
    std::vector<JournalEntry> result;
    for (BatchBody& batch : requiredMember<std::vector<BatchBody>>(json, "batches")) {
        result.push_back(std::move(batch.entry));
    }
    return result;
}

struct JournalListingBody {
    JournalListing listing;
};

JournalListingBody fromJSON(const JSONValue& json, std::type_identity<JournalListingBody>) {
    const auto voided = requiredMember<std::vector<std::int64_t>>(json, "void");
    return JournalListingBody{
        JournalListing{entries(json), requiredMember<std::int64_t>(json, "head"),
                       requiredMember<std::int64_t>(json, "epoch"),
                       requiredMember<std::int64_t>(json, "trimmedThrough"),
                       requiredMember<std::int64_t>(json, "snapshotSeq"),
                       std::set<std::int64_t>(voided.begin(), voided.end()),
                       requiredMember<std::int64_t>(json, "bytesSinceSnapshot"),
                       requiredMember<std::int64_t>(json, "snapshotBytes"), std::nullopt}};
}

struct SnapshotBody {
    JournalSnapshot snapshot;
};

SnapshotBody fromJSON(const JSONValue& json, std::type_identity<SnapshotBody>) {
    return SnapshotBody{JournalSnapshot{requiredMember<std::int64_t>(json, "seq"),
                                        requiredMember<std::int64_t>(json, "epoch"),
                                        decodedBytes(json, "data")}};
}

struct JournalDayBody {
    std::int64_t lastSeq;
    std::optional<JournalSnapshot> snapshot;
    std::vector<JournalEntry> batches;
};

JournalDayBody fromJSON(const JSONValue& json, std::type_identity<JournalDayBody>) {
    const auto snapshot = optionalMember<SnapshotBody>(json, "snapshot");
    return JournalDayBody{requiredMember<std::int64_t>(json, "lastSeq"),
                          snapshot ? std::optional(snapshot->snapshot) : std::nullopt,
                          entries(json)};
}

HttpHeaders uploadHeaders(const std::string& body) {
    return {{"Content-Type", "application/octet-stream"}, {"Content-Digest", contentDigest(body)}};
}

std::string joined(const std::set<std::int64_t>& numbers) {
    std::string text;
    for (const std::int64_t number : numbers) {
        text += (text.empty() ? "" : ",") + std::to_string(number);
    }
    return text;
}

} // namespace

JournalListing CloudClient::journal(std::int64_t after) const {
    const HttpResponse response = send(CloudRequest{
        "GET", "journal", {{"after", std::to_string(after)}}, {}, {}, regionHeader(), true, {200}});
    JournalListing listing = readAnswer<JournalListingBody>(response).listing;
    listing.serverDate = serverDate(response);
    return listing;
}

std::int64_t CloudClient::appendJournal(const std::string& batch) const {
    return readAnswerMember<std::int64_t>(
        send(CloudRequest{"POST", "journal", {}, {}, batch, uploadHeaders(batch), true, {200}}),
        "seq");
}

std::optional<JournalSnapshot> CloudClient::readSnapshot() const {
    HttpResponse response =
        send(CloudRequest{"GET", "journal/snapshot", {}, {}, {}, {}, true, {200, 204}});
    if (response.status == 204) {
        return std::nullopt;
    }
    const auto seq = wholeDecimal(response.header("Journal-Seq").value_or(""));
    const auto epoch = wholeDecimal(response.header("Journal-Epoch").value_or(""));
    if (!seq || !epoch) {
        throw CloudError::unreadable();
    }
    return JournalSnapshot{*seq, *epoch, std::move(response.body)};
}

void CloudClient::writeSnapshot(std::int64_t seq, std::int64_t epoch,
                                const std::set<std::int64_t>& skipped,
                                const std::string& snapshot) const {
    QueryItems query{{"seq", std::to_string(seq)}, {"epoch", std::to_string(epoch)}};
    if (!skipped.empty()) {
        query.emplace_back("skipped", joined(skipped));
    }
    send(CloudRequest{
        "PUT", "journal/snapshot", query, {}, snapshot, uploadHeaders(snapshot), true, {204}});
}

JournalDay CloudClient::journalDay(const CalendarDate& day) const {
    JournalDayBody body = readAnswer<JournalDayBody>(send(
        CloudRequest{"GET", "journal/days/" + day.description(), {}, {}, {}, {}, true, {200}}));
    return JournalDay{day, body.lastSeq, std::move(body.snapshot), std::move(body.batches)};
}

} // namespace norvalle
