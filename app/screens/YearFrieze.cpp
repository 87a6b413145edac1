// The year frieze's card: its legend, its scroll area and the model changes it follows.
#include "app/screens/YearFrieze.hpp"

#include "app/model/AppModel.hpp"
#include "app/model/session/AppSession.hpp"
#include "app/presentation/gui/CoalescedRefresh.hpp"
#include "app/presentation/gui/LookFollowing.hpp"
#include "app/presentation/gui/ShellLook.hpp"
#include "app/screens/YearCanvas.hpp"
#include "app/screens/YearCanvasAccessible.hpp"
#include "app/screens/YearLegend.hpp"

#include <QEvent>
#include <QFrame>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace norvalle {
namespace {

constexpr double friezeCornerRadius = 14;

} // namespace

YearFrieze::YearFrieze(AppModel& model, ViewEnvironment environment, QWidget* parent)
    : QWidget(parent), model_(model), environment_(std::move(environment)) {
    installYearCanvasAccessibility();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    legend_ = new YearLegend(environment_, this);
    layout->addWidget(legend_);
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    line->setFixedHeight(1);
    divider_ = line;
    layout->addWidget(divider_);
    scroll_ = new QScrollArea(this);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(false);
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll_->viewport()->setAutoFillBackground(false);
    canvas_ = new YearCanvas(model_, environment_);
    scroll_->setWidget(canvas_);
    canvas_->setAutoFillBackground(false);
    scroll_->viewport()->installEventFilter(this);
    layout->addWidget(scroll_, 1);

    auto* changes = new CoalescedRefresh(*this, [this] { refresh(); });
    AppSession& session = model_.session();
    changes->follow(model_, &AppModel::stateChanged);
    changes->follow(model_, &AppModel::listingChanged);
    changes->follow(model_, &AppModel::todayOverrideChanged);
    changes->follow(model_, &AppModel::passingRevisionChanged);
    changes->follow(model_, &AppModel::yearEventsChanged);
    changes->follow(model_, &AppModel::maskedForCaptureChanged);
    changes->follow(session, &AppSession::agendaModeChanged);
    changes->follow(session, &AppSession::focusDayChanged);
    whenLookChanges(*this, environment_, [this] { applyLook(); });
    applyLook();
    refresh();
}

void YearFrieze::refresh() {
    // Hidden behind another mode, it reads no windows until it shows again.
    if (!isVisible()) {
        stale_ = true;
        return;
    }
    stale_ = false;
    const CalendarDate focused = model_.focusedDay();
    canvas_->setStart(focused.addingDays(1 - focused.day()));
    canvas_->refresh();
    legend_->setShowsEvents(!model_.yearEvents().empty());
}

void YearFrieze::applyLook() {
    QPalette colors = divider_->palette();
    QColor separator = secondaryTextColor(environment_);
    separator.setAlphaF(0.35f);
    colors.setColor(QPalette::WindowText, separator);
    divider_->setPalette(colors);
    canvas_->followLook();
    update();
}

void YearFrieze::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (stale_)
        refresh();
}

bool YearFrieze::eventFilter(QObject* watched, QEvent* event) {
    if (watched == scroll_->viewport() && event->type() == QEvent::Resize)
        canvas_->setCardWidth(scroll_->viewport()->width());
    return QWidget::eventFilter(watched, event);
}

void YearFrieze::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath card;
    card.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), friezeCornerRadius,
                        friezeCornerRadius);
    painter.fillPath(card, environment_.color(ColorTokens::paper));
    painter.strokePath(card, QPen(palette().color(QPalette::Mid), 1));
}

} // namespace norvalle
