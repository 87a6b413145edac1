#pragma once

// A calendar of the shapes that once held the reader for seconds to minutes, or could,
// each small enough to arrive by a sync: rules libical walks second by second, rules of
// another calendar or with SKIP, positions no month holds, a file's own zone that changes
// every minute, thousands of rules that admit no day, thousands of changes that each move
// the rest of a series onto one day, and files whose rules spend every step they may take.

#include <QDate>
#include <QString>
#include <filesystem>
#include <vector>

namespace norvalle::e2e {

struct HostileFile {
    QString name;
    // Whether the reader must say why it reads the file otherwise than it is written as
    // soon as it reads it; the others are said once they spent their steps, or never.
    bool saidOnReading;
};

// Writes the calendar "hostile" under `root`, around `today`; the files it wrote.
std::vector<HostileFile> writeHostileCalendar(const std::filesystem::path& root, QDate today);

} // namespace norvalle::e2e
