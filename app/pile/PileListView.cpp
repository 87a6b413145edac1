#include "app/pile/PileListView.hpp"

#include "app/items/ItemDrags.hpp"
#include "app/model/AppModel.hpp"
#include "app/model/session/AppSession.hpp"
#include "app/pile/CardActions.hpp"
#include "app/pile/EmptyPile.hpp"
#include "app/pile/PileCard.hpp"
#include "app/pile/PileListModel.hpp"
#include "app/pile/PileRowDelegate.hpp"
#include "app/presentation/gui/PlainMenuText.hpp"
#include "app/views/ThingMenu.hpp"

#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QWheelEvent>
#include <cmath>

namespace norvalle {
namespace {

constexpr int rowGap = 4;
constexpr int margin = 10;

bool isWidgetRow(const PileRow& row) {
    return row.kind == PileRow::Kind::focusCard || row.kind == PileRow::Kind::emptyPile ||
           row.kind == PileRow::Kind::backupOffer || row.kind == PileRow::Kind::header;
}

} // namespace

PileListView::PileListView(AppModel& model, ThingViewsModel& views,
                           const ViewEnvironment& environment, Parts parts, QWidget* parent)
    : QListView(parent), model_(model), views_(views), environment_(environment),
      parts_(std::move(parts)) {
    rows_ =
        new PileListModel([this](const PileRow& row) { return delegate_->describe(row); }, this);
    delegate_ = new PileRowDelegate(
        model_, environment_, *rows_,
        [this](const PileRow& row, int width) { return widgetHeight(row, width); },
        [this](const std::string& key) { return hoverAmount(key); },
        [this] { return viewport()->width() - 2 * rowGap; }, this);
    delegate_->setMotion(
        {[this](const std::string& key) { return isMoving(key); },
         [this](const std::string& key, int natural) { return heightInMotion(key, natural); }});
    setModel(rows_);
    setItemDelegate(delegate_);
    setUniformItemSizes(false);
    setResizeMode(QListView::Adjust);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSelectionMode(QAbstractItemView::NoSelection);
    setFocusPolicy(Qt::NoFocus);
    setFrameShape(QFrame::NoFrame);
    setSpacing(rowGap);
    setViewportMargins(margin, margin, margin, margin);
    setMouseTracking(true);
    viewport()->setAttribute(Qt::WA_Hover);
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
    // The panel's cream shows through; no style sheet, which would override the rows'
    // widgets' own colours.
    QPalette clear = palette();
    clear.setColor(QPalette::Base, Qt::transparent);
    setPalette(clear);
    verticalScrollBar()->setSingleStep(24);
    scroll_ = new SpringAnimation(panelSpring, this);
    connect(scroll_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        verticalScrollBar()->setValue(static_cast<int>(std::lround(value.toDouble())));
    });
    // The user's own scrolling takes over from a spring under way.
    connect(verticalScrollBar(), &QScrollBar::actionTriggered, scroll_, &QAbstractAnimation::stop);
    fold_ = new SpringAnimation(panelSpring, this);
    connect(fold_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        foldProgress_ = value.toDouble();
        scheduleDelayedItemsLayout();
    });
    connect(fold_, &QAbstractAnimation::finished, this, [this] {
        motions_.clear();
        foldProgress_ = 1;
        scheduleDelayedItemsLayout();
    });

    doneButtons_ = new QWidget(viewport());
    auto* buttons = new QHBoxLayout(doneButtons_);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(8);
    QPushButton* takeBackButton = makeWrappingButton(
        environment_, environment_.text("action.notDone"), {}, false, doneButtons_);
    QPushButton* open =
        makeWrappingButton(environment_, environment_.text("edit.menu"), {}, false, doneButtons_);
    buttons->addWidget(takeBackButton);
    buttons->addWidget(open);
    const auto current = [this]() -> std::optional<PanelViews::DoneItem> {
        for (const PileRow& row : rows_->rows()) {
            if (row.doneItem && row.doneItem->id == model_.currentDoneItemId()) {
                return *row.doneItem;
            }
        }
        return std::nullopt;
    };
    connect(takeBackButton, &QPushButton::clicked, this, [this, current] {
        if (const auto item = current()) {
            takeBack(*item);
        }
    });
    connect(open, &QPushButton::clicked, this, [this, current] {
        if (const auto item = current()) {
            model_.session().setSelectedTrackerId(item->entry.tracker().id);
        }
    });
    doneButtons_->hide();
}

PileListView::~PileListView() = default;

void PileListView::setHeader(QWidget* header) {
    if (header_ != header) {
        // The panel takes its header back whole: it is no row widget to delete.
        widgets_.erase("header");
    }
    header_ = header;
}

void PileListView::refresh() {
    std::vector<PileRow> rows = pileRows(model_, *environment_.texts);
    if (header_) {
        PileRow header;
        header.kind = PileRow::Kind::header;
        header.key = "header";
        rows.insert(rows.begin(), std::move(header));
    }
    std::string opening;
    std::map<std::string, int> heightsBefore;
    for (const PileRow& row : rows) {
        if (row.kind == PileRow::Kind::focusCard) {
            opening = row.key;
        }
    }
    // The list moves when the pile's focus thing changes, not when the view does.
    const auto focus = model_.pileFocusTrackerId();
    const bool focusMoved = focus != focusId_;
    focusId_ = focus;
    if (focusMoved) {
        for (const std::string& key : {opening, focusKey_}) {
            if (const QRect rect = rowRect(key); rect.isValid()) {
                heightsBefore[key] = rect.height();
            }
        }
    }
    const bool rowsChanged = rows_->setRows(std::move(rows));
    const bool widgetsChanged = syncWidgets();
    if (focusMoved) {
        foldFocus(opening, heightsBefore);
    }
    focusKey_ = opening;
    // The folded cards of the to-place view keep their height while their texts hold one
    // line; rows elsewhere may gain or lose a line, and a widget its height.
    const bool fixedHeights = model_.session().panelView() == PanelView::toPlace &&
                              !environment_.type().isAccessibility();
    if (widgetsChanged || (rowsChanged && !fixedHeights)) {
        scheduleDelayedItemsLayout();
    }
    placeDoneButtons();
}

int PileListView::widgetHeight(const PileRow& row, int width) const {
    const auto found = widgets_.find(row.key);
    if (found == widgets_.end() || !found->second) {
        return 1;
    }
    QWidget* widget = found->second;
    // The row's widget spans the viewport less the gaps around rows.
    if (viewport()->width() > 2 * rowGap) {
        width = viewport()->width() - 2 * rowGap;
    }
    return widget->hasHeightForWidth() ? widget->heightForWidth(width)
                                       : widget->sizeHint().height();
}

QWidget* PileListView::widgetFor(const PileRow& row) {
    switch (row.kind) {
    case PileRow::Kind::focusCard:
        return new PileCard(model_, views_, environment_, *row.entry);
    case PileRow::Kind::emptyPile:
        return new EmptyPile(model_, environment_, parts_.resources, parts_.returningUser);
    case PileRow::Kind::backupOffer:
        return parts_.backupOffer ? parts_.backupOffer(nullptr) : nullptr;
    case PileRow::Kind::header:
        return header_;
    default:
        return nullptr;
    }
}

bool PileListView::syncWidgets() {
    bool changed = false;
    std::map<std::string, QPointer<QWidget>> kept;
    for (int i = 0; i < rows_->rowCount(); ++i) {
        const PileRow& row = rows_->row(i);
        if (!isWidgetRow(row)) {
            continue;
        }
        QPointer<QWidget> widget;
        if (const auto found = widgets_.find(row.key); found != widgets_.end() && found->second) {
            widget = found->second;
        }
        auto* card = dynamic_cast<PileCard*>(widget.data());
        if (row.kind == PileRow::Kind::focusCard && !card) {
            widget = nullptr;
        }
        if (!widget) {
            widget = widgetFor(row);
            if (!widget) {
                continue;
            }
            // A child of the viewport placed over its row, not an index widget: the view
            // would restyle it.
            widget->setParent(viewport());
            widget->show();
            changed = true;
        } else if (card) {
            if (card->entry() != *row.entry ||
                card->property("timeGrid").toBool() != model_.showsTimeGrid()) {
                const int height = widgetHeight(row, viewport()->width());
                card->setEntry(*row.entry);
                // Only a new height lays the rows out again.
                changed = changed || widgetHeight(row, viewport()->width()) != height;
            }
        } else if (auto* empty = dynamic_cast<EmptyPile*>(widget.data())) {
            const int height = widgetHeight(row, viewport()->width());
            empty->refresh();
            changed = changed || widgetHeight(row, viewport()->width()) != height;
        }
        widget->setProperty("timeGrid", model_.showsTimeGrid());
        kept[row.key] = widget;
    }
    // Rows that stopped being widgets: the painted row shows again. The header is the
    // panel's.
    for (const auto& [key, widget] : widgets_) {
        if (widget && widget != header_ && (!kept.contains(key) || kept[key] != widget)) {
            widget->hide();
            widget->deleteLater();
            changed = true;
        }
    }
    widgets_ = std::move(kept);
    return changed;
}

PileCard* PileListView::focusCard() const {
    for (const auto& [key, widget] : widgets_) {
        if (auto* card = dynamic_cast<PileCard*>(widget.data())) {
            return card;
        }
    }
    return nullptr;
}

EmptyPile* PileListView::emptyPile() const {
    const auto found = widgets_.find("empty");
    return found == widgets_.end() ? nullptr : dynamic_cast<EmptyPile*>(found->second.data());
}

QRect PileListView::rowRect(const std::string& key) const {
    const auto at = rows_->rowOf(key);
    return at ? visualRect(rows_->index(*at)) : QRect();
}

void PileListView::foldFocus(const std::string& opening,
                             const std::map<std::string, int>& heightsBefore) {
    const std::string folding = focusKey_;
    fold_->stop();
    motions_.clear();
    foldProgress_ = 1;
    if (environment_.look->reducesMotion() || !isVisible()) {
        return;
    }
    // Only rows listed before and after move: a row that comes or goes stands at once.
    for (const std::string& key : {opening, folding}) {
        const auto before = heightsBefore.find(key);
        if (before != heightsBefore.end() && rows_->rowOf(key)) {
            motions_[key] = before->second;
        }
    }
    if (motions_.empty()) {
        return;
    }
    foldProgress_ = 0;
    scheduleDelayedItemsLayout();
    fold_->run(0, 1);
}

bool PileListView::isMoving(const std::string& key) const {
    return motions_.contains(key);
}

int PileListView::heightInMotion(const std::string& key, int natural) const {
    const auto found = motions_.find(key);
    if (found == motions_.end()) {
        return natural;
    }
    const double from = found->second;
    return std::max(1, static_cast<int>(std::lround(from + (natural - from) * foldProgress_)));
}

int PileListView::scrollTargetAtRest(const QModelIndex& index, bool toTop) {
    QScrollBar* bar = verticalScrollBar();
    const int from = bar->value();
    const double progress = std::exchange(foldProgress_, 1);
    if (progress != 1) {
        doItemsLayout();
    } else {
        executeDelayedItemsLayout();
    }
    scrollTo(index, toTop ? QAbstractItemView::PositionAtTop : QAbstractItemView::EnsureVisible);
    const int to = bar->value();
    if (progress != 1) {
        foldProgress_ = progress;
        doItemsLayout();
    }
    bar->setValue(from);
    return to;
}

void PileListView::scrollToKey(const std::string& key, bool toTop) {
    const auto at = rows_->rowOf(key);
    if (!at) {
        return;
    }
    QScrollBar* bar = verticalScrollBar();
    scroll_->stop();
    const int from = bar->value();
    const int to = scrollTargetAtRest(rows_->index(*at), toTop);
    if (environment_.look->reducesMotion() || from == to) {
        bar->setValue(to);
        return;
    }
    scroll_->run(from, to);
}

double PileListView::hoverAmount(const std::string& key) const {
    const auto found = hovers_.find(key);
    return found == hovers_.end() ? 0 : found->second->amount();
}

void PileListView::setHoveredKey(const std::string& key) {
    if (key == hoveredKey_) {
        return;
    }
    std::erase_if(hovers_, [](const auto& hover) {
        if (!hover.second->isIdle()) {
            return false;
        }
        hover.second->deleteLater();
        return true;
    });
    if (const auto left = hovers_.find(hoveredKey_); left != hovers_.end()) {
        left->second->setHovered(false);
    }
    hoveredKey_ = key;
    if (key.empty()) {
        return;
    }
    HoverFade*& fade = hovers_[key];
    if (!fade) {
        fade = new HoverFade([this] { viewport()->update(); }, this);
    }
    fade->setHovered(true);
}

bool PileListView::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::Leave) {
        setHoveredKey({});
    } else if (event->type() == QEvent::Resize) {
        // A scroll bar that comes or goes narrows the rows: wrapped texts take new heights.
        scheduleDelayedItemsLayout();
    } else if (event->type() == QEvent::LayoutRequest && widgetsOutgrewRows()) {
        // A row's widget asks another height, as after a change of text size.
        scheduleDelayedItemsLayout();
    }
    return QListView::viewportEvent(event);
}

void PileListView::wheelEvent(QWheelEvent* event) {
    scroll_->stop();
    QListView::wheelEvent(event);
}

bool PileListView::widgetsOutgrewRows() const {
    for (const auto& [key, widget] : widgets_) {
        const auto at = rows_->rowOf(key);
        if (!widget || !at || isMoving(key))
            continue;
        if (widget->height() != widgetHeight(rows_->row(*at), widget->width()))
            return true;
    }
    return false;
}

const PileRow* PileListView::rowAt(QPoint at) const {
    const QModelIndex index = indexAt(at);
    return index.isValid() ? &rows_->row(index.row()) : nullptr;
}

ItemClicks::Actions PileListView::actionsFor(const PileRow& row) {
    AppModel& model = model_;
    if (row.kind == PileRow::Kind::done) {
        const PanelViews::DoneItem item = *row.doneItem;
        return {
            [&model, item] { model.chooseDoneItem(item); },
            [&model, id = item.entry.tracker().id] { model.session().setSelectedTrackerId(id); },
            {},
            {}};
    }
    if (row.kind != PileRow::Kind::card) {
        return {};
    }
    const std::string id = row.key;
    return WeekDrag(model_, environment_, id, true)
        .actions(viewport(), {[&model, id] { model.session().setChosenTrackerId(id); },
                              [&model, id] { model.session().setSelectedTrackerId(id); },
                              {},
                              {}});
}

void PileListView::mousePressEvent(QMouseEvent* event) {
    const PileRow* row = rowAt(event->position().toPoint());
    if (event->button() != Qt::LeftButton || !row) {
        QListView::mousePressEvent(event);
        return;
    }
    pressedKey_ = row->key;
    clicks_.press(event->position().toPoint());
}

void PileListView::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if ((event->buttons() & Qt::LeftButton) && clicks_.isPressed()) {
        if (const auto index = rows_->rowOf(pressedKey_)) {
            clicks_.move(at, actionsFor(rows_->row(*index)));
        }
        return;
    }
    const PileRow* row = rowAt(at);
    setHoveredKey(row && row->kind == PileRow::Kind::card ? row->key : std::string());
    const bool grabs = row && row->kind == PileRow::Kind::card &&
                       WeekDrag(model_, environment_, row->key, true).allows();
    viewport()->setCursor(grabs ? Qt::OpenHandCursor : Qt::ArrowCursor);
    QListView::mouseMoveEvent(event);
}

void PileListView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !clicks_.isPressed()) {
        QListView::mouseReleaseEvent(event);
        return;
    }
    const auto index = rows_->rowOf(pressedKey_);
    clicks_.release(index ? actionsFor(rows_->row(*index)) : ItemClicks::Actions{});
}

void PileListView::mouseDoubleClickEvent(QMouseEvent* event) {
    const PileRow* row = rowAt(event->position().toPoint());
    if (event->button() != Qt::LeftButton || !row) {
        return;
    }
    clicks_.doubleClick(actionsFor(*row));
}

void PileListView::contextMenuEvent(QContextMenuEvent* event) {
    const PileRow* row = rowAt(event->pos());
    if (!row || (row->kind != PileRow::Kind::card && row->kind != PileRow::Kind::done)) {
        event->ignore();
        return;
    }
    QMenu* menu = nullptr;
    if (row->kind == PileRow::Kind::card) {
        menu = new ThingMenu(views_, environment_, row->key, this);
    } else {
        menu = new QMenu(this);
        const PanelViews::DoneItem item = *row->doneItem;
        connect(menu->addAction(plainMenuText(environment_.text("action.notDone"))),
                &QAction::triggered, this, [this, item] { takeBack(item); });
        connect(menu->addAction(plainMenuText(environment_.text("edit.menu"))), &QAction::triggered,
                this, [this, id = item.entry.tracker().id] {
                    model_.session().setSelectedTrackerId(id);
                });
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void PileListView::takeBack(const PanelViews::DoneItem& item) {
    if (item.isPresumed) {
        model_.applyAction(Action::notDone(std::nullopt), item.entry.tracker().id);
    } else {
        model_.removeDone(item.id, item.entry.tracker().id);
    }
}

void PileListView::placeWidgets() {
    // Reading a row's rectangle may lay the rows out, which places the widgets: once is
    // enough, and a scroll bar that comes and goes with the layout would never end it.
    // A hidden list is laid out when shown, at the size it shows at, and places them then.
    if (placingWidgets_ || !isVisible()) {
        return;
    }
    const QScopedValueRollback placing(placingWidgets_, true);
    for (const auto& [key, widget] : widgets_) {
        const auto at = rows_->rowOf(key);
        if (!widget || !at) {
            continue;
        }
        const QRect rect = visualRect(rows_->index(*at));
        if (!isMoving(key)) {
            widget->clearMask();
            widget->setGeometry(rect);
            continue;
        }
        // An opening card keeps its whole height and shows as much as its row has.
        const int whole = std::max(rect.height(), widgetHeight(rows_->row(*at), rect.width()));
        widget->setGeometry(rect.x(), rect.y(), rect.width(), whole);
        widget->setMask(QRegion(0, 0, rect.width(), rect.height()));
    }
}

void PileListView::placeDoneButtons() {
    placeWidgets();
    if (!doneButtons_) {
        return;
    }
    const auto current = model_.currentDoneItemId();
    const auto at = current ? rows_->rowOf(*current) : std::nullopt;
    if (!at || rows_->row(*at).kind != PileRow::Kind::done) {
        doneButtons_->hide();
        return;
    }
    const QRect rect = visualRect(rows_->index(*at));
    doneButtons_->adjustSize();
    doneButtons_->move(delegate_->doneButtonsOrigin(rect));
    doneButtons_->setVisible(rect.isValid());
    doneButtons_->raise();
}

void PileListView::doItemsLayout() {
    settleScrollBarBeforeLayout();
    QListView::doItemsLayout();
}

void PileListView::settleScrollBarBeforeLayout() {
    // Rows are measured at the viewport's width, which the vertical scroll bar narrows: a
    // bar that shows only once the rows are laid out has every row measured again. Each
    // row takes at least its gap, so when the gaps alone overflow the viewport the bar is
    // sure to show, and it shows before the measuring. With no horizontal bar, the
    // viewport's height does not depend on this choice, so it holds once made.
    if (!isVisible()) {
        return;
    }
    const bool overflows = static_cast<qint64>(rows_->rowCount()) * rowGap > viewport()->height();
    const Qt::ScrollBarPolicy policy = overflows ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded;
    if (verticalScrollBarPolicy() != policy) {
        setVerticalScrollBarPolicy(policy);
    }
}

void PileListView::updateGeometries() {
    QListView::updateGeometries();
    placeDoneButtons();
}

void PileListView::scrollContentsBy(int dx, int dy) {
    QListView::scrollContentsBy(dx, dy);
    placeDoneButtons();
}

void PileListView::resizeEvent(QResizeEvent* event) {
    QListView::resizeEvent(event);
    scheduleDelayedItemsLayout();
}

} // namespace norvalle
