#pragma once

#include "core/calendar/CalendarDate.hpp"
#include "core/cloud/CloudClient.hpp"
#include "core/cloud/ShareCard.hpp"
#include "core/journal/ShareImport.hpp"
#include "core/records/GlobalState.hpp"

#include <map>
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

// Keeps the shared things' cards in step with the service and imports completions.
class SharePass {
public:
    static constexpr const char* notFoundCode = "share_not_found";
    static constexpr const char* hasNewsCode = "share_has_news";

    explicit SharePass(CloudClient client) : client_(std::move(client)) {}

    // `now` dates uploaded cards and bounds the stamps of imported completions.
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
