// An entry's shared tracker and cycle.
#include "app/model/listing/Entry.hpp"

#include <utility>

namespace norvalle {
namespace {

// Holds a tracker and its cycle in one shared allocation, so that copying an entry copies pointers
// and not the records.
struct OwnParts {
    Tracker tracker;
    Cycle cycle;
};

} // namespace

Entry::Entry(Tracker tracker, Cycle cycle) {
    const auto parts =
        std::make_shared<const OwnParts>(OwnParts{std::move(tracker), std::move(cycle)});
    // Each pointer aims at one part but shares ownership of the whole, so either one keeps both
    // alive. The constructor below does the same with a listed thing.
    tracker_ = std::shared_ptr<const Tracker>(parts, &parts->tracker);
    cycle_ = std::shared_ptr<const Cycle>(parts, &parts->cycle);
}

Entry::Entry(const std::shared_ptr<const Engine::ListedThing>& thing)
    : tracker_(thing, &thing->tracker), cycle_(thing, &thing->cycle) {}

Entry::Entry(const Entry&) = default;
Entry::Entry(Entry&&) noexcept = default;
Entry& Entry::operator=(const Entry&) = default;
Entry& Entry::operator=(Entry&&) noexcept = default;
Entry::~Entry() = default;

bool Entry::operator==(const Entry& other) const {
    return tracker() == other.tracker() && cycle() == other.cycle();
}

} // namespace norvalle
