#include "app/screens/TodoListModel.hpp"

#include <algorithm>

namespace norvalle {

TodoListModel::TodoListModel(std::function<QString(const TodoRow&)> describe, QObject* parent)
    : QAbstractListModel(parent), describe_(std::move(describe)) {}

int TodoListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant TodoListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    if (role == Qt::AccessibleTextRole || role == Qt::DisplayRole)
        return describe_(row(index.row()));
    return {};
}

Qt::ItemFlags TodoListModel::flags(const QModelIndex& index) const {
    if (!index.isValid() || index.row() >= rowCount())
        return Qt::NoItemFlags;
    if (row(index.row()).kind == TodoRow::Kind::thing)
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    return Qt::ItemIsEnabled;
}

std::optional<int> TodoListModel::rowOf(const std::string& key) const {
    const auto found = std::find_if(rows_.begin(), rows_.end(),
                                    [&](const TodoRow& row) { return row.key == key; });
    if (found == rows_.end())
        return std::nullopt;
    return static_cast<int>(found - rows_.begin());
}

void TodoListModel::setRows(std::shared_ptr<const TodoLists> lists, std::vector<TodoRow> rows) {
    beginResetModel();
    lists_ = std::move(lists);
    rows_ = std::move(rows);
    endResetModel();
}

} // namespace norvalle
