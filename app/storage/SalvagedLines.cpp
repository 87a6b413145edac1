#include "app/storage/SalvagedLines.hpp"

#include "core/journal/BookLine.hpp"
#include "core/journal/LineReader.hpp"
#include "core/json/JSONValue.hpp"
#include "core/json/Utf8Sequence.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <tuple>

namespace norvalle {
namespace {

// Where a copy of a line was read; on equal stamps the higher stands.
enum class Source { outsideTheTree, tree, sqlite };

struct Copy {
    SalvagedLine line;
    Source source = Source::sqlite;
    std::pair<std::string, std::string> stamp;
    // The page a copy outside the tree was found on.
    std::uint32_t page = 0;
};

// A key's part that no line has: a control byte, or bytes that are not UTF-8.
bool hasControlBytes(std::string_view text) {
    for (const char* at = text.data(); at < text.data() + text.size();) {
        const auto byte = static_cast<unsigned char>(*at);
        if (byte < 0x20)
            return true;
        if (byte < 0x80) {
            ++at;
            continue;
        }
        const auto length = utf8SequenceLength(at, text.data() + text.size());
        if (length == 0)
            return true;
        at += length;
    }
    return false;
}

// Whether `text` reads as the line `key` names, as the book's loading reads it. A record
// that names its own identifier (an occurrence within its occurrence) must name the key's.
bool textReadsAs(const std::string& key, std::string_view id, const std::string& text) {
    if (text.find('\0') != std::string::npos)
        return false;
    try {
        auto decoded = LineReader::decode(key, text);
        if (std::holds_alternative<std::monostate>(decoded) ||
            std::holds_alternative<JSONDecodingError>(decoded))
            return false;
        LineReader reader(LineReader::UnreadLines::areLeftOut);
        reader.add(key, std::move(decoded));
        auto state = std::move(reader).state();
        if (!reader.unreadKeys().empty())
            return false;
        if (BookLine::isTombstone(text))
            return true;
        const auto json = JSONValue::parse(text);
        const auto* value = json.find("value");
        const auto* ownId = value ? value->find("id") : nullptr;
        // An occurrence names itself within its occurrence.
        if (!ownId && value)
            if (const auto* occurrence = value->find("occurrence"))
                ownId = occurrence->find("id");
        return !ownId || !ownId->isString() || ownId->asString() == id;
    } catch (const std::exception&) {
        return false;
    }
}

std::pair<std::string, std::string> stampOf(const std::optional<std::string>& text) {
    if (!text)
        return {};
    try {
        const auto json = JSONValue::parse(*text);
        for (auto [at, by] :
             {std::pair{"updatedAt", "updatedBy"}, std::pair{"deletedAt", "deletedBy"}}) {
            const auto* stamp = json.find(at);
            const auto* writer = json.find(by);
            if (stamp && stamp->isString())
                return {stamp->asString(), writer && writer->isString() ? writer->asString() : ""};
        }
    } catch (const std::exception&) {
    }
    return {};
}

std::pair<std::string, std::string> newerStamp(const SalvagedLine& line) {
    return std::max(stampOf(line.book), stampOf(line.account));
}

std::string keyOf(const SalvagedLine& line) {
    return line.tbl + "/" + line.id;
}

// The pages outside the tree that hold a copy of a line older than another copy read. A
// page is written whole at one commit, so a page with an outdated copy of one line is an
// older version of a page, left where the tree no longer reaches: its lines that have no
// other copy are lines removed since, or moved to a page that is lost, and none is taken.
std::set<std::uint32_t> pagesOfOlderCopies(const std::vector<Copy>& copies) {
    std::map<std::string, std::string> newestStamp;
    for (const auto& copy : copies) {
        auto& newest = newestStamp[keyOf(copy.line)];
        newest = std::max(newest, copy.stamp.first);
    }
    std::set<std::uint32_t> pages;
    for (const auto& copy : copies)
        if (copy.source == Source::outsideTheTree && !copy.stamp.first.empty() &&
            copy.stamp.first < newestStamp[keyOf(copy.line)])
            pages.insert(copy.page);
    return pages;
}

bool inAny(const std::vector<SQLiteKeyRange>& ranges, const SalvagedLine& line) {
    const auto sortKey = line.tbl + '\0' + line.id;
    return std::any_of(ranges.begin(), ranges.end(),
                       [&](const auto& range) { return range.holds(sortKey); });
}

} // namespace

bool readsAsBookLine(const SalvagedLine& line) {
    if (line.tbl.empty() || hasControlBytes(line.tbl) || hasControlBytes(line.id) ||
        line.tbl.find('/') != std::string::npos || (!line.book && !line.account) ||
        (line.alive != 0 && line.alive != 1) ||
        (line.tracker && line.tracker->find('\0') != std::string::npos))
        return false;
    const auto key = keyOf(line);
    return (!line.book || textReadsAs(key, line.id, *line.book)) &&
           (!line.account || textReadsAs(key, line.id, *line.account));
}

std::string lineStamp(const SalvagedLine& line) {
    return newerStamp(line).first;
}

SalvagedLines newestSalvagedLines(SQLiteLinesRead sqlite, BookPages pages) {
    std::set<std::string> notRead(sqlite.keysNotRead.begin(), sqlite.keysNotRead.end());
    notRead.insert(pages.keysNotRead.begin(), pages.keysNotRead.end());
    std::vector<Copy> copies;
    const auto check = [&](SalvagedLine& line, Source source, std::uint32_t page) {
        if (!readsAsBookLine(line)) {
            // A key of the table's shape names a line lost; any other is no line.
            if (!line.tbl.empty() && !hasControlBytes(line.tbl) && !hasControlBytes(line.id))
                notRead.insert(keyOf(line));
            return;
        }
        Copy copy{std::move(line), source, {}, page};
        copy.stamp = newerStamp(copy.line);
        copies.push_back(std::move(copy));
    };
    for (auto& line : sqlite.lines)
        check(line, Source::sqlite, 0);
    for (auto& line : pages.treeLines)
        check(line, Source::tree, 0);
    for (auto& outside : pages.outsideLines)
        check(outside.line, Source::outsideTheTree, outside.page);

    const auto olderPages = pagesOfOlderCopies(copies);
    std::map<std::string, Copy> newest;
    for (auto& copy : copies) {
        if (copy.source == Source::outsideTheTree && olderPages.count(copy.page))
            continue;
        auto key = keyOf(copy.line);
        auto [at, added] = newest.try_emplace(std::move(key), copy);
        if (!added &&
            std::tie(copy.stamp, copy.source) > std::tie(at->second.stamp, at->second.source))
            at->second = std::move(copy);
    }

    SalvagedLines salvaged;
    salvaged.olderPagesLeftOut = olderPages.size();
    std::size_t keptInLostRanges = 0;
    for (auto& [key, copy] : newest) {
        notRead.erase(key);
        keptInLostRanges += inAny(pages.lostRanges, copy.line) ? 1 : 0;
        salvaged.lines.push_back(std::move(copy.line));
    }
    auto& salvage = salvaged.salvage;
    if (!pages.opened) {
        salvage.unreadRecords = notRead.size() + sqlite.rowsWithoutKey;
        salvage.readToTheEnd = sqlite.readToTheEnd;
        return salvaged;
    }
    // The page reader met every cell SQLite met, and the cells SQLite never reached.
    salvage.unreadRecords = notRead.size() + pages.cellsWithoutKey;
    if (pages.lostRanges.empty())
        return salvaged;
    salvage.isEstimate = true;
    if (!pages.linesOnLostPages) {
        salvage.readToTheEnd = false;
        return salvaged;
    }
    // The lines the lost branches likely held, less those found again elsewhere, and a
    // lost root's line between each two of its subtrees found (a page left out for its
    // older copies stands for none); no more than the pages lost hold on average, and
    // never more than they could hold.
    const auto rootLines =
        std::count_if(pages.subtreesOfALostRoot.begin(), pages.subtreesOfALostRoot.end(),
                      [&](std::uint32_t page) { return olderPages.count(page) == 0; });
    const double likely = std::min(
        {std::max(0.0, *pages.linesOnLostPages - double(keptInLostRanges)) + double(rootLines),
         pages.pagesLost * pages.averageLinesPerLeaf, pages.pagesLost * pages.mostLinesPerLeaf});
    salvage.unreadRecords += static_cast<std::size_t>(std::lround(likely));
    return salvaged;
}

} // namespace norvalle
