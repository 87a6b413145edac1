#pragma once

#include "app/presentation/gui/ViewEnvironment.hpp"
#include "app/views/ThingViewsModel.hpp"

#include <QMenu>
#include <string>

// The context menu of a thing wherever it is shown as an item: the card's actions that
// apply to the thing today, in a fixed order.
namespace norvalle {

// The items are built each time the menu is about to show, from the thing as the
// listing has it then: a thing gone meanwhile gives an empty menu, never a stale one.
// Plain text items without icons; a title's "&" is never a shortcut here, since no
// item shows a title.
class ThingMenu : public QMenu {
    Q_OBJECT

public:
    // Written in the environment's texts, in its body font.
    ThingMenu(ThingViewsModel& model, const ViewEnvironment& environment, std::string trackerId,
              QWidget* parent = nullptr);

    // Builds the items from the thing as it stands now (what aboutToShow does).
    void rebuild();

private:
    void addItem(std::string_view key, std::function<void()> act);
    void open(std::optional<ThingQuestion> question);

    ThingViewsModel& model_;
    const LocaleTexts& texts_;
    std::string trackerId_;
};

} // namespace norvalle
