/*
 * The tests hand the list model successive sets of keyed rows and watch which insertions it
 * announces. Rows whose key stays must not be announced again, since a view would treat them as
 * new.
 */
#include "app/pile/PileListModel.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

// Makes plain card rows that differ by key alone.
std::vector<PileRow> rowsKeyed(const std::vector<std::string>& keys) {
    std::vector<PileRow> rows;
    for (const std::string& key : keys) {
        PileRow row;
        row.kind = PileRow::Kind::card;
        row.key = key;
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<std::string> keysOf(const PileListModel& model) {
    std::vector<std::string> keys;
    for (const PileRow& row : model.rows())
        keys.push_back(row.key);
    return keys;
}

TEST(PileListModel, AnEmptyListTakesItsRowsInOneInsertionAndLaterRowsGoByKey) {
    PileListModel model([](const PileRow&) { return QString(); });
    std::vector<std::pair<int, int>> inserted;
    QObject::connect(
        &model, &QAbstractItemModel::rowsInserted,
        [&](const QModelIndex&, int first, int last) { inserted.emplace_back(first, last); });

    // setRows() returns whether the rows changed, so an empty set on an empty model gives false.
    EXPECT_FALSE(model.setRows({})) << "nothing to nothing";
    EXPECT_TRUE(model.setRows(rowsKeyed({"a", "b", "c"})));
    EXPECT_EQ(keysOf(model), (std::vector<std::string>{"a", "b", "c"}));
    // One signal covers rows 0 to 2, not three signals of one row.
    EXPECT_EQ(inserted, (std::vector<std::pair<int, int>>{{0, 2}}));

    inserted.clear();
    // "b" gives way to "d" between two kept keys, so the insertion is at row 1 alone.
    EXPECT_TRUE(model.setRows(rowsKeyed({"a", "d", "c"})));
    EXPECT_EQ(keysOf(model), (std::vector<std::string>{"a", "d", "c"}));
    EXPECT_EQ(inserted, (std::vector<std::pair<int, int>>{{1, 1}})) << "only the new row";
    EXPECT_FALSE(model.setRows(rowsKeyed({"a", "d", "c"})));

    EXPECT_TRUE(model.setRows({}));
    EXPECT_EQ(model.rowCount(), 0);
    inserted.clear();
    EXPECT_TRUE(model.setRows(rowsKeyed({"e"})));
    EXPECT_EQ(keysOf(model), std::vector<std::string>{"e"});
    EXPECT_EQ(inserted, (std::vector<std::pair<int, int>>{{0, 0}}));
}

} // namespace
} // namespace norvalle
