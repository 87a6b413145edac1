#pragma once

#include "app/model/operations/ThingListing.hpp"
#include "app/model/state/StateOwner.hpp"
#include "core/calendar/LocalDateTime.hpp"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>

namespace norvalle {

// The listing computed from the state by the engine, once per state revision and
// today, and kept until either moves: the things in tracker-id order each get their
// cycle (a refusal leaves the thing out), then the agenda order and the lists.
class EngineListing final : public ThingListing {
public:
    using Revision = std::function<std::int64_t()>;
    using Now = std::function<LocalDateTime()>;

    EngineListing(const StateOwner& owner, Revision revision, Now now);

    const std::vector<Engine::ListedThing>& things() const override;
    const Engine::ListedThing* entry(const std::string& trackerId) const override;
    const Lists& lists() const override;

private:
    struct Computed {
        std::int64_t revision;
        CalendarDate today;
        std::vector<Engine::ListedThing> things;
        std::map<std::string, std::size_t> positions;
        Lists lists;
    };

    const Computed& current() const;

    const StateOwner& owner_;
    Revision revision_;
    Now now_;
    mutable std::optional<Computed> computed_;
};

} // namespace norvalle
