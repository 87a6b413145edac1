/*
 * Offers a thing's actions as menu items, rebuilt from the model before each showing. What the
 * engine offers for the thing's cycle and rule decides which items appear. Some items apply an
 * action at once, while others select the thing and leave a question open on it. Items hold the
 * thing's identifier rather than the entry, so a click acts on the thing as the model has it then.
 */
#include "app/views/ThingMenu.hpp"

#include "app/presentation/ActionTexts.hpp"
#include "app/presentation/gui/LookFollowing.hpp"
#include "app/presentation/gui/PlainMenuText.hpp"
#include "core/agenda/Offers.hpp"

namespace norvalle {
namespace {

QString menuText(const std::string& text) {
    return plainMenuText(QString::fromStdString(text));
}

} // namespace

ThingMenu::ThingMenu(ThingViewsModel& model, const ViewEnvironment& environment,
                     std::string trackerId, QWidget* parent)
    : QMenu(parent), model_(model), texts_(*environment.texts), trackerId_(std::move(trackerId)) {
    followFont(*this, environment, TextStyle::body);
    connect(this, &QMenu::aboutToShow, this, [this] { rebuild(); });
}

void ThingMenu::addItem(std::string_view key, std::function<void()> act) {
    QAction* action = addAction(menuText(texts_.phrases().text(key)));
    connect(action, &QAction::triggered, this, std::move(act));
}

void ThingMenu::open(std::optional<ThingQuestion> question) {
    // Selecting comes first: choosing another thing closes an open question, so a question set
    // before it would be lost.
    model_.setSelectedTrackerId(trackerId_);
    if (question) {
        model_.setThingQuestion(question);
    } else if (model_.thingQuestion()) {
        // Reached for a plain opening when the thing was already selected and its question is
        // still open.
        model_.setThingQuestion(std::nullopt);
    }
}

void ThingMenu::rebuild() {
    clear();
    const auto thing = model_.entry(trackerId_);
    if (!thing) {
        return;
    }
    const Offers offers = Offers::make(thing->cycle(), thing->tracker().rule);
    // The returned callback holds its own copy of the action, since it runs long after this
    // rebuild has returned.
    const auto apply = [this](Action action) {
        return [this, action] { model_.applyAction(action, trackerId_); };
    };
    if (offers.book) {
        addItem("card.book", [this] { open(ThingQuestion::book); });
        addItem("action.alreadyDone", [this] { open(ThingQuestion::alreadyDone); });
        addSeparator();
    }
    if (offers.panelDrop) {
        // Added without addItem, which takes a phrase key, because this label is already worded
        // for the kind of drop.
        QAction* action = addAction(menuText(panelDropLabel(texts_, *offers.panelDrop)));
        const Action run = *offers.panelDrop == PanelDrop::notDone ? Action::notDone(std::nullopt)
                                                                   : Action::cancelAppointment();
        connect(action, &QAction::triggered, this, apply(run));
    }
    if (offers.notDone) {
        addItem("action.notDone", apply(Action::notDone(std::nullopt)));
    }
    if (offers.skip) {
        addItem("action.skip", apply(Action::skipCycle()));
    }
    if (offers.bookmark) {
        // The label is chosen when the menu is built, but the click toggles whatever state the
        // bookmark has by then.
        addItem(thing->cycle().bookmarked ? "bookmark.remove" : "bookmark.add",
                [this] { model_.toggleBookmark(trackerId_); });
    }
    // Sharing and editing depend on no offer, so a listed thing has at least these two items.
    addItem("share.menu", [this] { open(ThingQuestion::share); });
    addItem("edit.menu", [this] { open(std::nullopt); });
}

} // namespace norvalle
