#pragma once

#include "core/calendar/CalendarDate.hpp"
#include "core/cloud/CloudClient.hpp"
#include "core/cloud/ShareCard.hpp"
#include "core/journal/ShareImport.hpp"
#include "core/records/GlobalState.hpp"

#include <map>
#include <set>
#include <stop_token>
#include <string>
#include <type_traits>
#include <vector>

namespace norvalle {

// What the sharing pass remembers between runs.
struct ShareMemory {
    std::int64_t cursor = 0;
    std::map<std::string, std::string> published; // thing id to card digest
    std::vector<SharedLink> links;

    static ShareMemory initial() { return {}; }
    bool operator==(const ShareMemory&) const = default;
};

JSONValue toJSON(const ShareMemory& memory);
ShareMemory fromJSON(const JSONValue& json, std::type_identity<ShareMemory>);

struct ShareReport {
    GlobalState imported;               // what the news read adds
    std::vector<ShareCompletion> done;  // standing completions, in the order of the news
    std::vector<std::string> published; // things whose cards were uploaded, in order
    ShareMemory memory;
};

// What the sharing pass reads from the service before it reads the state: the news
// since the memory's cursor and the account's links.
struct ShareReading {
    // How much of the state the rest of the pass reads.
    enum class StateNeed {
        none,         // no news and no link: the state is not read
        linkedThings, // no completion: only the linked things' records are read
        whole,        // completions: their things' titles and a merge over the state
    };

    ShareNews news;
    std::vector<SharedLink> links;

    StateNeed stateNeed() const;
    // The ids of the things the links share, each once.
    std::set<std::string> linkedThings() const;
};

// Keeps the shared things' cards in step with the service and imports completions.
class SharePass {
public:
    static constexpr const char* notFoundCode = "share_not_found";
    static constexpr const char* hasNewsCode = "share_has_news";

    explicit SharePass(CloudClient client) : client_(std::move(client)) {}

    // The service's side of a pass: the news, then the links.
    ShareReading read(const ShareMemory& memory, std::stop_token cancel = {}) const;
    // The rest of the pass on what `read` gave from `memory`: the imports, the standing
    // completions and the uploads of the changed cards. `state` must hold what
    // reading.stateNeed() asks for: nothing, every record of the linked things (their
    // thing, occurrence and anchor records), or the whole state. `now` dates uploaded
    // cards and bounds the stamps of imported completions.
    ShareReport work(const ShareReading& reading, const GlobalState& state,
                     const ShareMemory& memory, CalendarDate today, const std::string& now,
                     const std::map<std::string, ShareCardLabels>& labels,
                     std::stop_token cancel = {}) const;
    // Both halves over the whole state.
    ShareReport run(const GlobalState& state, const ShareMemory& memory, CalendarDate today,
                    const std::string& now, const std::map<std::string, ShareCardLabels>& labels,
                    std::stop_token cancel = {}) const;
    // Stops one share, reading the news that holds it back (at most three deletions).
    ShareReport withdraw(const std::string& shareId, const ShareMemory& memory,
                         const GlobalState& state, const std::string& now,
                         std::stop_token cancel = {}) const;

private:
    CloudClient client_;
};

} // namespace norvalle
