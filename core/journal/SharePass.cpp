/*
 * Exchanges shared cards and completions with the service in two halves: one fetches the news and
 * links, the other turns them into imports, card uploads and a new memory. The split lets a caller
 * load only as much state as the reading calls for. The state and memory passed in stay unchanged.
 * The caller has to merge the report's imports and keep its memory together, since the new cursor
 * lies past the news those imports came from.
 */
#include "core/journal/SharePass.hpp"

#include "core/cloud/PassCancelled.hpp"
#include "core/merge/Merge.hpp"
#include "core/records/ThingIndex.hpp"

#include <optional>
#include <set>
#include <utility>

namespace norvalle {

JSONValue toJSON(const ShareMemory& memory) {
    JSONValue object = JSONValue::object();
    setMember(object, "cursor", memory.cursor);
    JSONValue published = JSONValue::object();
    for (const auto& [thing, digest] : memory.published) {
        setMember(published, thing, digest);
    }
    object.set("published", std::move(published));
    setMember(object, "links", memory.links);
    return object;
}

// All three members are required, so a stored memory that lacks one, or holds null there, throws
// JSONDecodingError instead of falling back to the initial memory.
ShareMemory fromJSON(const JSONValue& json, std::type_identity<ShareMemory>) {
    ShareMemory memory;
    memory.cursor = requiredMember<std::int64_t>(json, "cursor");
    const JSONValue& published = requiredMember<JSONValue>(json, "published");
    for (const auto& [thing, digest] : published.asObject()) {
        memory.published.emplace(thing, digest.decoded<std::string>());
    }
    memory.links = requiredMember<std::vector<SharedLink>>(json, "links");
    return memory;
}

namespace {

// Cancelled completions are left out of the report's list only; Sharing::imported still receives
// them, as they may have to remove records.
std::vector<ShareCompletion> standing(const std::vector<ShareCompletion>& completions) {
    std::vector<ShareCompletion> result;
    for (const ShareCompletion& completion : completions) {
        if (!completion.cancelledAt) {
            result.push_back(completion);
        }
    }
    return result;
}

void append(std::vector<ShareCompletion>& to, const std::vector<ShareCompletion>& more) {
    to.insert(to.end(), more.begin(), more.end());
}

} // namespace

// Completions decide first: they need the whole state even when the account has no links.
ShareReading::StateNeed ShareReading::stateNeed() const {
    if (!news.completions.empty()) {
        return StateNeed::whole;
    }
    return links.empty() ? StateNeed::none : StateNeed::linkedThings;
}

// Two links to one thing give one id, so work makes and uploads a single card for it.
std::set<std::string> ShareReading::linkedThings() const {
    std::set<std::string> things;
    for (const SharedLink& link : links) {
        things.insert(link.thingId);
    }
    return things;
}

ShareReading SharePass::read(const ShareMemory& memory, std::stop_token cancel) const {
    ShareReading reading;
    throwIfCancelled(cancel);
    reading.news = client_.shareNews(memory.cursor);
    throwIfCancelled(cancel);
    reading.links = client_.shares();
    return reading;
}

// If a cancellation or a service error ends the loop early, no report is returned. Cards already
// uploaded stay uploaded, but the caller still has the old cursor and digests, so the next run
// reads the same news and sends those cards again.
ShareReport SharePass::work(const ShareReading& reading, const GlobalState& state,
                            const ShareMemory& memory, CalendarDate today, const std::string& now,
                            const std::map<std::string, ShareCardLabels>& labels,
                            std::stop_token cancel) const {
    ShareReport report{{}, {}, {}, memory};
    const ShareNews& news = reading.news;
    // Without news the state is read as it is: no titles gathered, no merged copy.
    GlobalState merged;
    if (!news.completions.empty()) {
        report.imported = Sharing::imported(news.completions, Sharing::thingTitles(state), now);
        merged = Merge::merge({state, report.imported});
    }
    // Cards are made from the merged state so that a completion imported in this very pass already
    // shows in them.
    const GlobalState& working = news.completions.empty() ? state : merged;
    report.done = standing(news.completions);

    report.memory.links = reading.links;
    const std::set<std::string> things = reading.linkedThings();
    // Forgetting the digest of a thing that is no longer linked makes its card upload again if it
    // is shared later, even when the card has not changed.
    std::erase_if(report.memory.published,
                  [&](const auto& entry) { return !things.contains(entry.first); });

    // Left empty only when nothing is linked; the loop below then has no rounds, so the index is
    // not dereferenced.
    const std::optional<ThingIndex> index =
        things.empty() ? std::nullopt : std::optional<ThingIndex>(std::in_place, working);
    for (const std::string& thingId : things) {
        const auto tracker = working.trackers.find(thingId);
        const auto label = labels.find(thingId);
        // A linked thing without a record or labels gets no upload, and a digest remembered for it
        // stays.
        if (tracker == working.trackers.end() || label == labels.end()) {
            continue;
        }
        const EngineInput input{today, tracker->second.value, index->occurrences(thingId),
                                index->anchors(thingId), std::nullopt};
        ShareCard card = ShareCard::make(input, label->second);
        // Taken before writtenAt is set, so the upload time cannot make an unchanged card look new
        // and be sent on every run.
        const std::string digest = card.digest();
        const auto known = report.memory.published.find(thingId);
        if (known != report.memory.published.end() && known->second == digest) {
            continue;
        }
        card.writtenAt = now;
        throwIfCancelled(cancel);
        try {
            client_.putShareCard(card);
        } catch (const CloudError& error) {
            // The share is gone although the reading listed it. The digest is not recorded, so a
            // later run tries again if the link is still there; other errors end the pass.
            if (error.code() == notFoundCode) {
                continue;
            }
            throw;
        }
        report.memory.published.insert_or_assign(thingId, digest);
        report.published.push_back(thingId);
    }
    report.memory.cursor = news.last;
    return report;
}

ShareReport SharePass::run(const GlobalState& state, const ShareMemory& memory, CalendarDate today,
                           const std::string& now,
                           const std::map<std::string, ShareCardLabels>& labels,
                           std::stop_token cancel) const {
    return work(read(memory, cancel), state, memory, today, now, labels, cancel);
}

// Each deletion names the position up to which the news has been read. While the service answers
// hasNewsCode, the news after that position is imported and the deletion tried again. After
// refusals one and two the news is read; a third refusal is thrown, and the caller's unchanged
// memory lets that news be read again.
ShareReport SharePass::withdraw(const std::string& shareId, const ShareMemory& memory,
                                const GlobalState& state, const std::string& now,
                                std::stop_token cancel) const {
    ShareReport report{{}, {}, {}, memory};
    std::vector<GlobalState> imports;
    std::int64_t position = memory.cursor;
    for (int attempt = 1;; ++attempt) {
        throwIfCancelled(cancel);
        try {
            client_.deleteShare(shareId, position);
            // Only the link is dropped here; the thing's digest goes in a later pass, once no link
            // names the thing.
            std::erase_if(report.memory.links,
                          [&](const SharedLink& link) { return link.id == shareId; });
            report.imported = Merge::merge(std::move(imports));
            return report;
        } catch (const CloudError& error) {
            if (error.code() != hasNewsCode || attempt == 3) {
                throw;
            }
        }
        throwIfCancelled(cancel);
        const ShareNews news = client_.shareNews(position);
        imports.push_back(Sharing::imported(news.completions, Sharing::thingTitles(state), now));
        append(report.done, standing(news.completions));
        // The next deletion and the returned memory must use the same position, or news could be
        // skipped or imported twice.
        report.memory.cursor = position = news.last;
    }
}

} // namespace norvalle
