#pragma once

// The pile's model with a sheet of one thing opened in a dialog of its own, as the main
// window shows it, and the shipped form rules.

#include "app/editor/FormRules.hpp"
#include "app/pile/ItemDetailView.hpp"
#include "tests/app/pile/PileFixture.hpp"

#include <QApplication>
#include <QDialog>
#include <QVBoxLayout>

namespace norvalle {

class DetailFixture : public PileFixture {
public:
    const FormRules rules = FormRules::load(NORVALLE_RESOURCE_DIR);
    // The window the sheet opens over, when a test sets one.
    std::unique_ptr<QWidget> mainWindow;
    std::unique_ptr<QDialog> dialog;
    ItemDetailView* sheet = nullptr;
    int finished = 0;

    // Opens the sheet as the main window does, once the selection and question are stored.
    void open(const std::string& trackerId, std::optional<ThingQuestion> question = std::nullopt,
              const ViewEnvironment* env = nullptr) {
        session().setSelectedTrackerId(trackerId);
        session().setThingQuestion(question);
        dialog = mainWindow ? std::make_unique<QDialog>(mainWindow.get(), Qt::Sheet)
                            : std::make_unique<QDialog>();
        auto* column = new QVBoxLayout(dialog.get());
        column->setContentsMargins(0, 0, 0, 0);
        sheet = new ItemDetailView(*model, env ? *env : environment(TextSize::large), rules,
                                   NORVALLE_RESOURCE_DIR, trackerId, dialog.get());
        column->addWidget(sheet);
        QObject::connect(dialog.get(), &QDialog::finished, [this] { ++finished; });
        dialog->open();
        settle();
    }
    static void settle() {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }
    // French texts, for the sentences whose filled-in day ends with a full stop.
    static const LocaleTexts& frenchTexts() {
        static const LocaleTexts french(NORVALLE_TRANSLATION_DIR, DisplayLocale{"fr", "FR"});
        return french;
    }
    ViewEnvironment frenchEnvironment() const {
        ViewEnvironment env = environment(TextSize::large);
        env.texts = &frenchTexts();
        return env;
    }
    // The thing's occurrences as stored.
    std::vector<Occurrence> occurrencesOf(const std::string& trackerId) const {
        std::vector<Occurrence> found;
        for (const auto& [id, record] : model->state().occurrences)
            if (record.value.trackerId == trackerId)
                found.push_back(record.value.occurrence);
        return found;
    }
    template <class T> T* shown() const { return dynamic_cast<T*>(sheet->form()); }
};

} // namespace norvalle
