/*
 * Keeps the to-do screen in step with the model in two stages. refresh() builds a new set of
 * groups from the listing, and refilter() applies the search to that set, picks the page and hands
 * the rows to the list. A change in the search or the backup offer runs only the second stage.
 * refilter() reads `lists_`, so a refresh() has to come first.
 */
#include "app/screens/TodoListView.hpp"

#include "app/model/AppModel.hpp"
#include "app/model/session/AppSession.hpp"
#include "app/presentation/gui/CoalescedRefresh.hpp"
#include "app/screens/TodoEmptyView.hpp"
#include "app/screens/TodoList.hpp"
#include "app/screens/TodoRows.hpp"
#include "app/views/SearchNoResult.hpp"
#include "core/agenda/ListSearch.hpp"

#include <QStackedLayout>

namespace norvalle {

TodoListView::TodoListView(AppModel& model, const ViewEnvironment& environment, Parts parts,
                           QWidget* parent)
    : QWidget(parent), model_(model), environment_(environment) {
    pages_ = new QStackedLayout(this);
    empty_ = new TodoEmptyView(model_, environment_, std::move(parts.returningUser), this);
    noResult_ = new SearchNoResult(model_, environment_, this);
    list_ = new TodoList(model_, environment_, std::move(parts.backupOffer), this);
    pages_->addWidget(empty_);
    pages_->addWidget(noResult_);
    pages_->addWidget(list_);

    // Changes that can alter the groups, their titles or their search words need the full reading;
    // category styles count because the search words hold the categories' names.
    auto* reads = new CoalescedRefresh(*this, [this] { refresh(); });
    reads->follow(model_, &AppModel::listingChanged);
    reads->follow(model_, &AppModel::stateChanged);
    reads->follow(model_, &AppModel::passingRevisionChanged);
    if (environment_.styles)
        reads->follow(*environment_.styles, &CategoryStyles::allChanged);
    auto* filters = new CoalescedRefresh(*this, [this] { refilter(); });
    filters->follow(model_.session(), &AppSession::searchChanged);
    filters->follow(model_, &AppModel::backupOfferNextChanged);
    // A new choice leaves the rows as they are, so the list follows it directly, without reading
    // or filtering.
    connect(&model_.session(), &AppSession::chosenTrackerIdChanged, this,
            [this] { list_->followChoice(); });
    // Fills `lists_`, which is null until now.
    refresh();
}

void TodoListView::refresh() {
    // A new object is made rather than the old one changed, because rows already shown still point
    // into the old one.
    lists_ = std::make_shared<const TodoLists>(
        TodoLists::of(model_, environment_.phrases(), environment_.styles));
    refilter();
}

void TodoListView::refilter() {
    const std::string& search = model_.session().search();
    const std::vector<ShownTodoGroup> shown = lists_->shown(search);
    // This test comes first because empty lists also give an empty `shown`, which would otherwise
    // bring up the no-result page.
    if (lists_->isEmpty()) {
        pages_->setCurrentWidget(empty_);
    } else if (shown.empty()) {
        pages_->setCurrentWidget(noResult_);
    } else {
        pages_->setCurrentWidget(list_);
    }
    const bool offers = model_.backupOfferNext() && ListSearch::isEmptyQuery(search);
    // The list receives its rows even when another page is in front, together with the lists their
    // entry pointers lead into.
    list_->setRows(lists_, todoRows(*lists_, shown, offers));
}

QWidget* TodoListView::shownPage() const {
    return pages_->currentWidget();
}

} // namespace norvalle
