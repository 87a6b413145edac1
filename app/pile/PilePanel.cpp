/*
 * Builds the side panel as a column of header, row list and strip, and keeps it in step with the
 * model. Signals of the model and its session go through one coalesced refresh, which updates
 * tabs, hint, list and strip and then carries out the scroll and focus that signal handlers left
 * pending. Key presses and the delayed scroll after a view change run a due refresh first, so they
 * meet current rows. Header width and text size together decide whether the hint stands in the
 * header, scrolls with the list or is hidden. Drags are passed on to a delegate that reports to
 * the drop zone.
 */
#include "app/pile/PilePanel.hpp"

#include "app/items/PanelDropDelegate.hpp"
#include "app/items/PanelDropZone.hpp"
#include "app/model/AppModel.hpp"
#include "app/model/session/AppSession.hpp"
#include "app/pile/ElsewhereStrip.hpp"
#include "app/pile/PanelTabs.hpp"
#include "app/pile/PileKeys.hpp"
#include "app/pile/PileRows.hpp"
#include "app/presentation/gui/CoalescedRefresh.hpp"
#include "app/presentation/gui/LookFollowing.hpp"
#include "app/presentation/gui/PlainLabel.hpp"
#include "app/presentation/gui/ToastClearance.hpp"
#include "app/views/AppModelThingViews.hpp"

#include <QContextMenuEvent>
#include <QMenu>
#include <QPainter>
#include <QVBoxLayout>

namespace norvalle {
namespace {

using namespace std::chrono_literals;

// From this header width on, each tab shows its view's hint and the hint line goes.
constexpr int wideHeader = 560;
// The header's padding left and right.
constexpr int headerSide = 14;

// The focus ring over everything in the panel: petrol at 0.45 while the panel holds the
// keyboard. It takes no clicks.
class FocusRing final : public QWidget {
public:
    // Follows the panel by filtering its events, so the panel needs no calls to keep the ring in
    // place.
    FocusRing(QWidget& panel, const ViewEnvironment& environment)
        : QWidget(&panel), panel_(panel), environment_(environment) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        panel.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // The ring is in no layout, so it takes the panel's size itself, and is raised to lie over
        // its siblings again.
        if (event->type() == QEvent::Resize) {
            setGeometry(panel_.rect());
            raise();
        } else if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
            update();
        }
        // The ring just listens: the panel must still receive its own events.
        return false;
    }
    void paintEvent(QPaintEvent*) override {
        if (!panel_.hasFocus()) {
            return;
        }
        QPainter painter(this);
        painter.setPen(QPen(environment_.color(ColorTokens::petrol, 0.45), 2));
        // The pen is 2 wide and centred on its path, so an inset of 1 keeps the whole stroke
        // inside the widget.
        painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }

private:
    QWidget& panel_;
    ViewEnvironment environment_;
};

// The current view's hint on its ground: petrol at 0.09 in a rounded rectangle.
class HintBox final : public QWidget {
public:
    HintBox(QLabel& hint, const ViewEnvironment& environment, QWidget* parent)
        : QWidget(parent), environment_(environment) {
        // Inside the list's viewport its label would take the view's text role.
        setBackgroundRole(QPalette::Window);
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        // The label becomes the box's child, so moving the box between header and list carries the
        // label along.
        hint.setParent(this);
        column->addWidget(&hint);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(environment_.color(ColorTokens::petrol, 0.09));
        painter.drawRoundedRect(QRectF(rect()), 8, 8);
    }

private:
    ViewEnvironment environment_;
};

} // namespace

PilePanel::PilePanel(AppModel& model, const ViewEnvironment& environment, Clock& clock, Parts parts,
                     QWidget* parent)
    : AgendaSidePanel(parent), model_(model), environment_(environment), clock_(clock),
      parts_(std::move(parts)), edge_(parts_.edge),
      views_(std::make_unique<AppModelThingViews>(model)) {
    setFocusPolicy(Qt::StrongFocus);
    setAcceptDrops(true);
    // Its cards hold buttons wanted while a toast shows; its list scrolls them into view
    // when a small window leaves a toast no room beside the panel.
    keepClearOfToasts(*this, ToastClearance::whenThereIsRoom);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(makeHeader());
    list_ = new PileListView(model_, *views_, environment_, parts_.list, this);
    // Installed before the first refresh below, so that row widgets which that refresh adds to the
    // viewport are noticed.
    list_->viewport()->installEventFilter(this);
    column->addWidget(list_, 1);
    strip_ = new ElsewhereStrip(model_, environment_, clock_, this);
    // Its buttons show where the thing just acted on went: a toast comes at the same time.
    keepClearOfToasts(*strip_, ToastClearance::always);
    strip_->hide();
    column->addWidget(strip_);
    // No pointer is kept: the panel owns the ring as its parent.
    new FocusRing(*this, environment_);
    zone_ = new PanelDropZone(environment_, *this);
    drop_ = std::make_unique<PanelDropDelegate>(
        model_, [this](std::optional<PanelDrop> drop) { zone_->setDrop(drop); });
    // Must exist before follow() connects signals to it and before placeHint() may request a
    // refresh.
    refresh_ = new CoalescedRefresh(*this, [this] { refresh(); });
    follow();
    whenLookChanges(*this, environment_, [this] {
        // A changed look can bring a text size that moves the hint, so its place is settled before
        // the refresh is requested.
        placeHint();
        refresh_->request();
        update();
    });
    placeHint();
    // Read before the first refresh, so that a completion already current when the panel is built
    // does not count as new and neither scrolls the list nor takes the keyboard.
    lastDoneItemId_ = model_.currentDoneItemId();
    refresh();
}

PilePanel::~PilePanel() = default;

QWidget* PilePanel::makeHeader() {
    header_ = new QWidget(this);
    auto* column = new QVBoxLayout(header_);
    column->setContentsMargins(headerSide, 14, headerSide, 2);
    column->setSpacing(8);
    tabs_ = new PanelTabs(model_, environment_, header_);
    column->addWidget(tabs_);
    hint_ = PlainLabel::wrapped({}, header_);
    followFont(*hint_, environment_, TextStyle::callout, QFont::Medium);
    // The label carries the padding, since the box's layout has no margins of its own.
    hint_->setContentsMargins(10, 6, 10, 6);
    hintBox_ = new HintBox(*hint_, environment_, header_);
    column->addWidget(hintBox_);
    header_->installEventFilter(this);
    return header_;
}

// Compares where the hint should stand with the parent it has now, so repeated calls move nothing.
// A wide header hides the hint, as the tabs show theirs; a narrow one shows it, or hands it to the
// list at accessibility text sizes.
void PilePanel::placeHint() {
    // A card opened at a large text fills the list: the tabs stay above it, in sight, and
    // only the hint scrolls away with the rows.
    const bool inList = environment_.type().isAccessibility() && !isWide_;
    const bool standsInList = hintBox_->parentWidget() != header_;
    if (inList && !standsInList) {
        header_->layout()->removeWidget(hintBox_);
        list_->setHeader(hintBox_);
        // The list takes a new header in, or lets it go, at its next refresh.
        refresh_->request();
    } else if (!inList && standsInList) {
        // The list gives the box up before the header takes it back; this does not delete it.
        list_->setHeader(nullptr);
        hintBox_->setParent(header_);
        header_->layout()->addWidget(hintBox_);
        refresh_->request();
    }
    // While the box is in the list its visibility is left alone here.
    if (!inList) {
        hintBox_->setVisible(!isWide_);
    }
}

void PilePanel::follow() {
    AppSession& session = model_.session();
    refresh_->follow(model_, &AppModel::listingChanged);
    refresh_->follow(model_, &AppModel::stateChanged);
    refresh_->follow(model_, &AppModel::agendaChanged);
    refresh_->follow(model_, &AppModel::todayOverrideChanged);
    refresh_->follow(model_, &AppModel::passingRevisionChanged);
    refresh_->follow(model_, &AppModel::backupOfferNextChanged);
    refresh_->follow(model_, &AppModel::isNewUserChanged);
    refresh_->follow(model_, &AppModel::sharedLinksChanged);
    refresh_->follow(session, &AppSession::selectionChanged);
    refresh_->follow(session, &AppSession::chosenDoneItemIdChanged);
    refresh_->follow(session, &AppSession::agendaModeChanged);
    refresh_->follow(session, &AppSession::panelViewChanged);
    refresh_->follow(session, &AppSession::chosenTrackerIdChanged);
    // Choosing a tracker scrolls its row to the top and takes the keyboard, both carried out by
    // refresh(). Clearing the choice leaves pending work as it is, while a choice without a target
    // drops an earlier pending scroll but still asks for the focus.
    connect(&session, &AppSession::chosenTrackerIdChanged, this, [this] {
        if (!model_.session().chosenTrackerId()) {
            return;
        }
        const auto target = scrollTarget(model_);
        pendingScroll_ = target ? std::optional(std::pair(*target, true)) : std::nullopt;
        pendingFocus_ = true;
        refresh_->request();
    });
    connect(&session, &AppSession::panelViewChanged, this, [this] {
        const auto target = scrollTarget(model_);
        if (!target) {
            return;
        }
        // The key is fixed when the view changes. When the timer fires, a refresh still due runs
        // first, so the list holds the new view's rows before it looks for the key.
        viewScroll_ = clock_.startTimerAfter(30ms, [this, key = *target] {
            refreshNow();
            scrollTo(key, true);
        });
    });
    connect(&session, &AppSession::followedChangeChanged, this, [this] {
        if (const auto& change = model_.session().followedChange()) {
            // False asks for the least scroll, and the keyboard stays where it is.
            pendingScroll_ = std::pair(change->trackerId, false);
            refresh_->request();
        }
    });
}

void PilePanel::refreshNow() {
    refresh_->runIfDue();
}

// The list is refreshed before any scrolling, because a pending key may belong to a row that has
// just come in.
void PilePanel::refresh() {
    tabs_->refresh();
    hint_->setText(environment_.text(PanelViews::hintKey(model_.session().panelView())));
    // The colour is read anew at each refresh, which is how a changed look reaches the hint.
    QPalette palette = hint_->palette();
    palette.setColor(QPalette::WindowText, environment_.color(ColorTokens::petrol));
    hint_->setPalette(palette);
    list_->refresh();
    refreshStrip();
    const auto doneItem = model_.currentDoneItemId();
    if (doneItem != lastDoneItemId_) {
        // Remembered in whichever view is shown, so a completion that changed elsewhere is not
        // taken for a new one when the done view opens later. In the done view a new one replaces
        // any scroll already pending.
        lastDoneItemId_ = doneItem;
        if (doneItem && model_.session().panelView() == PanelView::done) {
            pendingScroll_ = std::pair(*doneItem, false);
            pendingFocus_ = true;
        }
    }
    if (pendingScroll_) {
        scrollTo(pendingScroll_->first, pendingScroll_->second);
        // Cleared once used, so later refreshes leave the user's own scrolling alone.
        pendingScroll_.reset();
    }
    if (pendingFocus_) {
        pendingFocus_ = false;
        setFocus(Qt::OtherFocusReason);
    }
}

void PilePanel::scrollTo(const std::optional<std::string>& key, bool anchored) {
    if (key) {
        // In the done view the least scroll; elsewhere the row goes to the top.
        list_->scrollToKey(*key, anchored && model_.session().panelView() != PanelView::done);
    }
}

void PilePanel::refreshStrip() {
    const auto views = model_.elsewhereViews();
    const auto entry = model_.entry(model_.session().chosenTrackerId());
    if (!entry || views.empty()) {
        // Dismissed just while it is showing, so refreshes with nothing to present do not repeat
        // the dismissal.
        if (strip_->isVisible()) {
            strip_->dismiss();
        }
        return;
    }
    strip_->present(entry->tracker(), views);
}

void PilePanel::setEdge(Edge edge) {
    if (edge == edge_) {
        return;
    }
    edge_ = edge;
    update();
}

// Acts just when the width crosses the limit: going from 559 to 560 turns the header wide, and
// going on to 700 changes nothing. The new state is stored before placeHint(), which reads it.
void PilePanel::measureHeader() {
    const bool wide = header_->width() >= wideHeader;
    if (wide == isWide_) {
        return;
    }
    isWide_ = wide;
    tabs_->setShowsHints(wide);
    placeHint();
}

// Hears the header, the list's viewport and the viewport's direct children. A press on the
// viewport or on one of those children gives the panel the keyboard; returning false lets the
// press go on to the widget it was meant for.
bool PilePanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == header_ && event->type() == QEvent::Resize) {
        measureHeader();
    } else if (watched == list_->viewport() && event->type() == QEvent::ChildAdded) {
        // The row widgets (the focus card) hear their own clicks: they take the keyboard
        // to the panel too.
        static_cast<QChildEvent*>(event)->child()->installEventFilter(this);
    } else if (watched != header_ && event->type() == QEvent::MouseButtonPress) {
        setFocus(Qt::MouseFocusReason);
    }
    return false;
}

void PilePanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), environment_.color(ColorTokens::cream));
    const QColor line = environment_.color(ColorTokens::creamDeep);
    // The dividing line is one pixel wide: down the left side for the leading edge, across the top
    // otherwise.
    if (edge_ == Edge::leading) {
        painter.fillRect(QRect(0, 0, 1, height()), line);
    } else {
        painter.fillRect(QRect(0, 0, width(), 1), line);
    }
}

void PilePanel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    measureHeader();
}

void PilePanel::keyPressEvent(QKeyEvent* event) {
    // A key acts on the rows as the model now has them, not as they were before a refresh still
    // waiting.
    refreshNow();
    if (pileKey(model_, *environment_.texts, event->key())) {
        event->accept();
        return;
    }
    // The base class ignores keys it has no use for, which lets them travel on to the parent
    // widget.
    QWidget::keyPressEvent(event);
}

void PilePanel::contextMenuEvent(QContextMenuEvent* event) {
    auto* menu = new QMenu(this);
    // popup() returns at once, so the menu has to outlive this call and deletes itself when it
    // closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    connect(menu->addAction(environment_.text("menu.newTracker")), &QAction::triggered, this,
            [this] { model_.session().setIsAdding(true); });
    menu->popup(event->globalPos());
}

void PilePanel::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    update();
}

void PilePanel::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}

// This and the next three handlers keep no state of their own: the delegate judges the drag, and
// its callback tells the zone which drop to show, or none.
void PilePanel::dragEnterEvent(QDragEnterEvent* event) {
    drop_->dragEnter(*event);
}
void PilePanel::dragMoveEvent(QDragMoveEvent* event) {
    drop_->dragMove(*event);
}
void PilePanel::dragLeaveEvent(QDragLeaveEvent*) {
    drop_->dragLeave();
}
void PilePanel::dropEvent(QDropEvent* event) {
    drop_->drop(*event);
}

} // namespace norvalle
