#pragma once

// The to-do screen over a real model (today is Friday 14 March 2025) with an undo
// manager, and things in each urgency group: "t-late" (a monthly task from January never
// done), "t-month" (monthly, done on 1 March), "t-quarter" (every three months, done on
// 1 February) and "t-later" (yearly, done on 1 March, for the contact Ann Lee).

#include "app/model/session/AppSession.hpp"
#include "app/screens/TodoList.hpp"
#include "app/screens/TodoListView.hpp"
#include "core/records/RecordEdits.hpp"
#include "tests/app/model/state/ActionFixture.hpp"
#include "tests/app/screens/ScreenFixture.hpp"

namespace norvalle {

class TodoFixture : public ScreenFixture {
public:
    UndoManager undo;
    std::string ann;

    void SetUp() override {
        ScreenFixture::SetUp();
        model->attachUndoManager(&undo);
    }

    void remakeModel() {
        makeModel();
        model->attachUndoManager(&undo);
    }

    static CalendarDate day(const char* text) { return CalendarDate::parse(text); }

    void store(const Tracker& tracker, const std::vector<Occurrence>& occurrences = {}) {
        model->commit([&](GlobalState& state, const std::string& stamp, const std::string& device) {
            state.trackers.insert_or_assign(tracker.id, Stamped<Tracker>(tracker, stamp, device));
            setOccurrences(state, tracker.id, occurrences, stamp, device);
        });
    }

    static Tracker thing(const char* id, const char* title, DateDuration every,
                         const char* category = "home") {
        Tracker tracker = ActionFixture::thing(id, title, Schedule::interval(every));
        tracker.category = category;
        return tracker;
    }

    void storeThings() {
        ann = addContact("Ann", "Lee");
        store(thing("t-late", "Water the ficus", DateDuration::make(0, 1, 0, 0)));
        store(thing("t-month", "Sweep the chimney", DateDuration::make(0, 1, 0, 0)),
              {ActionFixture::doneOn("o-m", "2025-03-01")});
        store(thing("t-quarter", "Clean the gutters", DateDuration::make(0, 3, 0, 0), "car"),
              {ActionFixture::doneOn("o-q", "2025-02-01")});
        Tracker later = thing("t-later", "Eye test", DateDuration::make(1, 0, 0, 0), "health");
        later.contactId = ann;
        store(later, {ActionFixture::doneOn("o-l", "2025-03-01")});
        model->clearToast();
        undo.removeAll();
    }

    std::unique_ptr<TodoListView> makeView(TodoListView::Parts parts = {},
                                           ViewEnvironment env = {}) {
        if (!env.texts)
            env = screenEnvironment();
        auto view = std::make_unique<TodoListView>(*model, env, std::move(parts));
        view->resize(700, 800);
        view->show();
        settle();
        return view;
    }

    static std::vector<std::string> rowKeys(const TodoListView& view) {
        std::vector<std::string> keys;
        for (const TodoRow& row : view.list()->rows().rows())
            keys.push_back(row.key);
        return keys;
    }
};

} // namespace norvalle
