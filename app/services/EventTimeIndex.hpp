#pragma once

#include "app/clock/Instant.hpp"

#include <QString>
#include <chrono>
#include <set>
#include <vector>

namespace norvalle {

struct HeldEventFile;

// The held event files of some calendars by the times their events take, so that a
// listing looks only at the files that can give an occurrence in its window: a file kept
// as its occurrences is found by each of them; a file whose events repeat, whose
// occurrences its rules give, is found for every window, and so is one that holds a
// changed occurrence apart from its series, which stands in for the series' occurrence at
// its original start wherever it was moved to (OccurrencesApart). Each occurrence takes a few
// words, sorted by start once changes have been made. Not safe to use from two threads at
// once.
class EventTimeIndex {
public:
    // Occurrences up to this long are found from their starts shortly before a window;
    // longer ones, few, are looked at for every window that starts after them.
    static constexpr std::chrono::days shortReach{32};

    // Indexes the reading of the file at `path`, which must stay where it is, unchanged,
    // until the reading is dropped; a reading that holds no event is not found.
    void put(const QString& path, const HeldEventFile& held);
    // Takes out what `put` indexed of this reading of the file.
    void drop(const QString& path, const HeldEventFile& held);
    // The paths of the files that can give an occurrence overlapping [from, to): a
    // zero-length occurrence at `from` included, as StoreEvent::overlaps counts it.
    std::set<QString> overlapping(Instant from, Instant to);

private:
    // Where an occurrence reaches: from its start to the later of its start and end.
    struct Reach {
        Instant start;
        Instant last;
        const QString* path;
    };

    // Sorts in what was put and takes out what was dropped.
    void settle();

    std::vector<Reach> short_;
    std::vector<Reach> long_;
    std::vector<Reach> put_;
    std::set<const QString*> dropped_;
    // Found for every window.
    std::set<const QString*> always_;
};

} // namespace norvalle
