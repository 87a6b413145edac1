#pragma once

#include "core/calendar/Cycle.hpp"
#include "core/calendar/Occurrence.hpp"
#include "core/calendar/Tracker.hpp"
#include "core/text/TextHead.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace norvalle::Engine {

// A thing as the list builders see it: its tracker, today's cycle and its
// occurrences without those closed by a completion.
struct ListedThing {
    // A thing's parts where they already lie, read by the list builders without
    // copying them; whoever makes a view keeps the parts alive while it is used.
    struct View {
        const Tracker* tracker;
        const Cycle* cycle;
        const std::vector<Occurrence>* occurrences;
    };

    // A thing's place in the agenda order, worked out once so that sorting many
    // things compares small keys. The fields before the texts are packed into
    // one integer, so that most pairs are told apart by one comparison; the
    // texts are kept in the composed form that the order compares, copied only
    // where composing changes them.
    class OrderKey {
    public:
        OrderKey(const Tracker& tracker, const Cycle& cycle);
        bool operator<(const OrderKey& other) const;

        // Bookmarked, urgency and due day: a smaller rank comes first.
        std::uint64_t rank() const { return rank_; }
        // The heads of the composed person and title, which order most pairs of
        // keys with equal ranks without reading the texts.
        const TextHead& personHead() const { return person.head; }
        const TextHead& titleHead() const { return title.head; }
        // Negative, zero or positive as this key's person and title come
        // before, with or after the other's.
        int compareTexts(const OrderKey& other) const;
        // The same for the persons and titles of two trackers.
        static int compareTexts(const Tracker& a, const Tracker& b);

    private:
        struct Text {
            explicit Text(std::string_view text);
            std::string_view view() const { return composed ? *composed : original; }
            int compare(const Text& other) const;

            std::string_view original;
            std::optional<std::string> composed;
            TextHead head;
        };

        std::uint64_t rank_;
        Text person;
        Text title;
    };

    Tracker tracker;
    Cycle cycle;
    std::vector<Occurrence> occurrences;

    View view() const { return {&tracker, &cycle, &occurrences}; }

    // Keeps the occurrences after droppingClosed.
    static ListedThing make(Tracker tracker, Cycle cycle, std::vector<Occurrence> occurrences);

    // The agenda order: bookmarked first, then by urgency (absent as `later`),
    // earlier due day (absent last), person (contact, else group, else none
    // first) and title. A strict weak order on tracker and cycle only; the keys
    // hold the same order.
    static bool precedes(const ListedThing& a, const ListedThing& b);
    static bool precedes(const Tracker& aTracker, const Cycle& aCycle, const Tracker& bTracker,
                         const Cycle& bCycle);

    bool operator==(const ListedThing&) const = default;
};

// The things stably sorted in the agenda order.
std::vector<ListedThing> listedOrder(std::vector<ListedThing> things);

} // namespace norvalle::Engine
