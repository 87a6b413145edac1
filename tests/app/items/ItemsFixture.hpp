#pragma once

// The drops fixture's model (the appointment thing "t-dentist", the task "t-ficus" done
// on 10 March, "t-boiler" booked on 20 March; today is Friday 14 March 2025) in an
// offscreen application, with English texts and the widget environment.

#include "app/presentation/gui/Symbols.hpp"
#include "app/presentation/gui/ViewEnvironment.hpp"
#include "tests/app/model/operations/DropsFixture.hpp"
#include "tests/app/presentation/TestApplication.hpp"

#include <QMouseEvent>
#include <QWidget>

namespace norvalle {

class ItemsFixture : public DropsFixture {
public:
    std::unique_ptr<CategoryStyles> styles;
    std::unique_ptr<Symbols> symbols;

    void SetUp() override {
        testing::application();
        DropsFixture::SetUp();
        styles = std::make_unique<CategoryStyles>(
            loadOriginalCategories(std::filesystem::path(NORVALLE_RESOURCE_DIR) /
                                   "categories.json"),
            englishTexts().phrases());
        symbols = std::make_unique<Symbols>(NORVALLE_RESOURCE_DIR);
        model->clearToast();
    }

    ViewEnvironment environment() const {
        return {&englishTexts(), styles.get(), symbols.get(),
                std::make_shared<Look>(ColorScheme::light, TypeScale::fromDesktop())};
    }

    std::optional<std::string> toastText() const {
        return model->toast() ? std::optional(model->toast()->message) : std::nullopt;
    }

    // A left-button mouse event at a point of the widget, sent through the application.
    static void mouse(QWidget& widget, QEvent::Type type, QPoint at) {
        const Qt::MouseButtons held =
            type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
        QMouseEvent event(type, at, widget.mapToGlobal(at),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held,
                          Qt::NoModifier);
        QApplication::sendEvent(&widget, &event);
    }
};

} // namespace norvalle
