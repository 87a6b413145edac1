#pragma once

// A real model over a book in a temporary folder (today is Friday 14 March 2025), the
// thing views' reach into it, English texts and the widget environment.

#include "app/presentation/gui/Fonts.hpp"
#include "app/presentation/gui/Symbols.hpp"
#include "app/presentation/gui/ViewEnvironment.hpp"
#include "core/records/RecordEdits.hpp"
#include "tests/app/model/AppModelFixture.hpp"
#include "tests/app/presentation/TestApplication.hpp"
#include "tests/app/views/ModelThingViews.hpp"
#include "tests/support/GalleryLooks.hpp"
#include "tests/support/TestTexts.hpp"

namespace norvalle {

class ThingViewsFixture : public AppModelFixture {
public:
    UndoManager undo;
    std::unique_ptr<ModelThingViews> views;
    std::unique_ptr<CategoryStyles> styles;
    std::unique_ptr<Symbols> symbols;

    void SetUp() override {
        testing::application();
        AppModelFixture::SetUp();
        makeModel();
        model->attachUndoManager(&undo);
        views = std::make_unique<ModelThingViews>(*model);
        styles = std::make_unique<CategoryStyles>(
            loadOriginalCategories(std::filesystem::path(NORVALLE_RESOURCE_DIR) /
                                   "categories.json"),
            englishTexts().phrases());
        symbols = std::make_unique<Symbols>(NORVALLE_RESOURCE_DIR);
    }

    ViewEnvironment environment(TextSize size = TextSize::large) const {
        return {&englishTexts(), styles.get(), symbols.get(),
                std::make_shared<Look>(ColorScheme::light, TypeScale::fromDesktop(size))};
    }

    // The environment of a gallery look, the shipped fonts registered.
    ViewEnvironment environmentIn(const GalleryLook& look) const {
        registerFonts(NORVALLE_RESOURCE_DIR);
        ViewEnvironment env = environment(look.size);
        env.look->setScheme(look.scheme);
        env.texts = &textsIn(look.language);
        return env;
    }

    static CalendarDate day(const char* text) { return CalendarDate::parse(text); }

    // Stores a thing and its history in one commit.
    void store(const Tracker& tracker, const std::vector<Occurrence>& occurrences = {}) {
        model->commit([&](GlobalState& state, const std::string& stamp, const std::string& device) {
            state.trackers.insert_or_assign(tracker.id, Stamped<Tracker>(tracker, stamp, device));
            setOccurrences(state, tracker.id, occurrences, stamp, device);
        });
    }

    void remove(const std::string& trackerId) {
        model->commit([&](GlobalState& state, const std::string& stamp, const std::string& device) {
            deleteTracker(state, trackerId, stamp, device);
        });
    }

    // A task every month and an appointment every six months, both due.
    static Tracker task(const char* id) {
        return ActionFixture::thing(id, "Water the ficus",
                                    Schedule::interval(DateDuration::make(0, 1, 0, 0)));
    }
    static Tracker appointment(const char* id) {
        Tracker tracker = ActionFixture::thing(
            id, "Dentist", Schedule::interval(DateDuration::make(0, 6, 0, 0)), Mode::appointment);
        tracker.startDate = day("2024-01-01");
        return tracker;
    }

    // An open occurrence booked on 1 March for the day.
    static Occurrence bookedFor(const char* id, const char* appointment) {
        Occurrence occurrence;
        occurrence.id = id;
        occurrence.bookedOn = day("2025-03-01");
        occurrence.appointmentDate = day(appointment);
        return occurrence;
    }
};

} // namespace norvalle
