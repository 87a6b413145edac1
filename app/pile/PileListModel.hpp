#pragma once

#include "app/pile/PileRows.hpp"

#include <QAbstractListModel>
#include <functional>
#include <optional>

// The side panel's rows as an item model, updated by key: a row whose key stays is
// changed in place (and told only when it differs), the others are moved, inserted or
// removed, so the view keeps its scroll position and its row widgets.
namespace norvalle {

class PileListModel final : public QAbstractListModel {
public:
    // `describe` gives a row's accessible sentence.
    explicit PileListModel(std::function<QString(const PileRow&)> describe,
                           QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    const PileRow& row(int index) const { return rows_[static_cast<std::size_t>(index)]; }
    const std::vector<PileRow>& rows() const { return rows_; }
    std::optional<int> rowOf(const std::string& key) const;

    // Whether any row changed, moved, came or went.
    bool setRows(std::vector<PileRow> rows);

private:
    std::function<QString(const PileRow&)> describe_;
    std::vector<PileRow> rows_;
};

} // namespace norvalle
