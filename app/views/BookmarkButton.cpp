/*
 * Draws a bookmark ribbon and, when active, toggles the bookmark on a click. Changes of entry, of
 * the empty-ribbon setting or of the look run through apply, which derives mouse handling, texts
 * and visibility from the current state and starts the fade. Two animations feed the hover
 * progress and the opacity, and each of their steps asks for a repaint that reads both values.
 */
#include "app/views/BookmarkButton.hpp"

#include "app/presentation/gui/LookFollowing.hpp"

#include <QPainter>
#include <cmath>

namespace norvalle {

BookmarkButton::BookmarkButton(ThingViewsModel& model, ViewEnvironment environment, Entry entry,
                               bool showsEmpty, double width, double height, bool isActive,
                               QWidget* parent)
    : QAbstractButton(parent), model_(model), environment_(std::move(environment)),
      entry_(std::move(entry)), showsEmpty_(showsEmpty), ribbonWidth_(width), ribbonHeight_(height),
      isActive_(isActive) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Tab reaches an active ribbon, but a mouse click does not move the focus to it.
    setFocusPolicy(isActive_ ? Qt::TabFocus : Qt::NoFocus);
    if (isActive_) {
        connect(this, &QAbstractButton::clicked, this, [this] { toggle(); });
    }
    connect(&hoverAnimation_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) {
                hoverProgress_ = value.toDouble();
                update();
            });
    connect(&shownAnimation_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) {
                shownOpacity_ = value.toDouble();
                update();
            });
    // Set before apply so that its fade finds start and target equal: a new ribbon appears in its
    // final state without easing in.
    shownOpacity_ = isShown() ? 1 : 0;
    apply();
    whenLookChanges(*this, environment_, [this] { apply(); });
}

// Callers pass the value as painted now, so a change of direction halfway goes on from there
// without a jump. From 0.4 back to 0 still takes the full 120 ms.
void BookmarkButton::easeTo(QVariantAnimation& animation, double from, double to) {
    animation.stop();
    if (from == to) {
        return;
    }
    animation.setDuration(120);
    animation.setEasingCurve(QEasingCurve::OutCubic);
    animation.setStartValue(from);
    animation.setEndValue(to);
    animation.start();
}

void BookmarkButton::setShowsEmpty(bool showsEmpty) {
    showsEmpty_ = showsEmpty;
    apply();
}

void BookmarkButton::setEntry(Entry entry) {
    entry_ = std::move(entry);
    apply();
}

// A bookmarked thing shows in both modes; `showsEmpty` counts only for an active ribbon.
bool BookmarkButton::isShown() const {
    return isActive_ ? isBookmarked() || showsEmpty_ : isBookmarked();
}

void BookmarkButton::toggle() {
    // A copy, so the id stays valid if the entry is replaced while the model toggles.
    const std::string id = entry_.tracker().id;
    model_.toggleBookmark(id);
    // When the model no longer has the thing, the button keeps the entry it had.
    if (auto now = model_.entry(id)) {
        setEntry(std::move(*now));
    }
}

// Can be called at any time, also in the middle of a fade, because it works everything out anew
// from the state. Input follows the new state at once; only the opacity lags behind.
void BookmarkButton::apply() {
    const bool shown = isShown();
    // Clicks pass through to the card where nothing is shown, and everywhere on an
    // inactive ribbon.
    setAttribute(Qt::WA_TransparentForMouseEvents, !isActive_ || !shown);
    setCursor(isActive_ && shown ? Qt::PointingHandCursor : Qt::ArrowCursor);
    if (!isActive_) {
        // Nothing bookmarked, nothing shown: the ribbon takes no room.
        setVisible(shown);
        setToolTip({});
        setAccessibleName(shown ? environment_.text("bookmark.marked") : QString());
    } else {
        const QString does = environment_.text(isBookmarked() ? "bookmark.remove" : "bookmark.add");
        setToolTip(does);
        setAccessibleName(does);
    }
    // Clears the hover at once, so a ribbon that shows again later starts from its plain look.
    if (!shown) {
        hovered_ = false;
        hoverAnimation_.stop();
        hoverProgress_ = 0;
    }
    easeTo(shownAnimation_, shownOpacity_, shown ? 1 : 0);
    update();
}

// Rounds up so that a fractional ribbon is not cut off: a width of 17.5 asks for 18, and painting
// centres the ribbon with 0.25 on either side.
QSize BookmarkButton::sizeHint() const {
    return {static_cast<int>(std::ceil(ribbonWidth_)), static_cast<int>(std::ceil(ribbonHeight_))};
}

void BookmarkButton::paintEvent(QPaintEvent*) {
    if (shownOpacity_ <= 0) {
        return;
    }
    QPainter painter(this);
    painter.setOpacity(shownOpacity_);
    const QRectF frame((width() - ribbonWidth_) / 2, (height() - ribbonHeight_) / 2, ribbonWidth_,
                       ribbonHeight_);
    // Progress 0 gives the plain look and 1 the hovered one. The inactive ribbon is painted as
    // bookmarked without asking, since apply hides it otherwise.
    const RibbonLook painted = isActive_
                                   ? blendedLook(ribbonLook(isBookmarked(), false),
                                                 ribbonLook(isBookmarked(), true), hoverProgress_)
                                   : ribbonLook(true, false);
    paintRibbon(painter, frame, painted, environment_.scheme());
}

// Hover is ignored on an inactive or unshown ribbon, whereas leaving always clears it.
void BookmarkButton::enterEvent(QEnterEvent* event) {
    QAbstractButton::enterEvent(event);
    if (isActive_ && isShown()) {
        hovered_ = true;
        easeTo(hoverAnimation_, hoverProgress_, 1);
    }
}

void BookmarkButton::leaveEvent(QEvent* event) {
    QAbstractButton::leaveEvent(event);
    hovered_ = false;
    easeTo(hoverAnimation_, hoverProgress_, 0);
}

void BookmarkButton::hideEvent(QHideEvent* event) {
    // A card removed or hidden while hovered leaves no hover behind.
    QAbstractButton::hideEvent(event);
    hovered_ = false;
    // Stopped before the reset, or a further step of the animation would overwrite the zero.
    hoverAnimation_.stop();
    hoverProgress_ = 0;
}

} // namespace norvalle
