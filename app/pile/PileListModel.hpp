#pragma once

#include "app/pile/PileRows.hpp"
#include "app/presentation/gui/KeyedListModel.hpp"

#include <functional>

// The side panel's rows as an item model, updated by key, so the view keeps its scroll
// position and its row widgets.
namespace norvalle {

class PileListModel final : public KeyedListModel<PileRow> {
public:
    // `describe` gives a row's accessible sentence.
    explicit PileListModel(std::function<QString(const PileRow&)> describe,
                           QObject* parent = nullptr);

    QVariant data(const QModelIndex& index, int role) const override;

private:
    std::function<QString(const PileRow&)> describe_;
};

} // namespace norvalle
