#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

// Occurrences of one calendar series that overlap one another. A series whose
// occurrences last longer than the time between them (a daily event lasting three years)
// lays hundreds of them over every day; laid first, they would push every other
// calendar's events out of sight. The first of each run of overlapping occurrences heads
// the run and the others repeat it: the week grid gives the repeats the lanes after the
// other events', the month lists them after the others, and the year draws a run as one
// bar.
namespace norvalle {

// One piece of a day's calendar events: the span it covers, end after start (minutes of
// the day, or day numbers), and its series, named by its calendar and the event
// identifier that all its occurrences share. A piece with an empty series stands alone.
struct SeriesPiece {
    std::int64_t start = 0;
    std::int64_t end = 0;
    std::string_view calendar;
    std::string_view series;
};

// The pieces taken in the given order, which is by start: a piece that begins before the
// end of the last piece heading a run of its series repeats that one; every other piece
// heads a run. Gives, piece by piece, none for a head, else the index of the head it
// repeats (which overlaps it). Pieces of no series, and the occurrences of a series that
// do not overlap one another, are all heads.
std::vector<std::optional<std::size_t>>
foldOverlappingSeries(const std::vector<SeriesPiece>& pieces);

// The runs of one series laid along a line of days, as the year shows them: taken in the
// given order, which is by start, a piece that begins before or right at the end of the
// run its series has under way joins that run and carries its end to its own when later;
// any other piece heads a run of its own. Gives, piece by piece, the index of the piece
// heading its run (its own for a head). A daily event whose occurrences last two days, or
// one day each, makes one run across the days it covers.
std::vector<std::size_t> joinSeriesRuns(const std::vector<SeriesPiece>& pieces);

// The values in their order (which is by start), the repeats that foldOverlappingSeries
// finds moved after the others, each group keeping its order: a list that shows its first
// entries shows one occurrence of a series beside the other events before its repeats.
// Each value is read as a piece by `pieceOf`.
template <typename Value, typename PieceOf>
std::vector<Value> repeatsLast(std::vector<Value> values, PieceOf pieceOf) {
    std::vector<SeriesPiece> pieces;
    pieces.reserve(values.size());
    for (const Value& value : values)
        pieces.push_back(pieceOf(value));
    const std::vector<std::optional<std::size_t>> repeats = foldOverlappingSeries(pieces);
    std::vector<Value> ordered;
    ordered.reserve(values.size());
    for (const bool repeated : {false, true})
        for (std::size_t index = 0; index < values.size(); ++index)
            if (repeats[index].has_value() == repeated)
                ordered.push_back(std::move(values[index]));
    return ordered;
}

} // namespace norvalle
