/*
 * Shows the rows handed to setRows and keeps two live widgets, the offer card and the chosen row,
 * in step with the painted rows. The delegate asks those widgets for their sizes through
 * callbacks, so a change runs in one order: make or drop the widgets, lay out the items, then
 * place the widgets on the rectangles the delegate gives. Clicks and keys write the choice to the
 * session; syncChosenRow reads it back from there to build the chosen row and set the selection.
 */
#include "app/screens/TodoList.hpp"

#include "app/items/KeyboardWalk.hpp"
#include "app/model/AppModel.hpp"
#include "app/model/session/AppSession.hpp"
#include "app/screens/TodoChosenRow.hpp"
#include "app/screens/TodoRowDelegate.hpp"
#include "app/views/ThingMenu.hpp"
#include "core/agenda/Offers.hpp"

#include <QContextMenuEvent>
#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QScrollBar>

namespace norvalle {

TodoList::TodoList(AppModel& model, const ViewEnvironment& environment, Factory backupOffer,
                   QWidget* parent)
    : QListView(parent), model_(model), views_(model), environment_(environment),
      makeOffer_(std::move(backupOffer)) {
    // Model and delegate need each other. The model's callback reads delegate_ when called, so it
    // must not run before the delegate is assigned below.
    rows_ =
        new TodoListModel([this](const TodoRow& row) { return delegate_->describe(row); }, this);
    // Read at each call, so the delegate works with the present choice, hover and widget sizes; a
    // widget that does not exist counts as 0 high.
    TodoRowDelegate::Reach reach{
        [this] { return model_.session().chosenTrackerId(); },
        [this] { return hovered_; },
        [this](int width) {
            if (!offer_)
                return 0;
            return offer_->hasHeightForWidth() ? offer_->heightForWidth(width)
                                               : offer_->sizeHint().height();
        },
        [this](int width) { return chosenRow_ ? chosenRow_->actionsHeight(width) : 0; },
        [this] { return chosenRow_ ? chosenRow_->buttonsWidth() : 0; },
        [this] { return viewport()->width(); }};
    delegate_ = new TodoRowDelegate(model_, environment_, *rows_, std::move(reach), this);
    setModel(rows_);
    setItemDelegate(delegate_);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // A bar that is always there keeps the viewport's width, on which row heights depend, the same
    // however many rows there are.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setResizeMode(QListView::Adjust);
    setMouseTracking(true);
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
    new KeyboardWalk(
        *this, model_,
        {[this] {
             return WalkLayout{todoWalkOrder(rows_->rows()), 0, 1};
         },
         [this] { return model_.session().chosenTrackerId(); },
         [this](const std::string& id) { model_.session().setChosenTrackerId(id); },
         [this](const std::string& id) { model_.session().setSelectedTrackerId(id); }});
}

TodoList::~TodoList() = default;

void TodoList::setRows(std::shared_ptr<const TodoLists> lists, std::vector<TodoRow> rows) {
    // The offer row is looked for only at the front. Its card is made the first time it is needed,
    // then hidden and kept when the row goes.
    const bool offers = !rows.empty() && rows.front().kind == TodoRow::Kind::backupOffer;
    if (offers && !offer_ && makeOffer_)
        offer_ = makeOffer_(viewport());
    if (offer_)
        offer_->setVisible(offers);
    rows_->setRows(std::move(lists), std::move(rows));
    // The chosen row's widgets hold the thing as it was: they are made again when it
    // changed.
    if (chosenRow_) {
        const auto at = rows_->rowOf(chosenRow_->trackerId());
        if (!at || !(*rows_->row(*at).entry == chosenRow_->entry()))
            discardChosenRow();
    }
    syncChosenRow();
    relayout();
}

// The layout comes before the scroll because the newly chosen row grows by its buttons, and
// scrollTo needs its final rectangle.
void TodoList::followChoice() {
    syncChosenRow();
    relayout();
    if (const auto chosen = model_.session().chosenTrackerId()) {
        if (const auto at = rows_->rowOf(*chosen))
            scrollTo(rows_->index(*at), QAbstractItemView::EnsureVisible);
    }
}

void TodoList::syncChosenRow() {
    const auto chosen = model_.session().chosenTrackerId();
    std::optional<int> at;
    if (chosen)
        at = rows_->rowOf(*chosen);
    // Dropped when its thing is no longer listed or another is chosen. at is set only if chosen
    // is, so *chosen is read only when it holds a value.
    if (chosenRow_ && (!at || chosenRow_->trackerId() != *chosen))
        discardChosenRow();
    if (at && !chosenRow_) {
        chosenRow_ = new TodoChosenRow(model_, environment_, *rows_->row(*at).entry, viewport());
        chosenRow_->setHovered(hovered_ == *chosen);
        chosenRow_->show();
    }
    QItemSelectionModel* selection = selectionModel();
    if (at)
        selection->select(rows_->index(*at), QItemSelectionModel::ClearAndSelect);
    else
        selection->clearSelection();
}

void TodoList::discardChosenRow() {
    if (!chosenRow_)
        return;
    // Later: the change may come from one of its own buttons.
    chosenRow_->hide();
    chosenRow_->deleteLater();
    // Cleared at once, though deletion waits for the event loop, so that syncChosenRow can make
    // the new row straight away.
    chosenRow_ = nullptr;
}

void TodoList::relayout() {
    // The chosen row's height follows its buttons.
    doItemsLayout();
    placeWidgets();
    viewport()->update();
}

QRect TodoList::rowRect(const std::string& key) const {
    const auto at = rows_->rowOf(key);
    return at ? visualRect(rows_->index(*at)) : QRect();
}

void TodoList::placeWidgets() {
    if (offer_ && !offer_->isHidden())
        offer_->setGeometry(delegate_->offerRect(rowRect("backup-offer")));
    if (chosenRow_) {
        const QRect row = rowRect(chosenRow_->trackerId());
        const QRect ground = delegate_->groundRect(row).toAlignedRect();
        chosenRow_->setGeometry(ground);
        const QPoint origin = ground.topLeft();
        // The delegate answers in the viewport's coordinates and place wants the row's own: with
        // the ground at (8, 100), a line at (20, 110) becomes (12, 10).
        chosenRow_->place(delegate_->lineRect(row).toAlignedRect().translated(-origin),
                          delegate_->actionsRect(row).toAlignedRect().translated(-origin));
    }
}

// The pointer reaches into the model's rows, so it is for use before they next change; null where
// no row lies.
const TodoRow* TodoList::rowAt(QPoint at) const {
    const QModelIndex index = indexAt(at);
    return index.isValid() ? &rows_->row(index.row()) : nullptr;
}

ItemClicks::Actions TodoList::actionsFor(const std::string& trackerId) {
    return {[this, trackerId] { model_.session().setChosenTrackerId(trackerId); },
            [this, trackerId] { model_.session().setSelectedTrackerId(trackerId); },
            {},
            {}};
}

void TodoList::mousePressEvent(QMouseEvent* event) {
    setFocus(Qt::MouseFocusReason);
    // Cleared first, so that a press on a title, a ribbon or with another button leaves nothing
    // for move and release to act on.
    pressedKey_.clear();
    const TodoRow* row = rowAt(event->position().toPoint());
    if (event->button() != Qt::LeftButton || !row || row->kind != TodoRow::Kind::thing)
        return;
    const QRectF ribbon = delegate_->ribbonRect(rowRect(row->key));
    // Where the thing offers no bookmark, the ribbon's place counts as part of the row and starts
    // a normal click.
    if (ribbon.contains(event->position()) &&
        Offers::make(row->entry->cycle(), row->entry->tracker().rule).bookmark) {
        model_.toggleBookmark(row->key);
        return;
    }
    pressedKey_ = row->key;
    clicks_.press(event->position().toPoint());
}

void TodoList::mouseMoveEvent(QMouseEvent* event) {
    const TodoRow* row = rowAt(event->position().toPoint());
    setHovered(row && row->kind == TodoRow::Kind::thing ? std::optional(row->key) : std::nullopt);
    // Acts for the row pressed, not the one now under the pointer.
    if (!pressedKey_.empty())
        clicks_.move(event->position().toPoint(), actionsFor(pressedKey_));
}

void TodoList::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && !pressedKey_.empty())
        clicks_.release(actionsFor(pressedKey_));
}

void TodoList::mouseDoubleClickEvent(QMouseEvent* event) {
    const TodoRow* row = rowAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && row && row->kind == TodoRow::Kind::thing)
        clicks_.doubleClick(actionsFor(row->key));
}

void TodoList::leaveEvent(QEvent* event) {
    setHovered(std::nullopt);
    QListView::leaveEvent(event);
}

void TodoList::setHovered(std::optional<std::string> key) {
    if (hovered_ == key)
        return;
    hovered_ = std::move(key);
    if (chosenRow_)
        chosenRow_->setHovered(hovered_ == chosenRow_->trackerId());
    viewport()->update();
}

void TodoList::contextMenuEvent(QContextMenuEvent* event) {
    const TodoRow* row = rowAt(event->pos());
    if (!row || row->kind != TodoRow::Kind::thing) {
        event->ignore();
        return;
    }
    // popup returns at once, so the menu is on the heap and deletes itself on closing.
    auto* menu = new ThingMenu(views_, environment_, row->key, this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void TodoList::updateGeometries() {
    QListView::updateGeometries();
    verticalScrollBar()->setSingleStep(24);
    placeWidgets();
}

void TodoList::scrollContentsBy(int dx, int dy) {
    QListView::scrollContentsBy(dx, dy);
    placeWidgets();
}

void TodoList::resizeEvent(QResizeEvent* event) {
    QListView::resizeEvent(event);
    // A new width can wrap the widgets' contents differently and so change row heights.
    relayout();
}

bool TodoList::viewportEvent(QEvent* event) {
    // A row's widget asks another height, as after a change of text size.
    if (event->type() == QEvent::LayoutRequest && widgetsOutgrewRows())
        relayout();
    return QListView::viewportEvent(event);
}

// The card is measured against its own height, the chosen row against the delegate's hint, which
// asks the buttons anew. Without a difference viewportEvent starts no relayout, so layout requests
// that a relayout itself causes do not go on for ever.
bool TodoList::widgetsOutgrewRows() const {
    if (offer_ && !offer_->isHidden() &&
        offer_->height() != (offer_->hasHeightForWidth() ? offer_->heightForWidth(offer_->width())
                                                         : offer_->sizeHint().height()))
        return true;
    if (!chosenRow_)
        return false;
    const auto at = rows_->rowOf(chosenRow_->trackerId());
    if (!at)
        return false;
    const QModelIndex index = rows_->index(*at);
    const QRect rect = visualRect(index);
    return rect.isValid() &&
           rect.height() != delegate_->sizeHint(QStyleOptionViewItem(), index).height();
}

} // namespace norvalle
