/*
 * Answers an item view's questions about to-do rows by checking the index and then asking the row:
 * the same sentence serves display and accessibility, and the row's kind decides whether it can be
 * selected.
 */
#include "app/screens/TodoListModel.hpp"

namespace norvalle {

TodoListModel::TodoListModel(std::function<QString(const TodoRow&)> describe, QObject* parent)
    : KeyedListModel(parent), describe_(std::move(describe)) {}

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

bool TodoListModel::setRows(std::shared_ptr<const TodoLists> lists, std::vector<TodoRow> rows) {
    // The rows shown until now borrow from the lists until they are all replaced.
    const std::shared_ptr<const TodoLists> shown = std::exchange(lists_, std::move(lists));
    // The result is computed before `shown` goes out of scope, so the old rows' entry pointers
    // stay valid for the whole of the base class's update.
    return KeyedListModel::setRows(std::move(rows));
}

} // namespace norvalle
