#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

// Occurrences of one calendar series that overlap one another, shown as one. A series
// whose occurrences last longer than the time between them (a daily event lasting three
// years) lays hundreds of them over every day; side by side they would push every other
// calendar's events out of sight, yet they only repeat one event. The first of each run
// of overlapping occurrences stands for the run; the others take no room of their own.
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
// end of the last piece kept for its series folds into that one; every other piece is
// kept. Gives, piece by piece, none for a kept piece, else the index of the kept piece it
// folds into (which overlaps it). Pieces of no series, and the occurrences of a series
// that do not overlap one another, are all kept.
std::vector<std::optional<std::size_t>>
foldOverlappingSeries(const std::vector<SeriesPiece>& pieces);

// The runs of one series laid along a line of days, as the year shows them: taken in the
// given order, which is by start, a piece that begins before or right at the end of the
// run its series has under way joins that run and carries its end to its own when later;
// any other piece heads a run of its own. Gives, piece by piece, the index of the piece
// heading its run (its own for a head). A daily event whose occurrences last two days, or
// one day each, makes one run across the days it covers.
std::vector<std::size_t> joinSeriesRuns(const std::vector<SeriesPiece>& pieces);

// The values that stand, in their order (which is by start): those that
// foldOverlappingSeries keeps, each read as a piece by `pieceOf`.
template <typename Value, typename PieceOf>
std::vector<Value> withoutFoldedOccurrences(std::vector<Value> values, PieceOf pieceOf) {
    std::vector<SeriesPiece> pieces;
    pieces.reserve(values.size());
    for (const Value& value : values)
        pieces.push_back(pieceOf(value));
    const std::vector<std::optional<std::size_t>> folded = foldOverlappingSeries(pieces);
    std::vector<Value> kept;
    kept.reserve(values.size());
    for (std::size_t index = 0; index < values.size(); ++index)
        if (!folded[index])
            kept.push_back(std::move(values[index]));
    return kept;
}

} // namespace norvalle
