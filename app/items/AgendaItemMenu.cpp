/*
 * Fills a context menu according to which alternative the item's selection holds: a booking, a
 * calendar event or a completion; with another alternative the menu stays as it was. Entries
 * appear in the order they are added, and what they do runs later, when one is triggered, through
 * the session or the model.
 */
#include "app/items/AgendaItemMenu.hpp"

#include "app/items/PanelViewMenuItems.hpp"
#include "app/model/AppModel.hpp"
#include "app/model/session/AppSession.hpp"
#include "app/presentation/gui/PlainMenuText.hpp"

namespace norvalle {
namespace {

class MenuFiller {
public:
    MenuFiller(QMenu& menu, AppModel& model, const ViewEnvironment& environment)
        : menu_(menu), model_(model), environment_(environment) {}

    void add(const std::string& text, std::function<void()> act) {
        QAction* action = menu_.addAction(plainMenuText(QString::fromStdString(text)));
        // With the menu as context object the connection ends when the menu is destroyed.
        QObject::connect(action, &QAction::triggered, &menu_, std::move(act));
    }
    void addKey(std::string_view key, std::function<void()> act) {
        add(environment_.phrases().text(key), std::move(act));
    }
    void addEdit(const AgendaEvent& event) {
        addKey("edit.menu", [this, event] { showEvent(event); });
    }
    void addOpen(const std::optional<std::string>& title, const std::string& trackerId) {
        if (!title) {
            return;
        }
        // A local reference lets the action capture the model directly, along with its own copy of
        // trackerId.
        AppModel& model = model_;
        add(environment_.phrases().sentence("menu.open", {*title}),
            [&model, trackerId] { model.session().setSelectedTrackerId(trackerId); });
    }
    void addDelete(const Selection& selection) {
        AppModel& model = model_;
        addKey("edit.delete", [&model, selection] {
            // deleteSelection() takes no argument and works on the session's selection, so that is
            // set when the entry is triggered and not when the menu is built.
            model.session().setSelection(selection);
            if (!model.deleteSelection()) {
                model.deleteSelectionHint();
            }
        });
    }
    void showEvent(const AgendaEvent& event) {
        model_.session().setEventSheet(EventSheet{EventSheet::Edit{event}});
    }

    QMenu& menu_;
    AppModel& model_;
    const ViewEnvironment& environment_;
};

} // namespace

void addAgendaItemMenu(QMenu& menu, AppModel& model, const ViewEnvironment& environment,
                       const AgendaItemMenuFor& item) {
    MenuFiller fill(menu, model, environment);
    const auto& value = item.selection.value;
    if (const auto* booking = std::get_if<Selection::Booking>(&value)) {
        if (item.event) {
            fill.addEdit(*item.event);
        }
        fill.addOpen(item.title, booking->trackerId);
        addPanelViewMenuItems(menu, model, environment, booking->trackerId);
        menu.addSeparator();
        fill.addDelete(item.selection);
    } else if (const auto* shown = std::get_if<Selection::EventItem>(&value)) {
        if (model.isOwnEvent(shown->event)) {
            fill.addEdit(shown->event);
            fill.addDelete(item.selection);
        } else {
            // The action needs its own copy, as shown points into the caller's item. The entry
            // opens the same sheet as the edit entry does, and no delete entry is offered.
            const AgendaEvent event = shown->event;
            fill.addKey("event.show", [&model, event] {
                model.session().setEventSheet(EventSheet{EventSheet::Edit{event}});
            });
        }
    } else if (const auto* done = std::get_if<Selection::Done>(&value)) {
        // The tracker comes from the done slot and not from the selection; without a slot nothing
        // has been added yet, so returning leaves the menu untouched.
        const auto slot = model.doneSlot(done->occurrenceId);
        if (!slot) {
            return;
        }
        fill.addOpen(item.title, slot->trackerId);
        addPanelViewMenuItems(menu, model, environment, slot->trackerId);
        menu.addSeparator();
        const std::string occurrenceId = done->occurrenceId;
        const std::string trackerId = slot->trackerId;
        fill.addKey("action.notDone", [&model, occurrenceId, trackerId] {
            model.removeDone(occurrenceId, trackerId);
        });
    }
}

} // namespace norvalle
