#include "app/shell/ToastOverlay.hpp"

#include "app/model/AppModel.hpp"
#include "app/shell/ToastView.hpp"

#include <QEvent>
#include <QPropertyAnimation>
#include <algorithm>

namespace norvalle {

namespace {

constexpr int sideMargin = 16;
constexpr int bottomMargin = 20;

} // namespace

ToastOverlay::ToastOverlay(AppModel& model, const ViewEnvironment& environment, UndoManager* undo,
                           QWidget& host)
    : QObject(&host), model_(model), environment_(environment), undo_(undo), host_(host) {
    host.installEventFilter(this);
    connect(&model, &AppModel::toastChanged, this, &ToastOverlay::follow);
    follow();
}

void ToastOverlay::follow() {
    if (view_)
        delete view_.data();
    const auto& toast = model_.toast();
    if (!toast)
        return;
    view_ = new ToastView(model_, environment_, undo_, *toast, &host_);
    const QRect place = placement();
    view_->setGeometry(place);
    view_->show();
    view_->raise();
    auto* rise = new QPropertyAnimation(view_, "pos", view_);
    rise->setDuration(350);
    rise->setStartValue(QPoint(place.x(), host_.height()));
    rise->setEndValue(place.topLeft());
    rise->setEasingCurve(QEasingCurve::OutBack);
    rise->start(QAbstractAnimation::DeleteWhenStopped);
}

QRect ToastOverlay::placement() const {
    const int room = std::max(host_.width() - 2 * sideMargin, 1);
    const int width = std::min(view_->sizeHint().width(), room);
    const int height = view_->heightForWidth(width);
    return {(host_.width() - width) / 2, host_.height() - bottomMargin - height, width, height};
}

bool ToastOverlay::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &host_ && event->type() == QEvent::Resize && view_)
        view_->setGeometry(placement());
    return QObject::eventFilter(watched, event);
}

} // namespace norvalle
