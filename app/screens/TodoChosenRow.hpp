#pragma once

#include "app/model/listing/Listing.hpp"
#include "app/presentation/gui/ViewEnvironment.hpp"
#include "app/views/AppModelThingViews.hpp"

#include <QMessageBox>
#include <QPointer>
#include <QWidget>
#include <functional>

// The widgets of the chosen to-do row, laid over its painted line: at the line's end the
// share and edit buttons and, for a thing that can be bookmarked, its bookmark; under
// the line the thing's action buttons, whose done asks first. A click on its free room
// chooses the thing again, a double click opens it, as on the painted rows.
namespace norvalle {

class AppModel;
class BookmarkButton;
class CardActions;

class TodoChosenRow final : public QWidget {
public:
    TodoChosenRow(AppModel& model, const ViewEnvironment& environment, const Entry& entry,
                  QWidget* parent = nullptr);

    const std::string& trackerId() const { return entry_.tracker().id; }
    const Entry& entry() const { return entry_; }
    CardActions* actions() const { return actions_; }
    BookmarkButton* bookmark() const { return bookmark_; }
    // The done question while it is open.
    QMessageBox* doneConfirmation() const { return confirmation_; }
    void setHovered(bool hovered);

    // The width the share, edit and bookmark buttons take at the line's end.
    int buttonsWidth() const;
    // Lays the buttons at the end of `line` and the actions in `actions` (both in the
    // widget's own coordinates).
    void place(const QRect& line, const QRect& actions);
    int actionsHeight(int width) const;

private:
    void confirmDone();

    AppModel& model_;
    AppModelThingViews views_;
    ViewEnvironment environment_;
    Entry entry_;
    QWidget* buttons_;
    BookmarkButton* bookmark_ = nullptr;
    CardActions* actions_;
    QPointer<QMessageBox> confirmation_;
};

} // namespace norvalle
