#pragma once

#include "core/calendar/CalendarDate.hpp"

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

// The groupings and indexes the agenda's derived data are built from: a grouping keeps
// the input order within a day, an index keeps the first value of a repeated key.
namespace norvalle {

// Each item appended to the list of its day, in input order; days without items have
// no entry.
template <class Item>
std::map<CalendarDate, std::vector<Item>> groupByDay(std::vector<Item> items) {
    std::map<CalendarDate, std::vector<Item>> byDay;
    for (Item& item : items)
        byDay[item.day].push_back(std::move(item));
    return byDay;
}

// Each pair's value under its key unless the key is there already: the first wins.
template <class Value>
void indexKeepingFirst(std::vector<std::pair<std::string, Value>> pairs,
                       std::map<std::string, Value>& index) {
    for (auto& [key, value] : pairs)
        index.try_emplace(std::move(key), std::move(value));
}

inline void insertAll(const std::vector<std::string>& texts, std::set<std::string>& set) {
    set.insert(texts.begin(), texts.end());
}

} // namespace norvalle
