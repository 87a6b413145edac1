#pragma once

#include "app/screens/TodoRows.hpp"

#include <QAbstractListModel>
#include <functional>
#include <optional>

// The to-do list's rows as an item model: each row says itself to assistive tools, and
// only the things' rows can be selected.
namespace norvalle {

class TodoListModel final : public QAbstractListModel {
public:
    // `describe` gives a row's accessible sentence.
    explicit TodoListModel(std::function<QString(const TodoRow&)> describe,
                           QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    const std::vector<TodoRow>& rows() const { return rows_; }
    const TodoRow& row(int index) const { return rows_[static_cast<std::size_t>(index)]; }
    std::optional<int> rowOf(const std::string& key) const;

    // Takes the rows and the lists they borrow their things from, together.
    void setRows(std::shared_ptr<const TodoLists> lists, std::vector<TodoRow> rows);

private:
    std::function<QString(const TodoRow&)> describe_;
    std::shared_ptr<const TodoLists> lists_;
    std::vector<TodoRow> rows_;
};

} // namespace norvalle
