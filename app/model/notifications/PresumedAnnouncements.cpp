// The presumed-done announcements.
#include "app/model/notifications/PresumedAnnouncements.hpp"

#include "core/agenda/PresumedTelling.hpp"

#include <unordered_set>

namespace norvalle::PresumedAnnouncements {

void announce(AnnouncementHost& host, const LocaleTexts& texts) {
    if (!host.hasWindow() || host.isToastShown())
        return;
    // Holding the shared pointer keeps this listing, and the entry pointer taken from it below,
    // alive even if the host replaces its own.
    const std::shared_ptr<const Listing> listing = host.listing();
    // Each listed thing with its occurrences less those a later completion closed.
    std::vector<Engine::ListedThing> things;
    things.reserve(listing->entries.size());
    for (const Entry& entry : listing->entries)
        things.push_back(Engine::ListedThing::make(entry.tracker(), entry.cycle(),
                                                   host.occurrences(entry.tracker().id)));
    const std::set<std::string>& announced = host.announcedDone();
    const PresumedTelling telling = PresumedTelling::update(
        things, host.today(), std::unordered_set<std::string>(announced.begin(), announced.end()));
    // With nothing to tell, the memory is not saved either, which avoids re-planning the
    // notifications for no change.
    if (!telling.trackerId || !telling.day)
        return;
    const Entry* entry = listing->entry(*telling.trackerId);
    if (!entry)
        return;
    // A copy is extended because `announced` refers to the host's set, which the save replaces.
    std::set<std::string> remembered = announced;
    remembered.insert(telling.told.begin(), telling.told.end());
    const std::string title = entry->tracker().title;
    // Stored before the toast appears, so what the user reads about is already remembered.
    host.saveAnnouncedDone(std::move(remembered));
    host.showToast(texts.phrases().sentence("toast.presumedDone",
                                            {title, texts.dates().shortText(*telling.day)}));
}

bool keeps(const GlobalState& state, const std::string& occurrenceId, CalendarDate today) {
    const auto found = state.occurrences.find(occurrenceId);
    if (found == state.occurrences.end())
        return true;
    const std::optional<CalendarDate>& day = found->second.value.occurrence.appointmentDate;
    // With today at 10 May, an appointment on 9 May stays remembered, while one on 10 May is
    // forgotten and can be told again later.
    return !day || *day < today;
}

void afterTodayMoved(AnnouncementHost& host, const LocaleTexts& texts) {
    const CalendarDate today = host.today();
    std::set<std::string> kept;
    for (const std::string& id : host.announcedDone())
        if (keeps(host.state(), id, today))
            kept.insert(id);
    // Saved before announcing, because announce() reads the memory back from the host and must see
    // the dropped ids as untold. The save happens even if announce() then returns early for a
    // missing window or a toast already showing.
    host.saveAnnouncedDone(std::move(kept));
    announce(host, texts);
}

} // namespace norvalle::PresumedAnnouncements
