#include "app/shell/ToastOverlay.hpp"

#include "app/model/AppModel.hpp"
#include "app/shell/FadingShadow.hpp"
#include "app/shell/ToastView.hpp"

#include <QEvent>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <algorithm>

namespace norvalle {

namespace {

constexpr int sideMargin = 16;
constexpr int bottomMargin = 20;

// A spring of response 0.5 s and damping 0.85 barely overshoots: an ease-out over
// half a second draws it.
constexpr int transitionMs = 500;

// Moves the toast between `from` and `to` while fading it between the two opacities.
QAbstractAnimation* moveAndFade(ToastView& view, QPoint from, QPoint to, qreal fromOpacity,
                                qreal toOpacity) {
    auto* group = new QParallelAnimationGroup(&view);
    auto* move = new QPropertyAnimation(&view, "pos", group);
    move->setDuration(transitionMs);
    move->setStartValue(from);
    move->setEndValue(to);
    move->setEasingCurve(QEasingCurve::OutCubic);
    auto* fade = new QPropertyAnimation(view.shadow(), "opacity", group);
    fade->setDuration(transitionMs);
    fade->setStartValue(fromOpacity);
    fade->setEndValue(toOpacity);
    fade->setEasingCurve(QEasingCurve::OutCubic);
    group->addAnimation(move);
    group->addAnimation(fade);
    return group;
}

} // namespace

ToastOverlay::ToastOverlay(AppModel& model, const ViewEnvironment& environment, UndoManager* undo,
                           QWidget& host)
    : QObject(&host), model_(model), environment_(environment), undo_(undo), host_(host) {
    host.installEventFilter(this);
    connect(&model, &AppModel::toastChanged, this, &ToastOverlay::follow);
    follow();
}

void ToastOverlay::follow() {
    const auto& toast = model_.toast();
    if (view_ && toast && view_->toastId() == toast->id)
        return;
    if (view_)
        leave(*view_);
    view_ = nullptr;
    if (!toast)
        return;
    view_ = new ToastView(model_, environment_, undo_, *toast, &host_);
    connect(view_, &ToastView::textChanged, this, [this] {
        if (view_)
            view_->setGeometry(placement());
    });
    const QRect place = placement();
    view_->setGeometry(place);
    view_->shadow()->setOpacity(0);
    view_->show();
    view_->raise();
    moveAndFade(*view_, QPoint(place.x(), host_.height()), place.topLeft(), 0, 1)
        ->start(QAbstractAnimation::DeleteWhenStopped);
}

void ToastOverlay::leave(ToastView& view) {
    view.setAttribute(Qt::WA_TransparentForMouseEvents);
    view.setObjectName("leavingToast");
    // A toast that was still coming stops where it is and leaves from there.
    for (auto* running : view.findChildren<QAbstractAnimation*>(Qt::FindDirectChildrenOnly))
        running->stop();
    QAbstractAnimation* going = moveAndFade(view, view.pos(), QPoint(view.x(), host_.height()),
                                            view.shadow()->opacity(), 0);
    connect(going, &QAbstractAnimation::finished, &view, &QObject::deleteLater);
    going->start(QAbstractAnimation::DeleteWhenStopped);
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
