#include "app/pile/PileListModel.hpp"

namespace norvalle {

PileListModel::PileListModel(std::function<QString(const PileRow&)> describe, QObject* parent)
    : KeyedListModel(parent), describe_(std::move(describe)) {}

QVariant PileListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    if (role == Qt::AccessibleTextRole) {
        return describe_(row(index.row()));
    }
    return {};
}

} // namespace norvalle
