#pragma once

#include <atomic>
#include <memory>

namespace norvalle {

// A lister's word that it no longer needs a listing it asked for (see
// CalendarStore::listEvents): a listing read ahead of a step that the user stepped away
// from. The copies of one share its word, so the lister keeps one and hands one to the
// store. Safe to use from any thread.
class ListingCallOff {
public:
    // The listing is no longer needed: a store that has not started it does not make it,
    // one that is making it stops where it can, and its lister is not answered after this.
    void callOff() const { calledOff_->store(true, std::memory_order_relaxed); }
    bool isCalledOff() const { return calledOff_->load(std::memory_order_relaxed); }
    // Whether both are the word of one listing.
    bool operator==(const ListingCallOff& other) const { return calledOff_ == other.calledOff_; }

private:
    std::shared_ptr<std::atomic<bool>> calledOff_ = std::make_shared<std::atomic<bool>>(false);
};

} // namespace norvalle
