// Renders the event editor for a new event, an event it may only show and a repeating
// event, light and dark, in French and English, at the standard and an accessibility
// size, as PNG files in the build folder's gallery/.

#include "app/pile/WallMomentPicker.hpp"
#include "app/presentation/gui/Fonts.hpp"
#include "tests/app/pile/EventEditorFixture.hpp"
#include "tests/support/GalleryLooks.hpp"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace norvalle {
namespace {

class EventEditorGalleryTest : public EventEditorFixture,
                               public ::testing::WithParamInterface<GalleryLook> {
protected:
    ViewEnvironment env;

    void SetUp() override {
        EventEditorFixture::SetUp();
        registerFonts(NORVALLE_RESOURCE_DIR);
        const GalleryLook& look = GetParam();
        env = environment(look.size, look.scheme);
        env.texts = &textsIn(look.language);
    }
    void shot(const std::string& name) {
        settle();
        // As tall as its content, as the main window opens the editor.
        dialog->resize(dialog->sizeHint());
        settle();
        const QImage image = dialog->grab().toImage();
        std::filesystem::create_directories(NORVALLE_GALLERY_DIR);
        const auto file = std::filesystem::path(NORVALLE_GALLERY_DIR) /
                          ("event-editor-" + name + "-" + GetParam().name + ".png");
        EXPECT_TRUE(image.save(QString::fromStdString(file.string())));
        EXPECT_EQ(image.width() / image.devicePixelRatio(), 480) << name;
    }
};

TEST_P(EventEditorGalleryTest, RendersANewAShownAndARepeatingEvent) {
    open(EventSheet{EventSheet::New{day("2025-03-18"), WallTime{570}, 45}}, &env);
    sheet->titleField()->setText("Concert");
    shot("new");

    // An end typed before the start is refused, and the field says why.
    open(EventSheet{EventSheet::New{day("2025-03-18"), WallTime{570}, 45}}, &env);
    sheet->titleField()->setText("Concert");
    sheet->endPicker()->selectAll();
    QTest::keyClicks(sheet->endPicker(),
                     GetParam().language == "fr" ? "18/03/2025 08:00" : "3/18/2025 8:00 AM");
    QTest::keyClick(sheet->endPicker(), Qt::Key_Tab);
    shot("refused-end");

    open(EventSheet{EventSheet::Edit{storedEvent("2025-03-18", 600, 660, "cal-family")}}, &env);
    shot("read-only");

    model->setErrorMessage(env.text("event.saveFailed").toStdString());
    open(EventSheet{EventSheet::Edit{storedEvent("2025-03-19", 600, 660, "cal-work", true)}}, &env);
    shot("repeating");
    model->setErrorMessage(std::nullopt);

    open(EventSheet{EventSheet::Edit{boilerBooking()}}, &env);
    shot("booking");
}

INSTANTIATE_TEST_SUITE_P(Looks, EventEditorGalleryTest, ::testing::ValuesIn(pileGalleryLooks()),
                         underscoredName);

} // namespace
} // namespace norvalle
