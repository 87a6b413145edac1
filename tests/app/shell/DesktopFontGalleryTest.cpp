// The program's windows after the desktop's font grows while they are open: the main
// screens (the agenda's week and month beside the pile, the contacts), a thing's edit sheet
// and the settings window take the text size the font asks for, and are drawn to the build
// folder's shell-shots/ to be looked at.

#include "app/model/session/AppSession.hpp"
#include "app/presentation/gui/BoundSheet.hpp"
#include "app/presentation/gui/DesktopTypeScale.hpp"
#include "app/shell/SettingsWindow.hpp"
#include "tests/app/shell/ProgramWindowFixture.hpp"

#include <QApplication>
#include <QDialog>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace norvalle {
namespace {

class DesktopFontGalleryTest : public ProgramWindowFixture,
                               public ::testing::WithParamInterface<double> {
protected:
    void SetUp() override {
        ProgramWindowFixture::SetUp();
        desktop_ = QApplication::font();
    }
    void TearDown() override {
        ProgramWindowFixture::TearDown();
        QApplication::setFont(desktop_);
    }

    // The desktop's font set to the test's size, as a desktop tells the program.
    void growDesktopFont() {
        QFont font = desktop_;
        font.setPointSizeF(GetParam());
        QApplication::setFont(font);
        settle();
    }
    std::string name(const std::string& what) const {
        return "desktop-font-" + std::to_string(static_cast<int>(GetParam())) + "pt-" + what;
    }
    QDialog* sheet(RootSheets::Kind kind) const {
        auto* root = static_cast<RootView*>(program->window().content());
        return root->sheets().sheet(kind).dialog();
    }

    QFont desktop_;
};

TEST_P(DesktopFontGalleryTest, TheMainScreensTheEditSheetAndTheSettingsTakeTheFontsSize) {
    model->commit([](GlobalState& state, const std::string& stamp, const std::string& device) {
        const Tracker thing =
            ActionFixture::thing("t-1", "Water the plants on the balcony", Schedule::once());
        state.trackers.insert_or_assign(thing.id, Stamped<Tracker>(thing, stamp, device));
    });
    settle();
    auto* root = static_cast<RootView*>(program->window().content());
    QWidget* agenda = root->screenView();
    const double usualBody = root->addMenu()->font().pointSizeF();
    growDesktopFont();
    EXPECT_EQ(root->screenView(), agenda) << "the screen is kept, not made anew";
    const TypeScale grown = desktopTypeScale(QApplication::font(), std::nullopt);
    EXPECT_EQ(grown.size(), textSizeForScaling(GetParam() / usualDesktopPointSize));
    EXPECT_EQ(root->addMenu()->font().pointSizeF(), grown.font(TextStyle::body).pointSizeF());
    EXPECT_GT(root->addMenu()->font().pointSizeF(), usualBody);

    model->session().setAgendaMode(AgendaMode::week);
    settle();
    shoot(program->window(), name("agenda-week"));
    model->session().setAgendaMode(AgendaMode::month);
    settle();
    shoot(program->window(), name("agenda-month"));
    model->session().setScreen(Screen::contacts);
    settle();
    shoot(program->window(), name("contacts"));

    model->session().setSelectedTrackerId("t-1");
    settle();
    QDialog* edit = sheet(RootSheets::Kind::thingDetail);
    ASSERT_TRUE(edit);
    shoot(*edit, name("edit-sheet"));
    edit->reject();
    settle();

    program->window().activateWindow();
    QApplication::setActiveWindow(&program->window());
    QTest::keyClick(&program->window(), Qt::Key_Comma, Qt::ControlModifier);
    settle();
    SettingsWindow* settings = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* shown = dynamic_cast<SettingsWindow*>(window); shown && shown->isVisible())
            settings = shown;
    ASSERT_TRUE(settings);
    for (int tab : {0, 1, 3}) {
        settings->tabs()->setCurrentIndex(tab);
        settle();
        shoot(*settings, name("settings-" + std::to_string(tab)));
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, DesktopFontGalleryTest, ::testing::Values(14.0, 20.0),
                         [](const auto& info) {
                             return std::to_string(static_cast<int>(info.param)) + "pt";
                         });

} // namespace
} // namespace norvalle
