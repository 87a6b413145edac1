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
#include "app/screens/YearTimeline.hpp"

#include <QEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace norvalle {
namespace {

constexpr double friezeCornerRadius = 14;
// The least the frieze shows: its month labels and two rows.
constexpr double leastShownHeight = YearTimeline::headerHeight + 2 * YearTimeline::rowHeight;
// The card's border, above and below.
constexpr int cardBorders = 2;
// The legend's padding above and below its marks.
constexpr int legendPadding = 12;

QScrollArea* clearScrollArea(QWidget* parent) {
    auto* area = new QScrollArea(parent);
    area->setFrameShape(QFrame::NoFrame);
    area->viewport()->setAutoFillBackground(false);
    return area;
}

} // namespace

YearFrieze::YearFrieze(AppModel& model, ViewEnvironment environment, QWidget* parent)
    : QWidget(parent), model_(model), environment_(std::move(environment)) {
    installYearCanvasAccessibility();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    legendScroll_ = clearScrollArea(this);
    legendScroll_->setWidgetResizable(true);
    legendScroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    legendScroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    legend_ = new YearLegend(environment_);
    legend_->setAutoFillBackground(false);
    // Its height follows the width it is given, also inside the scroll area.
    QSizePolicy wraps = legend_->sizePolicy();
    wraps.setHeightForWidth(true);
    legend_->setSizePolicy(wraps);
    legendScroll_->setWidget(legend_);
    layout->addWidget(legendScroll_);
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    line->setFixedHeight(1);
    divider_ = line;
    layout->addWidget(divider_);
    scroll_ = clearScrollArea(this);
    scroll_->setWidgetResizable(false);
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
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
    shareHeight();
}

void YearFrieze::applyLook() {
    QPalette colors = divider_->palette();
    QColor separator = secondaryTextColor(environment_);
    separator.setAlphaF(0.35f);
    colors.setColor(QPalette::WindowText, separator);
    divider_->setPalette(colors);
    canvas_->followLook();
    shareHeight();
    update();
}

int YearFrieze::leastFriezeHeight() const {
    // Its horizontal scroll bar below it.
    return static_cast<int>(std::ceil(leastShownHeight)) +
           scroll_->horizontalScrollBar()->sizeHint().height();
}

int YearFrieze::wantedLegendHeight() const {
    return legend_->heightForWidth(std::max(width() - cardBorders, 1));
}

int YearFrieze::leastLegendHeight() const {
    // A line of its marks in their caption font, within its padding.
    const int line = QFontMetrics(environment_.type().font(TextStyle::caption)).lineSpacing() +
                     2 * legendPadding;
    return std::min(wantedLegendHeight(), line);
}

QSize YearFrieze::minimumSizeHint() const {
    // Not the legend's whole height: the legend gives up what the frieze needs.
    return {QWidget::minimumSizeHint().width(),
            cardBorders + leastLegendHeight() + divider_->height() + leastFriezeHeight()};
}

void YearFrieze::shareHeight() {
    const int frieze = leastFriezeHeight();
    scroll_->setMinimumHeight(frieze);
    const int room =
        std::max(height() - cardBorders - divider_->height() - frieze, leastLegendHeight());
    legendScroll_->setFixedHeight(std::min(wantedLegendHeight(), room));
}

void YearFrieze::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    shareHeight();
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
