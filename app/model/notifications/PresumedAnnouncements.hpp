#pragma once

#include "app/model/listing/Listing.hpp"
#include "app/presentation/LocaleTexts.hpp"
#include "core/records/GlobalState.hpp"

#include <memory>
#include <optional>
#include <set>
#include <string>

namespace norvalle {

// What the presumed-done announcements read and change in the model.
class AnnouncementHost {
public:
    virtual ~AnnouncementHost() = default;

    // The window exists (the model holds its undo manager).
    virtual bool hasWindow() const = 0;
    virtual bool isToastShown() const = 0;
    virtual std::shared_ptr<const Listing> listing() const = 0;
    // The day override when set, else the device's calendar day.
    virtual CalendarDate today() const = 0;
    virtual const GlobalState& state() const = 0;
    virtual const std::set<std::string>& announcedDone() const = 0;
    // A thing's occurrences as stored, in occurrence-identifier order.
    virtual std::vector<Occurrence> occurrences(const std::string& trackerId) const = 0;
    // Keeps and stores the memory (which also re-plans the notifications).
    virtual void saveAnnouncedDone(std::set<std::string> announced) = 0;
    virtual void showToast(std::string message) = 0;
};

// Telling the user once about an appointment the engine presumes done: at most one
// toast, for the most recent presumed completion of the last 14 days not yet told;
// the others found in the same pass are remembered without a toast of their own.
namespace PresumedAnnouncements {

// Nothing without a window or while a toast shows.
void announce(AnnouncementHost& host, const LocaleTexts& texts);

// Whether an announced occurrence stays remembered when the day that counts as today
// moves: unless it is known, has an appointment day, and that day is not before today.
bool keeps(const GlobalState& state, const std::string& occurrenceId, CalendarDate today);

// The memory less what `keeps` drops, stored, then an announcement.
void afterTodayMoved(AnnouncementHost& host, const LocaleTexts& texts);

} // namespace PresumedAnnouncements
} // namespace norvalle
