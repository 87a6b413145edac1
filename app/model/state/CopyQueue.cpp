// The queue of own events waiting for their calendar copy, kept in the user defaults.
#include "app/model/state/CopyQueue.hpp"

#include "app/model/state/DefaultsJSON.hpp"
#include "core/base/Diagnostics.hpp"
#include "core/bookings/TextMapJSON.hpp"

namespace norvalle {
namespace {

constexpr std::string_view component = "CopyQueue";
const std::string queueKey = "agenda.pendingCopies";

std::map<std::string, std::string> storedQueue(const UserDefaults& defaults) {
    if (auto stored = defaults.textMap(queueKey))
        return *stored;
    if (defaults.value(queueKey))
        Diagnostics::report(component, "\"" + queueKey + "\" does not read and is not used");
    return {};
}

} // namespace

CopyQueue::CopyQueue(UserDefaults& defaults, const CopyPass::Links& links) : defaults_(defaults) {
    for (auto& [eventId, calendarId] : storedQueue(defaults)) {
        auto link = links.find(eventId);
        if (link == links.end() || link->second.gone)
            waiting_.emplace(eventId, std::move(calendarId));
    }
}

void CopyQueue::add(const std::vector<std::string>& eventIds, const std::string& calendarId) {
    if (eventIds.empty())
        return;
    for (const std::string& id : eventIds)
        waiting_[id] = calendarId;
    save();
    defaults_.flush();
}

std::map<std::string, std::string> CopyQueue::take() {
    for (const auto& [eventId, calendarId] : waiting_)
        taken_.insert_or_assign(eventId, calendarId);
    return std::exchange(waiting_, {});
}

void CopyQueue::settle() {
    if (taken_.empty())
        return;
    taken_.clear();
    save();
}

void CopyQueue::clear() {
    waiting_.clear();
    taken_.clear();
    save();
}

void CopyQueue::save() {
    std::map<std::string, std::string> stored = taken_;
    for (const auto& [eventId, calendarId] : waiting_)
        stored.insert_or_assign(eventId, calendarId);
    if (stored.empty()) {
        if (defaults_.value(queueKey))
            defaults_.remove(queueKey);
        return;
    }
    DefaultsJSON::store(defaults_, queueKey, component, [&] { return textMapJSON::write(stored); });
}

} // namespace norvalle
