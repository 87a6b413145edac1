#include "app/presentation/gui/KeyedListModel.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

struct Row {
    std::string key;
    std::string text;
    bool operator==(const Row&) const = default;
};

class Rows final : public KeyedListModel<Row> {
public:
    QVariant data(const QModelIndex&, int) const override { return {}; }
};

std::vector<Row> rows(std::string_view keys, const std::string& text = "") {
    std::vector<Row> made;
    for (char key : keys)
        made.push_back({std::string(1, key), text});
    return made;
}

std::string keys(const Rows& model) {
    std::string text;
    for (const Row& row : model.rows())
        text += row.key;
    return text;
}

// What the model told a view, as a count of signals of each kind.
struct Told {
    int removed = 0;
    int inserted = 0;
    int moved = 0;
    int changed = 0;
    bool operator==(const Told&) const = default;
};

// Counts what the model tells from now on; a reset is never told.
struct Listener {
    explicit Listener(Rows& model) {
        QObject::connect(&model, &QAbstractItemModel::rowsRemoved, &context,
                         [this] { ++told.removed; });
        QObject::connect(&model, &QAbstractItemModel::rowsInserted, &context,
                         [this] { ++told.inserted; });
        QObject::connect(&model, &QAbstractItemModel::rowsMoved, &context,
                         [this] { ++told.moved; });
        QObject::connect(&model, &QAbstractItemModel::dataChanged, &context,
                         [this](const QModelIndex& from) {
                             ++told.changed;
                             changedRows.push_back(from.row());
                         });
        QObject::connect(&model, &QAbstractItemModel::modelReset, &context,
                         [] { ADD_FAILURE() << "reset"; });
    }
    // The connections end with the listener.
    QObject context;
    Told told;
    std::vector<int> changedRows;
};

TEST(KeyedListModel, TellsRemovalsAndInsertionsAsRunsAndMovesOnlyWhatMoved) {
    const struct {
        const char* before;
        const char* after;
        Told told;
    } cases[] = {
        {"", "abcdef", {0, 1, 0, 0}},         {"abcdef", "", {1, 0, 0, 0}},
        {"abcdefghij", "ab", {1, 0, 0, 0}},   // a search narrows: one run
        {"abcdefghij", "adgj", {3, 0, 0, 0}}, // three runs between the kept rows
        {"adgj", "abcdefghij", {0, 3, 0, 0}}, // and back
        {"abc", "cab", {0, 0, 1, 0}},         // one row moved up
        {"abcd", "xbyd", {2, 2, 0, 0}},       // replaced around kept rows
        {"abc", "abc", {0, 0, 0, 0}},         // nothing to tell
    };
    for (const auto& c : cases) {
        Rows model;
        model.setRows(rows(c.before));
        const Listener listener(model);
        const bool differs = model.setRows(rows(c.after));
        EXPECT_EQ(keys(model), c.after) << c.before << " → " << c.after;
        EXPECT_EQ(listener.told, c.told) << c.before << " → " << c.after;
        EXPECT_EQ(differs, c.told != Told{}) << c.before << " → " << c.after;
    }
}

TEST(KeyedListModel, AChangedRowIsToldInPlaceAndAnEqualOneIsStillTaken) {
    Rows model;
    model.setRows(rows("abc", "old"));
    std::vector<Row> next = rows("abc", "old");
    next[1].text = "new";
    {
        const Listener listener(model);
        EXPECT_TRUE(model.setRows(next));
        EXPECT_EQ(listener.changedRows, std::vector<int>{1});
        EXPECT_EQ(model.row(1).text, "new");
    }
    // A moved row that also changed is told at its new place.
    const Listener listener(model);
    next = {{"c", "moved"}, {"a", "old"}, {"b", "new"}};
    EXPECT_TRUE(model.setRows(next));
    EXPECT_EQ(listener.changedRows, std::vector<int>{0});
    EXPECT_EQ(model.rowOf("c"), 0);
    EXPECT_EQ(model.rowOf("z"), std::nullopt);
}

} // namespace
} // namespace norvalle
