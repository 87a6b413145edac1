#pragma once

// The book's lines decoded each way on one thread, over the same lines selected once:
// the program's reading straight into records and a bare parse of each line into a
// value, each timed in processor time: the floor decodes with the faster.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace norvalle::startup {

struct DecoderFigure {
    std::string name;
    // Median over the rounds, of this thread only.
    double processorMilliseconds = 0;
    // Lines the decoder read itself, not handing them on to the value tree.
    std::size_t linesTaken = 0;
};

// The line read as the program reads it, into a record that is dropped: things,
// occurrences and anchors straight from the text, any other line, and one of those
// that does not read that way, into a value. True when it was read straight.
bool decodeStraight(std::string_view collection, std::string_view text);

// Each decoder over every line of the book's book column, `rounds` times.
std::vector<DecoderFigure> raceLineDecoders(const std::filesystem::path& book, int rounds);

} // namespace norvalle::startup
