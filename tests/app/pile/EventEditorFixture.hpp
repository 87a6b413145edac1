#pragma once

// The event editor over the model of the drop tests (Paris time, the calendars "Family",
// "Holidays" (read only) and "Work" (the default), the boiler booked on 20 March at
// 09:00), opened in a dialog of its own as the main window shows it.

#include "app/pile/EventEditorSheet.hpp"
#include "app/presentation/gui/Symbols.hpp"
#include "app/presentation/gui/ViewEnvironment.hpp"
#include "tests/app/model/operations/DropsFixture.hpp"
#include "tests/app/presentation/TestApplication.hpp"

#include <QApplication>
#include <QDialog>
#include <QVBoxLayout>

namespace norvalle {

class EventEditorFixture : public DropsFixture {
public:
    std::unique_ptr<CategoryStyles> styles;
    std::unique_ptr<Symbols> symbols;
    std::unique_ptr<QDialog> dialog;
    EventEditorSheet* sheet = nullptr;
    int finished = 0;

    void SetUp() override {
        testing::application();
        DropsFixture::SetUp();
        styles = std::make_unique<CategoryStyles>(
            loadOriginalCategories(std::filesystem::path(NORVALLE_RESOURCE_DIR) /
                                   "categories.json"),
            englishTexts().phrases());
        symbols = std::make_unique<Symbols>(NORVALLE_RESOURCE_DIR);
    }

    ViewEnvironment environment(TextSize size = TextSize::large,
                                ColorScheme scheme = ColorScheme::light) const {
        return {&englishTexts(), styles.get(), symbols.get(),
                std::make_shared<Look>(scheme, TypeScale::fromDesktop(size))};
    }

    // Opens the editor as the main window does once the sheet is stored.
    void open(EventSheet opened, const ViewEnvironment* env = nullptr) {
        model->session().setEventSheet(opened);
        dialog = std::make_unique<QDialog>();
        auto* column = new QVBoxLayout(dialog.get());
        column->setContentsMargins(0, 0, 0, 0);
        sheet = new EventEditorSheet(*model, env ? *env : environment(), *calendar,
                                     std::move(opened), dialog.get());
        column->addWidget(sheet);
        QObject::connect(dialog.get(), &QDialog::finished, [this] { ++finished; });
        dialog->open();
        settle();
    }
    void openNew(const char* on, std::int64_t minutes, std::int64_t length) {
        open(EventSheet{EventSheet::New{day(on), WallTime{minutes}, length}});
    }
    void openEdit(const AgendaEvent& event) { open(EventSheet{EventSheet::Edit{event}}); }

    static void settle() {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }
    // The draft's start or end as the Paris clock shows it.
    LocalDateTime wall(Instant moment) const {
        return {paris.day(moment), paris.wallTime(moment).minutes};
    }
    // The event that stands for the boiler's booking.
    AgendaEvent boilerBooking() {
        AgendaEvent event = timedEvent("2025-03-20", 540, 600);
        event.eventIdentifier = *bookingEventIds.begin();
        event.title = "Boiler";
        return event;
    }
};

} // namespace norvalle
