/*
 * Passes the listing's actionable count to a callback, once on construction and again after model
 * changes.
 */
#include "app/shell/AppBadge.hpp"

#include "app/model/AppModel.hpp"
#include "app/presentation/gui/CoalescedRefresh.hpp"

namespace norvalle {

AppBadge::AppBadge(AppModel& model, Show show, QObject* parent)
    : QObject(parent), model_(model), show_(std::move(show)) {
    auto* refreshes = new CoalescedRefresh(*this, [this] { refresh(); });
    for (auto changed : {&AppModel::stateChanged, &AppModel::todayOverrideChanged,
                         &AppModel::passingRevisionChanged, &AppModel::isBookUnavailableChanged})
        refreshes->follow(model, changed);
    refresh();
}

void AppBadge::refresh() {
    // The book is tested first, so while it is unavailable the listing is not read and the count
    // is 0.
    show_(model_.isBookUnavailable() ? 0 : model_.listing()->lists.actionable);
}

} // namespace norvalle
