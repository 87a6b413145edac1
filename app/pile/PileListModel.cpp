#include "app/pile/PileListModel.hpp"

#include <algorithm>

namespace norvalle {

PileListModel::PileListModel(std::function<QString(const PileRow&)> describe, QObject* parent)
    : QAbstractListModel(parent), describe_(std::move(describe)) {}

int PileListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant PileListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    if (role == Qt::AccessibleTextRole) {
        return describe_(row(index.row()));
    }
    return {};
}

std::optional<int> PileListModel::rowOf(const std::string& key) const {
    const auto found = std::find_if(rows_.begin(), rows_.end(),
                                    [&](const PileRow& row) { return row.key == key; });
    if (found == rows_.end()) {
        return std::nullopt;
    }
    return static_cast<int>(found - rows_.begin());
}

bool PileListModel::setRows(std::vector<PileRow> rows) {
    if (rows_.empty() && !rows.empty()) {
        // The first rows of a view come at once, not one insertion each.
        beginInsertRows({}, 0, static_cast<int>(rows.size()) - 1);
        rows_ = std::move(rows);
        endInsertRows();
        return true;
    }
    bool changed = false;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int at = static_cast<int>(i);
        if (i < rows_.size() && rows_[i].key == rows[i].key) {
            if (rows_[i] != rows[i]) {
                rows_[i] = std::move(rows[i]);
                emit dataChanged(index(at), index(at));
                changed = true;
            }
            continue;
        }
        const auto later = std::find_if(rows_.begin() + static_cast<std::ptrdiff_t>(i), rows_.end(),
                                        [&](const PileRow& row) { return row.key == rows[i].key; });
        changed = true;
        if (later == rows_.end()) {
            beginInsertRows({}, at, at);
            rows_.insert(rows_.begin() + at, std::move(rows[i]));
            endInsertRows();
            continue;
        }
        const int from = static_cast<int>(later - rows_.begin());
        beginMoveRows({}, from, from, {}, at);
        std::rotate(rows_.begin() + at, later, later + 1);
        endMoveRows();
        if (rows_[i] != rows[i]) {
            rows_[i] = std::move(rows[i]);
            emit dataChanged(index(at), index(at));
        }
    }
    if (rows_.size() > rows.size()) {
        beginRemoveRows({}, static_cast<int>(rows.size()), static_cast<int>(rows_.size()) - 1);
        rows_.resize(rows.size());
        endRemoveRows();
        changed = true;
    }
    return changed;
}

} // namespace norvalle
