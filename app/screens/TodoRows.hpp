#pragma once

#include "app/screens/TodoLists.hpp"

#include <string>
#include <vector>

// The to-do list row by row, as its one item view shows it: the backup offer, then per
// shown group its title and its things. A thing's row is keyed by the thing's id.
namespace norvalle {

struct TodoRow {
    enum class Kind {
        backupOffer, // the offer card, above the first group
        groupTitle,  // a group's title with the divider under it
        thing,       // a thing's line with the indented divider under it
    };

    Kind kind = Kind::thing;
    std::string key;
    // The title of a group; empty otherwise.
    std::string title;
    // The thing of a thing row, borrowed from the lists the rows were made of.
    const Entry* entry = nullptr;

    // Same kind, key and title, and things of equal value (wherever each is kept).
    bool operator==(const TodoRow& other) const;
};

// The rows of the groups a search shows; `offersBackup` puts the offer card first.
std::vector<TodoRow> todoRows(const TodoLists& lists, const std::vector<ShownTodoGroup>& shown,
                              bool offersBackup);

// The ids of the things of the rows, in their order: the keyboard's walk.
std::vector<std::string> todoWalkOrder(const std::vector<TodoRow>& rows);

} // namespace norvalle
