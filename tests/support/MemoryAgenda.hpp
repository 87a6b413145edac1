#pragma once

#include "core/bookings/SystemAgenda.hpp"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace norvalle {

// A system calendar held in memory. Records every call in `calls` as one line
// ("find(local-1,uid-1,cal)", "write(e1,cal)", "move(local-1,2024-05-02,14:00)",
// "remove(local-1)"; "-" for an absent argument) and can be told to fail.
class MemoryAgenda : public SystemAgenda {
public:
    struct Stored {
        std::string localId;
        std::optional<std::string> uid;
        std::string calendarId;
        CalendarDate date;
        std::optional<std::string> time;
        // Of a timed event; whole-day events keep their span of days.
        std::int64_t lengthMinutes = 0;
        std::int64_t spanDays = 0;
        std::optional<std::string> modifiedAt;
    };

    bool access = true;
    std::set<std::string> calendars;
    // Keyed by local id.
    std::map<std::string, Stored> events;
    std::vector<std::string> calls;
    // Written events get a shared id unless this is false.
    bool givesUids = true;
    // The modification stamp of what this calendar writes or moves.
    std::string clock = "2024-05-01T08:00:00.000Z";

    bool writeFails = false;
    bool moveFails = false;
    // The store cannot be searched or cannot remove: SystemAgendaError.
    bool findErrors = false;
    bool removeErrors = false;

    explicit MemoryAgenda(std::set<std::string> calendarIds = {"main"})
        : calendars(std::move(calendarIds)) {}

    std::optional<CopyPass::Written> write(const Event& event,
                                           const std::string& calendarId) override;
    bool move(const std::string& localId, CalendarDate date,
              const std::optional<std::string>& time) override;
    void remove(const std::string& localId) override;
    CopyPass::Found find(const std::optional<std::string>& localId,
                         const std::optional<std::string>& uid,
                         const std::optional<std::string>& calendarId) override;

    // A copy placed by hand, as another device or the user would leave it.
    Stored& place(std::string localId, std::optional<std::string> uid, std::string calendarId,
                  CalendarDate date, std::optional<std::string> time,
                  std::optional<std::string> modifiedAt = std::nullopt);

private:
    int written_ = 0;
};

} // namespace norvalle
