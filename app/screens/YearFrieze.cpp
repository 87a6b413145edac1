// The year frieze's card: its legend, its scroll area and the model changes it follows.
#include "app/screens/YearFrieze.hpp"

#include "app/agenda/PeriodLoadingMark.hpp"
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
// The card's border, above and below.
constexpr int cardBorders = 2;

QScrollArea* clearScrollArea(QWidget* parent) {
    auto* area = new QScrollArea(parent);
    area->setFrameShape(QFrame::NoFrame);
    area->viewport()->setAutoFillBackground(false);
    return area;
}

QFrame* dividerLine(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    line->setFixedHeight(1);
    return line;
}

} // namespace

YearFrieze::YearFrieze(AppModel& model, ViewEnvironment environment, QWidget* parent)
    : QWidget(parent), model_(model), environment_(std::move(environment)) {
    installYearCanvasAccessibility();
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(1, 1, 1, 1);
    column_->setSpacing(0);
    legend_ = new YearLegend(environment_, this);
    legend_->setAutoFillBackground(false);
    column_->addWidget(legend_);
    divider_ = dividerLine(this);
    column_->addWidget(divider_);
    scroll_ = clearScrollArea(this);
    scroll_->setWidgetResizable(false);
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    content_ = new QWidget;
    canvas_ = new YearCanvas(model_, environment_, content_);
    canvas_->setAutoFillBackground(false);
    canvas_->installEventFilter(this);
    innerDivider_ = dividerLine(content_);
    innerDivider_->hide();
    scroll_->setWidget(content_);
    // The scroll area fills its widget's background; the card's colour shows through.
    content_->setAutoFillBackground(false);
    scroll_->viewport()->installEventFilter(this);
    column_->addWidget(scroll_, 1);
    loadingMark_ = new PeriodLoadingMark(environment_, *scroll_->viewport());

    // A year stepped to keeps the frieze it showed while it waits for its calendar events,
    // then is drawn once with them; the selection and the look redraw meanwhile.
    auto* changes = new CoalescedRefresh(*this, [this] {
        if (!model_.holdsShownPeriod())
            refresh();
    });
    AppSession& session = model_.session();
    changes->follow(model_, &AppModel::shownPeriodReleased);
    changes->follow(model_, &AppModel::shownPeriodLoadingChanged);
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
    // Below the month labels, where the rows of calendar events come.
    loadingMark_->setTop(canvas_->headerHeight() + canvas_->rowHeight() / 4);
    loadingMark_->setLoading(model_.isShownPeriodLoading());
}

void YearFrieze::applyLook() {
    QColor separator = secondaryTextColor(environment_);
    separator.setAlphaF(0.35f);
    for (QWidget* line : {divider_, innerDivider_}) {
        QPalette colors = line->palette();
        colors.setColor(QPalette::WindowText, separator);
        line->setPalette(colors);
    }
    canvas_->followLook();
    shareHeight();
    update();
}

int YearFrieze::leastFriezeHeight() const {
    // Its month labels and two rows, with its horizontal scroll bar below them.
    return static_cast<int>(std::ceil(canvas_->headerHeight() + 2 * canvas_->rowHeight())) +
           scroll_->horizontalScrollBar()->sizeHint().height();
}

int YearFrieze::wholeHeight() const {
    // Without its own vertical scroll bar, the card's inside is the scroll area's width:
    // the canvas, the divider and the legend after it, and the horizontal scroll bar where
    // the months run wider.
    const int inside = std::max(width() - cardBorders, 1);
    const QSize canvas = canvas_->sizeAt(inside);
    const int bar =
        canvas.width() > inside ? scroll_->horizontalScrollBar()->sizeHint().height() : 0;
    return cardBorders + canvas.height() + 1 + legend_->heightForWidth(inside) + bar;
}

void YearFrieze::setShownWhole(bool whole) {
    if (whole == shownWhole_)
        return;
    shownWhole_ = whole;
    scroll_->setVerticalScrollBarPolicy(whole ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAlwaysOn);
    shareHeight();
}

QSize YearFrieze::minimumSizeHint() const {
    // Not the legend: it goes after the rows on a short card.
    return {QWidget::minimumSizeHint().width(), cardBorders + leastFriezeHeight()};
}

void YearFrieze::shareHeight() {
    // The agenda follows its least height, and shown whole its whole height, as its
    // rows, events, width and text size change them.
    const std::pair told{leastFriezeHeight(), shownWhole_ ? wholeHeight() : 0};
    if (told != toldHeights_) {
        toldHeights_ = told;
        updateGeometry();
    }
    const int inside = std::max(width() - cardBorders, 1);
    const int legendHeight = legend_->heightForWidth(inside);
    // The rows come first: the legend stands above them where it leaves the month labels,
    // the long events and two rows in sight and either every row or, no taller than a row
    // (as on one line at the usual text size), costs the rows little; else it follows them.
    const int room = height() - cardBorders - divider_->height() - legendHeight;
    const bool above =
        !shownWhole_ &&
        room >= leastFriezeHeight() + static_cast<int>(std::ceil(canvas_->eventsBandHeight())) &&
        (room >= canvas_->sizeAt(inside).height() ||
         legendHeight <= static_cast<int>(std::ceil(canvas_->rowHeight())));
    if (above != legendAbove_) {
        legendAbove_ = above;
        if (above) {
            legend_->setParent(this);
            column_->insertWidget(0, legend_);
        } else {
            column_->removeWidget(legend_);
            legend_->setParent(content_);
        }
        legend_->show();
        divider_->setVisible(above);
        innerDivider_->setVisible(!above);
    }
    if (above) {
        legend_->setMinimumWidth(0);
        legend_->setMaximumWidth(QWIDGETSIZE_MAX);
        legend_->setFixedHeight(legendHeight);
    }
    placeContent();
}

void YearFrieze::placeContent() {
    const int width = scroll_->viewport()->width();
    canvas_->move(0, 0);
    int bottom = canvas_->height();
    if (!legendAbove_) {
        innerDivider_->setGeometry(0, bottom, width, 1);
        const int legendHeight = legend_->heightForWidth(width);
        legend_->setFixedSize(width, legendHeight);
        legend_->move(0, bottom + 1);
        bottom += 1 + legendHeight;
    }
    content_->setFixedSize(std::max(width, canvas_->width()), bottom);
}

void YearFrieze::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    shareHeight();
}

void YearFrieze::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (stale_ && !model_.holdsShownPeriod())
        refresh();
}

bool YearFrieze::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize) {
        if (watched == scroll_->viewport()) {
            canvas_->setCardWidth(scroll_->viewport()->width());
            placeContent();
        } else if (watched == canvas_) {
            placeContent();
        }
    }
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
