/*
 * Shows a sentence about one thing with a button for each panel view given, and draws attention to
 * it when the thing changes. present fills the strip and then starts what is needed: the entry, a
 * change of height, or the flash; dismiss ends a running flash and sends the strip out. The flash
 * is a chain of steps, each setting the next on a single clock timer. Animations write their
 * current values into glow_, lift_, presence_ or the maximum height, and a new movement starts
 * from the current value, so interrupting one does not make it jump.
 */
#include "app/pile/ElsewhereStrip.hpp"

#include "app/model/AppModel.hpp"
#include "app/model/session/AppSession.hpp"
#include "app/pile/CardActions.hpp"
#include "app/presentation/gui/CategoryBadge.hpp"
#include "app/presentation/gui/ClearLayout.hpp"
#include "app/presentation/gui/LinesText.hpp"
#include "app/presentation/gui/LookFollowing.hpp"

#include <QBoxLayout>
#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QPushButton>
#include <cmath>

namespace norvalle {
namespace {

using namespace std::chrono_literals;

// The margins add 4 on the left for the category bar and 1 at the top for the line that paintEvent
// draws there.
constexpr int stripPadding = 14;
// More lines than any sentence of the strip takes.
constexpr int wholeSentenceLines = 12;
// Negative is upwards, as in widget coordinates.
constexpr double hopHeight = -12;

// The flash's steps, in order.
enum Step { lightUp, hopBack, darken, lightAgain, finish };

} // namespace

ElsewhereStrip::ElsewhereStrip(AppModel& model, const ViewEnvironment& environment, Clock& clock,
                               QWidget* parent)
    : QWidget(parent), model_(model), environment_(environment), clock_(clock) {
    outer_ = new QHBoxLayout(this);
    outer_->setContentsMargins(stripPadding + 4, stripPadding + 1, stripPadding, stripPadding);
    outer_->setSpacing(10);
    badgeHolder_ = new QWidget(this);
    badgeHolder_->setFixedSize(28, 28);
    new QHBoxLayout(badgeHolder_);
    badgeHolder_->layout()->setContentsMargins(0, 0, 0, 0);
    outer_->addWidget(badgeHolder_, 0, Qt::AlignTop);
    auto* column = new QVBoxLayout;
    column->setSpacing(8);
    // At most two lines, the second elided, at the usual sizes.
    sentence_ = new LinesText({}, 2, this);
    followFont(*sentence_, environment_, TextStyle::callout);
    column->addWidget(sentence_);
    buttonBox_ = new QWidget(this);
    buttonsLayout_ = new QBoxLayout(QBoxLayout::LeftToRight, buttonBox_);
    buttonsLayout_->setContentsMargins(0, 0, 0, 0);
    buttonsLayout_->setSpacing(8);
    column->addWidget(buttonBox_);
    outer_->addLayout(column, 1);
    fade_.setStartValue(1.0);
    connect(&fade_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        glow_ = value.toDouble();
        update();
    });
    hopEase_.setDuration(140);
    hopEase_.setEasingCurve(QEasingCurve::OutCubic);
    // Both animations drive the same lift, so setHop stops the two before it starts one.
    for (QVariantAnimation* hop : {static_cast<QVariantAnimation*>(&hopEase_),
                                   static_cast<QVariantAnimation*>(&hopSpring_)}) {
        connect(hop, &QVariantAnimation::valueChanged, this,
                [this](const QVariant& value) { applyLift(value.toDouble()); });
    }
    connect(&resize_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        setMaximumHeight(static_cast<int>(std::lround(value.toDouble())));
    });
    // The cap on the height is only for the movement; left in place, it would cut the strip when
    // its content grows later.
    connect(&resize_, &QAbstractAnimation::finished, this,
            [this] { setMaximumHeight(QWIDGETSIZE_MAX); });
    connect(&entry_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { applyPresence(value.toDouble()); });
    // The same animation serves both directions; leaving_ tells whether its end means hiding. A
    // strip called back while leaving has the flag cleared by enter and stays.
    connect(&entry_, &QAbstractAnimation::finished, this, [this] {
        if (leaving_) {
            leaving_ = false;
            hide();
        }
    });
    whenLookChanges(*this, environment_, [this] {
        fitSentenceLines();
        update();
    });
    fitSentenceLines();
}

void ElsewhereStrip::fitSentenceLines() {
    // Two lines at the usual sizes; at the accessibility sizes the sentence wraps whole,
    // where two lines would leave the thing's title cut.
    sentence_->setMaxLines(environment_.type().isAccessibility() ? wholeSentenceLines : 2);
}

void ElsewhereStrip::present(const Tracker& tracker, const std::vector<PanelView>& views) {
    // Both comparisons, and the height below, must be taken before the members and the content are
    // overwritten.
    const bool another = tracker.id != trackerId_;
    const bool otherViews = views != views_;
    views_ = views;
    const int heightBefore = height();
    trackerId_ = tracker.id;
    category_ = tracker.category;
    sentence_->setText(QString::fromStdString(
        environment_.phrases().sentence(PanelViews::elsewhereSentenceKey(views), {tracker.title})));
    delete badgeHolder_->layout()->takeAt(0);
    qDeleteAll(badgeHolder_->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
    badgeHolder_->layout()->addWidget(
        new CategoryBadge(environment_, tracker.category, 28, badgeHolder_));
    clearLayout(*buttonsLayout_);
    for (const PanelView view : views) {
        QPushButton* button = makeWrappingButton(
            environment_, environment_.text(PanelViews::titleKey(view)), {}, false, buttonBox_);
        connect(button, &QPushButton::clicked, this, [this, view] {
            // Asking for the view already shown does not touch the session.
            if (model_.session().panelView() != view) {
                model_.session().setPanelView(view);
            }
        });
        buttonsLayout_->addWidget(button, 0, Qt::AlignLeft);
        // Shown now rather than at the next turn, so the strip's height counts it.
        button->show();
    }
    buttonsLayout_->addStretch();
    arrangeButtons();
    // A strip on its way out is called back like a hidden one. While it is still coming in, no
    // resize is started, because applyPresence measures the natural height anew at each step.
    if (isHidden() || leaving_) {
        enter(true);
    } else if (otherViews && presence_ >= 1) {
        resizeFrom(heightBefore);
    }
    // The same thing with other views does not flash. After dismiss the id is empty, so the same
    // thing flashes again when it returns.
    if (another) {
        startFlash();
    }
}

void ElsewhereStrip::dismiss() {
    if (timer_.isActive()) {
        // Jumping to the last step lets the glow fade and brings a raised strip down, rather than
        // leaving it lit with no timer to end it.
        timer_.cancel();
        step(finish);
    }
    trackerId_.clear();
    if (!isHidden() && !leaving_) {
        enter(false);
    }
}

void ElsewhereStrip::resizeFrom(int height) {
    // The buttons' box measures its new buttons at once, not at the next layout pass.
    buttonsLayout_->activate();
    buttonBox_->updateGeometry();
    layout()->invalidate();
    const int natural = hasHeightForWidth() ? heightForWidth(width()) : sizeHint().height();
    if (environment_.look->reducesMotion() || natural == height) {
        return;
    }
    // Capped at the old height before the animation starts, so the strip does not show its new
    // height for a moment and then shrink back.
    setMaximumHeight(height);
    resize_.run(height, natural);
}

void ElsewhereStrip::enter(bool comesIn) {
    // The resize and the entry both write the maximum height; only one may run.
    resize_.stop();
    leaving_ = !comesIn;
    if (comesIn && isHidden()) {
        // Presence 0 is applied before showing, so the whole strip does not appear for a frame.
        applyPresence(0);
        QWidget::show();
    }
    entry_.run(presence_, comesIn ? 1.0 : 0.0);
}

void ElsewhereStrip::applyPresence(double presence) {
    presence_ = std::clamp(presence, 0.0, 1.0);
    // Moving in from the bottom edge: the strip's top shows first, and the panel's list
    // gives it the room it takes. With reduced motion it stands whole and only fades.
    const bool whole = presence_ >= 1 || environment_.look->reducesMotion();
    const int natural =
        hasHeightForWidth() && width() > 0 ? heightForWidth(width()) : sizeHint().height();
    // With a natural height of 100, presence 0.4 allows 40.
    setMaximumHeight(whole ? QWIDGETSIZE_MAX : static_cast<int>(std::round(natural * presence_)));
    if (presence_ >= 1) {
        // Qt deletes the effect that is replaced, so the next step below 1 makes a new one.
        setGraphicsEffect(nullptr);
        return;
    }
    auto* fade = qobject_cast<QGraphicsOpacityEffect*>(graphicsEffect());
    if (!fade) {
        fade = new QGraphicsOpacityEffect(this);
        setGraphicsEffect(fade);
    }
    fade->setOpacity(presence_);
}

QString ElsewhereStrip::sentence() const {
    return sentence_->text();
}

QStringList ElsewhereStrip::buttonTitles() const {
    QStringList titles;
    for (const QPushButton* button : buttonBox_->findChildren<QPushButton*>()) {
        titles << button->text();
    }
    return titles;
}

bool ElsewhereStrip::buttonsStacked() const {
    return buttonsLayout_->direction() == QBoxLayout::TopToBottom;
}

void ElsewhereStrip::arrangeButtons() {
    // Starting at minus one gap counts gaps only between buttons: widths 90 and 70 give -8 + 98 +
    // 78 = 168. At a strip width of 300 the room is 300 - 28 - 4 - 28 - 10 = 230, so they stay in
    // a row.
    int row = -buttonsLayout_->spacing();
    for (const QPushButton* button : buttonBox_->findChildren<QPushButton*>()) {
        row += button->sizeHint().width() + buttonsLayout_->spacing();
    }
    const int room = width() - 2 * stripPadding - 4 - 28 - 10;
    buttonsLayout_->setDirection(row <= room ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
}

void ElsewhereStrip::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    arrangeButtons();
}

void ElsewhereStrip::startFlash() {
    timer_.cancel();
    step(lightUp);
}

void ElsewhereStrip::after(std::chrono::milliseconds delay, int next) {
    // The one timer holds the one pending step, and dismiss reads from it whether a flash is still
    // under way.
    timer_ = clock_.startTimerAfter(delay, [this, next] { step(next); });
}

// Counted from lightUp, the steps fall at 140, 450, 750 and 1200 ms, and the last glow takes
// another 1200 to fade. With reduced motion hopBack is skipped, but darken still comes at 450.
void ElsewhereStrip::step(int index) {
    switch (index) {
    case lightUp:
        setLit(true, 120, QEasingCurve::OutCubic);
        if (environment_.look->reducesMotion()) {
            after(450ms, darken);
        } else {
            setHop(hopHeight, false);
            after(140ms, hopBack);
        }
        break;
    case hopBack:
        setHop(0, true);
        after(310ms, darken);
        break;
    case darken:
        setLit(false, 200, QEasingCurve::InCubic);
        after(300ms, lightAgain);
        break;
    case lightAgain:
        setLit(true, 120, QEasingCurve::OutCubic);
        after(450ms, finish);
        break;
    case finish:
        setLit(false, 1200, QEasingCurve::OutCubic);
        // hop_ is the target of the hop, not its current place; it is still set here when dismiss
        // cuts in before hopBack.
        if (hop_ != 0) {
            setHop(0, true);
        }
        break;
    default:
        break;
    }
}

void ElsewhereStrip::setLit(bool lit, int milliseconds, QEasingCurve curve) {
    lit_ = lit;
    fade_.stop();
    fade_.setStartValue(glow_);
    fade_.setEndValue(lit ? 1.0 : 0.0);
    fade_.setDuration(milliseconds);
    fade_.setEasingCurve(curve);
    fade_.start();
}

void ElsewhereStrip::setHop(double hop, bool springs) {
    hop_ = hop;
    hopEase_.stop();
    hopSpring_.stop();
    if (springs) {
        hopSpring_.run(lift_, hop);
        return;
    }
    hopEase_.setStartValue(lift_);
    hopEase_.setEndValue(hop);
    hopEase_.start();
}

void ElsewhereStrip::applyLift(double lift) {
    lift_ = lift;
    const int up = static_cast<int>(std::round(-lift));
    // The margins move the content along with the painted ground. At lift -12 the top goes from 15
    // to 3 and the bottom from 14 to 26; the sum stays 29, so the strip keeps its height while it
    // hops.
    outer_->setContentsMargins(stripPadding + 4, stripPadding + 1 - up, stripPadding,
                               stripPadding + up);
    update();
}

void ElsewhereStrip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF strip = QRectF(rect()).translated(0, lift_);
    // The ground goes down first, then the glow and its frame, and last the category bar and top
    // line, which therefore stay visible at full glow.
    painter.fillRect(strip, environment_.color(ColorTokens::paper));
    painter.fillRect(strip, environment_.color(ColorTokens::petrol, 0.38 * glow_));
    if (glow_ > 0) {
        painter.setPen(QPen(environment_.color(ColorTokens::petrol, glow_), 3));
        // Inset by half the 3-wide pen, so the frame lies inside the strip.
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(strip.adjusted(1.5, 1.5, -1.5, -1.5));
    }
    painter.fillRect(QRectF(strip.left(), strip.top(), 4, strip.height()),
                     environment_.categoryColor(category_));
    painter.fillRect(QRectF(strip.left(), strip.top(), strip.width(), 1),
                     environment_.color(ColorTokens::creamDeep));
}

} // namespace norvalle
