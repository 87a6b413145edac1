#pragma once

#include "app/presentation/gui/KeyedListModel.hpp"
#include "app/screens/TodoRows.hpp"

#include <functional>
#include <memory>

// The to-do list's rows as an item model, updated by key: each row says itself to
// assistive tools, and only the things' rows can be selected.
namespace norvalle {

class TodoListModel final : public KeyedListModel<TodoRow> {
public:
    // `describe` gives a row's accessible sentence.
    explicit TodoListModel(std::function<QString(const TodoRow&)> describe,
                           QObject* parent = nullptr);

    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Takes the rows and the lists they borrow their things from, together. Whether any
    // row changed, moved, came or went.
    bool setRows(std::shared_ptr<const TodoLists> lists, std::vector<TodoRow> rows);

private:
    std::function<QString(const TodoRow&)> describe_;
    std::shared_ptr<const TodoLists> lists_;
};

} // namespace norvalle
