/*
 * Copies the selected lines into memory once, then runs each decoder over that same vector, so the
 * cost of SQLite stays out of the figures. decodeStraight picks a record type by collection and
 * falls back to a JSON value when the text does not read into it. The race counts its true results
 * as lines taken; the value tree decoder returns false for every line and so reports zero.
 */
#include "bench/startup/LineDecoders.hpp"

#include "app/storage/BookStatements.hpp"
#include "core/calendar/TrackerJSON.hpp"
#include "core/json/JSONValue.hpp"
#include "core/records/AnchorRecord.hpp"
#include "core/records/OccurrenceRecord.hpp"
#include "core/records/StampedText.hpp"

#include <algorithm>
#include <ctime>
#include <functional>
#include <sqlite3.h>
#include <stdexcept>

namespace norvalle::startup {
namespace {

struct Line {
    std::string collection;
    std::string text;
};

std::vector<Line> selectLines(const std::filesystem::path& book) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(book.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        throw std::runtime_error("the book does not open");
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(db, BookStatements::readBookLines, -1, &select, nullptr) != SQLITE_OK)
        throw std::runtime_error("the lines cannot be selected");
    std::vector<Line> lines;
    while (sqlite3_step(select) == SQLITE_ROW) {
        // SQLite's text pointer holds only until the next step, so each column is copied into a
        // string that outlives the row.
        const auto column = [&](int index) {
            return std::string(reinterpret_cast<const char*>(sqlite3_column_text(select, index)),
                               static_cast<std::size_t>(sqlite3_column_bytes(select, index)));
        };
        lines.push_back({column(0), column(2)});
    }
    sqlite3_finalize(select);
    sqlite3_close(db);
    return lines;
}

double threadMilliseconds() {
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// A decoder: true when it read the line into a record itself.
using Decode = std::function<bool(const Line&)>;

DecoderFigure race(const std::string& name, const std::vector<Line>& lines, int rounds,
                   const Decode& decode) {
    std::vector<double> times;
    std::size_t taken = 0;
    for (int round = 0; round < rounds; ++round) {
        // Starting again from zero makes the figure one pass's count, not the sum over the rounds.
        taken = 0;
        const double start = threadMilliseconds();
        for (const Line& line : lines)
            taken += decode(line) ? 1 : 0;
        times.push_back(threadMilliseconds() - start);
    }
    std::sort(times.begin(), times.end());
    // With 5 rounds this is index 2, the middle time; with 4 it is index 2 as well, the upper of
    // the two middle ones. At least one round is needed for an element to exist.
    return {name, times[times.size() / 2], taken};
}

} // namespace

bool decodeStraight(std::string_view collection, std::string_view text) {
    // The record comes in empty and by value: its type says what to read, and nothing carries over
    // from one line to the next.
    const auto take = [&](auto record) {
        if (readStampedText(text, record))
            return true;
        // The value is dropped, but its parse still counts in the time as the cost of a line not
        // read straight.
        JSONValue::parse(text);
        return false;
    };
    if (collection == "trackers")
        return take(Stamped<Tracker>(Tracker{}, "", ""));
    if (collection == "occurrences")
        return take(Stamped<OccurrenceRecord>(OccurrenceRecord{}, "", ""));
    if (collection == "anchors")
        return take(Stamped<AnchorRecord>(AnchorRecord{}, "", ""));
    JSONValue::parse(text);
    return false;
}

std::vector<DecoderFigure> raceLineDecoders(const std::filesystem::path& book, int rounds) {
    const std::vector<Line> lines = selectLines(book);
    return {
        race("pull reader into records", lines, rounds,
             [](const Line& line) { return decodeStraight(line.collection, line.text); }),
        race("value tree, each dropped", lines, rounds,
             [](const Line& line) {
                 JSONValue::parse(line.text);
                 return false;
             }),
    };
}

} // namespace norvalle::startup
