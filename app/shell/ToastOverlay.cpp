#include "app/shell/ToastOverlay.hpp"

#include "app/model/AppModel.hpp"
#include "app/presentation/gui/ToastClearance.hpp"
#include "app/presentation/gui/ViewEnvironment.hpp"
#include "app/shell/FadingShadow.hpp"
#include "app/shell/ToastPlacement.hpp"
#include "app/shell/ToastView.hpp"

#include <QEvent>
#include <QFontMetrics>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QVariantAnimation>
#include <algorithm>
#include <cmath>

namespace norvalle {

namespace {

constexpr int sideMargin = 16;
constexpr int bottomMargin = 20;
// Beside a part kept clear, a toast is made no narrower than this many lines of its
// text are high (or than its one row, when that is narrower).
constexpr int leastWidthInLines = 16;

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

ToastView* ToastOverlay::toastView() const {
    return view_;
}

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
    findKeptClear();
    view_ = new ToastView(model_, environment_, undo_, *toast, &host_);
    connect(view_, &ToastView::sizeChanged, this, &ToastOverlay::place);
    rise();
    view_->raise();
}

// The rise moves no fixed points: each step places the toast afresh, so a resize of the
// host while it rises moves where it ends.
void ToastOverlay::rise() {
    risen_ = 0;
    view_->shadow()->setOpacity(0);
    place();
    auto* rising = new QVariantAnimation(view_);
    rising->setDuration(transitionMs);
    rising->setStartValue(0.0);
    rising->setEndValue(1.0);
    rising->setEasingCurve(QEasingCurve::OutCubic);
    connect(rising, &QVariantAnimation::valueChanged, this,
            [this, view = view_.data()](const QVariant& value) {
                if (view != view_)
                    return;
                risen_ = value.toReal();
                view->shadow()->setOpacity(risen_);
                place();
            });
    rising->start(QAbstractAnimation::DeleteWhenStopped);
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

void ToastOverlay::place() {
    if (!view_)
        return;
    const QRect target = placement();
    const int below = host_.height() - target.y();
    view_->setGeometry(target.translated(0, int(std::lround((1 - risen_) * below))));
    // Where it can stand nowhere clear of a fault's banner, it waits out of sight.
    view_->setVisible(!coversNeverCovered(target));
}

bool ToastOverlay::coversNeverCovered(const QRect& place) const {
    for (const QPointer<QWidget>& part : keptClear_)
        if (part && part->isVisibleTo(&host_) && toastClearance(*part) == ToastClearance::never &&
            QRect(part->mapTo(&host_, QPoint()), part->size()).intersects(place))
            return true;
    return false;
}

QRect ToastOverlay::placement() const {
    ToastRoom room{host_.size(), sideMargin, bottomMargin, 0, {}, {}};
    const int wanted = view_->sizeHint().width();
    const int lines =
        leastWidthInLines * QFontMetrics(environment_.type().font(TextStyle::body)).lineSpacing();
    // At the accessibility sizes, no narrower than keeps the message short: where the
    // room beside a part is narrower, the toast stands over it, wide and short.
    room.leastWidth = std::min(wanted, std::max(lines, view_->leastShortWidth()));
    for (const QPointer<QWidget>& part : keptClear_) {
        if (!part || !part->isVisibleTo(&host_))
            continue;
        const QRect place(part->mapTo(&host_, QPoint()), part->size());
        switch (toastClearance(*part)) {
        case ToastClearance::never:
            room.neverCovered.push_back(place);
            break;
        case ToastClearance::always:
            room.keptClear.push_back(place);
            break;
        default:
            room.clearWhenRoom.push_back(place);
        }
    }
    const ToastView* view = view_;
    return toastPlacement(room, wanted, [view](int width) { return view->heightForWidth(width); });
}

void ToastOverlay::findKeptClear() {
    for (QWidget* part : host_.findChildren<QWidget*>()) {
        if (toastClearance(*part) == ToastClearance::none ||
            std::find(keptClear_.begin(), keptClear_.end(), part) != keptClear_.end())
            continue;
        keptClear_.emplace_back(part);
        part->installEventFilter(this);
    }
}

bool ToastOverlay::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Resize:
    case QEvent::Move:
    case QEvent::Show:
    case QEvent::Hide:
        if (watched == &host_ ||
            toastClearance(static_cast<QWidget&>(*watched)) != ToastClearance::none)
            place();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace norvalle
