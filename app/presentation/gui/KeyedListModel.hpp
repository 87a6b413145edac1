#pragma once

#include <QAbstractListModel>
#include <algorithm>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

// A list item model of rows that each carry a unique `key`, updated by key: rows whose
// key went are removed, rows whose key is new are inserted, rows whose key stays are
// moved where they now stand and changed in place, each told only when it differs. A
// view over it keeps its scroll position, its selection and its row widgets. Runs of
// rows removed or inserted together are told as one run, so that a search that keeps
// a few rows out of thousands is a handful of signals, not thousands.
//
// `Row` has a `std::string key` and an `operator==` that says whether a row must be
// painted again. A row whose key stays and that compares equal is still taken in place
// of the old one, without a signal (a row may borrow from data that changes with it).
namespace norvalle {

template <class Row> class KeyedListModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(rows_.size());
    }

    const Row& row(int index) const { return rows_[static_cast<std::size_t>(index)]; }
    const std::vector<Row>& rows() const { return rows_; }

    std::optional<int> rowOf(const std::string& key) const {
        const auto found = std::find_if(rows_.begin(), rows_.end(),
                                        [&](const Row& row) { return row.key == key; });
        if (found == rows_.end())
            return std::nullopt;
        return static_cast<int>(found - rows_.begin());
    }

    // Whether any row changed, moved, came or went.
    bool setRows(std::vector<Row> rows) {
        if (rows_.empty())
            return takeAll(std::move(rows));
        bool changed = removeRowsNotIn(rows);
        std::unordered_set<std::string> kept;
        for (const Row& row : rows_)
            kept.insert(row.key);
        for (std::size_t i = 0; i < rows.size();) {
            const int at = static_cast<int>(i);
            if (i < rows_.size() && rows_[i].key == rows[i].key) {
                changed = takeInPlace(i, std::move(rows[i])) || changed;
                ++i;
                continue;
            }
            changed = true;
            if (!kept.contains(rows[i].key)) {
                std::size_t end = i + 1;
                while (end < rows.size() && !kept.contains(rows[end].key))
                    ++end;
                beginInsertRows({}, at, static_cast<int>(end) - 1);
                rows_.insert(rows_.begin() + at, std::make_move_iterator(rows.begin() + at),
                             std::make_move_iterator(rows.begin() + static_cast<int>(end)));
                endInsertRows();
                i = end;
                continue;
            }
            const auto later = std::find_if(rows_.begin() + at, rows_.end(),
                                            [&](const Row& row) { return row.key == rows[i].key; });
            const int from = static_cast<int>(later - rows_.begin());
            beginMoveRows({}, from, from, {}, at);
            std::rotate(rows_.begin() + at, later, later + 1);
            endMoveRows();
            takeInPlace(i, std::move(rows[i]));
            ++i;
        }
        return changed;
    }

private:
    // An empty list takes its rows whole, in one insertion.
    bool takeAll(std::vector<Row> rows) {
        if (rows.empty())
            return false;
        beginInsertRows({}, 0, static_cast<int>(rows.size()) - 1);
        rows_ = std::move(rows);
        endInsertRows();
        return true;
    }

    // Removes, last run first, the rows whose key `rows` does not hold.
    bool removeRowsNotIn(const std::vector<Row>& rows) {
        std::unordered_set<std::string> keys;
        for (const Row& row : rows)
            keys.insert(row.key);
        bool removed = false;
        for (int end = static_cast<int>(rows_.size()); end > 0;) {
            if (keys.contains(rows_[static_cast<std::size_t>(end) - 1].key)) {
                --end;
                continue;
            }
            int begin = end - 1;
            while (begin > 0 && !keys.contains(rows_[static_cast<std::size_t>(begin) - 1].key))
                --begin;
            beginRemoveRows({}, begin, end - 1);
            rows_.erase(rows_.begin() + begin, rows_.begin() + end);
            endRemoveRows();
            removed = true;
            end = begin;
        }
        return removed;
    }

    // Takes the row at `i` of the same key; tells the view when it differs.
    bool takeInPlace(std::size_t i, Row row) {
        const bool differs = !(rows_[i] == row);
        rows_[i] = std::move(row);
        if (differs) {
            const QModelIndex at = index(static_cast<int>(i));
            emit dataChanged(at, at);
        }
        return differs;
    }

    std::vector<Row> rows_;
};

} // namespace norvalle
