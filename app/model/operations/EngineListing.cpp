// The listing computed from the state by the engine.
#include "app/model/operations/EngineListing.hpp"

#include "app/model/state/ThingEngineInput.hpp"
#include "core/calendar/EngineCycle.hpp"
#include "core/records/ThingIndex.hpp"

#include <exception>

namespace norvalle {

EngineListing::EngineListing(const StateOwner& owner, Revision revision, Now now)
    : owner_(owner), revision_(std::move(revision)), now_(std::move(now)) {}

// References and pointers handed out by things(), entry() and lists() point into computed_, so
// they hold only until a later call finds the revision or the day changed and replaces it.
const EngineListing::Computed& EngineListing::current() const {
    const std::int64_t revision = revision_();
    const LocalDateTime now = now_();
    // Only the date of `now` is compared. Calls at 09:00 and 17:00 on the same revision share one
    // result, computed with the time of the earlier call.
    if (computed_ && computed_->revision == revision && computed_->today == now.date)
        return *computed_;
    const GlobalState& state = owner_.state();
    const ThingIndex index(state);
    std::vector<Engine::ListedThing> byId;
    for (const auto& [id, record] : state.trackers) {
        EngineInput input =
            thingEngineInput(now.date, now, record.value, index.occurrences(id), index.anchors(id));
        try {
            // The cycle is computed before the tracker and occurrences are moved out of the input;
            // in the other order the engine would read moved-from records.
            Cycle cycle = Engine::cycle(input);
            byId.push_back(Engine::ListedThing::make(std::move(input.tracker), std::move(cycle),
                                                     std::move(input.occurrences)));
        } catch (const std::exception&) {
            // The engine refuses this thing's records: it is left out of every list.
        }
    }
    // The lists are taken first because listedOrder() receives byId by move, after which its
    // contents can't be relied on.
    Lists lists = Engine::lists(byId, now.date);
    std::vector<Engine::ListedThing> ordered = Engine::listedOrder(std::move(byId));
    // Positions index the agenda order, not the id order, so they are built after sorting; entry()
    // uses them to avoid a search through the things.
    std::map<std::string, std::size_t> positions;
    for (std::size_t index = 0; index < ordered.size(); ++index)
        positions.emplace(ordered[index].tracker.id, index);
    computed_ =
        Computed{revision, now.date, std::move(ordered), std::move(positions), std::move(lists)};
    return *computed_;
}

const std::vector<Engine::ListedThing>& EngineListing::things() const {
    return current().things;
}

const Engine::ListedThing* EngineListing::entry(const std::string& trackerId) const {
    const Computed& computed = current();
    const auto found = computed.positions.find(trackerId);
    return found == computed.positions.end() ? nullptr : &computed.things[found->second];
}

const Lists& EngineListing::lists() const {
    return current().lists;
}

} // namespace norvalle
