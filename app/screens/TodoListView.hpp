#pragma once

#include "app/presentation/gui/ViewEnvironment.hpp"
#include "app/screens/TodoLists.hpp"

#include <QWidget>
#include <functional>
#include <memory>

// The to-do screen: the things to do grouped by urgency and filtered by the window's
// search, or the empty view while nothing is to do, or the no-result view while the
// search hides everything. It follows the model's listing, search, choice and backup
// offer, one refresh per turn; a search only filters the groups read for the listing.

class QStackedLayout;

namespace norvalle {

class AppModel;
class SearchNoResult;
class TodoEmptyView;
class TodoList;

class TodoListView final : public QWidget {
public:
    using Factory = std::function<QWidget*(QWidget* parent)>;
    struct Parts {
        // The backup offer card and the returning user's block; empty leaves them out.
        Factory backupOffer;
        Factory returningUser;
    };

    TodoListView(AppModel& model, const ViewEnvironment& environment, Parts parts,
                 QWidget* parent = nullptr);

    TodoList* list() const { return list_; }
    TodoEmptyView* emptyView() const { return empty_; }
    SearchNoResult* noResult() const { return noResult_; }
    // The page shown now: the empty view, the no-result view or the list.
    QWidget* shownPage() const;

    // Reads the groups from the listing again, then filters them.
    void refresh();
    // Filters the groups read last by the search now.
    void refilter();

private:
    AppModel& model_;
    ViewEnvironment environment_;
    std::shared_ptr<const TodoLists> lists_;
    QStackedLayout* pages_;
    TodoEmptyView* empty_;
    SearchNoResult* noResult_;
    TodoList* list_;
};

} // namespace norvalle
