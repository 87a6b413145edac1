#include "app/shell/AppBadge.hpp"

#include "app/model/AppModel.hpp"

#include <QTimer>

namespace norvalle {

AppBadge::AppBadge(AppModel& model, Show show, QObject* parent)
    : QObject(parent), model_(model), show_(std::move(show)) {
    for (auto changed : {&AppModel::stateChanged, &AppModel::todayOverrideChanged,
                         &AppModel::passingRevisionChanged, &AppModel::isBookUnavailableChanged})
        connect(&model, changed, this, &AppBadge::scheduleRefresh);
    refresh();
}

void AppBadge::refresh() {
    scheduled_ = false;
    show_(model_.isBookUnavailable() ? 0 : model_.listing()->lists.actionable);
}

void AppBadge::scheduleRefresh() {
    if (scheduled_)
        return;
    scheduled_ = true;
    QTimer::singleShot(0, this, &AppBadge::refresh);
}

} // namespace norvalle
