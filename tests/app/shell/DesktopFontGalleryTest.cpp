// The program's windows after the desktop's font grows: the main screens (the agenda's week
// and month beside the pile, the contacts), a thing's edit sheet and the settings window,
// opened before or after, take the text size the font asks for, and are drawn to the
// build folder's shell-shots/ to be looked at; so are they after the desktop's text
// scaling grows to 1.5.

#include "app/agenda/WeekCanvas.hpp"
#include "app/model/session/AppSession.hpp"
#include "app/pile/PilePanel.hpp"
#include "app/presentation/gui/BoundSheet.hpp"
#include "app/presentation/gui/DesktopTypeScale.hpp"
#include "app/shell/SettingsWindow.hpp"
#include "app/shell/ToastOverlay.hpp"
#include "tests/app/shell/FilledProgramFixture.hpp"
#include "tests/app/shell/ProgramWindowFixture.hpp"
#include "tests/app/shell/SettledAnimations.hpp"
#include "tests/support/InkRows.hpp"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace norvalle {
namespace {

class DesktopFontGalleryTest : public ProgramWindowFixture,
                               public ::testing::WithParamInterface<double> {
protected:
    // The desktop's font set to the test's size, as a desktop tells the program.
    void growDesktopFont() {
        setDesktopFontSize(GetParam());
        settle();
    }
    std::string name(const std::string& what) const {
        return "desktop-font-" + std::to_string(static_cast<int>(GetParam())) + "pt-" + what;
    }
    QDialog* sheet(RootSheets::Kind kind) const {
        auto* root = static_cast<RootView*>(program->window().content());
        return root->sheets().sheet(kind).dialog();
    }

    void addThing() {
        model->commit([](GlobalState& state, const std::string& stamp, const std::string& device) {
            const Tracker thing =
                ActionFixture::thing("t-1", "Water the plants on the balcony", Schedule::once());
            state.trackers.insert_or_assign(thing.id, Stamped<Tracker>(thing, stamp, device));
        });
        settle();
    }
    // The settings window as Ctrl+, opens it; none when it did not open.
    SettingsWindow* openSettings() {
        program->window().activateWindow();
        QApplication::setActiveWindow(&program->window());
        QTest::keyClick(&program->window(), Qt::Key_Comma, Qt::ControlModifier);
        settle();
        return testing::shownWindow<SettingsWindow>();
    }
};

TEST_P(DesktopFontGalleryTest, TheMainScreensTheEditSheetAndTheSettingsTakeTheFontsSize) {
    addThing();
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

    SettingsWindow* settings = openSettings();
    ASSERT_TRUE(settings);
    for (int tab : {0, 1, 3}) {
        settings->tabs()->setCurrentIndex(tab);
        settle();
        shoot(*settings, name("settings-" + std::to_string(tab)));
    }
}

// The settings window and a thing's edit sheet open while the font grows take the new
// size in place, and the pictures show them grown with it.
TEST_P(DesktopFontGalleryTest, TheOpenSettingsAndEditSheetGrowWithTheFont) {
    addThing();
    SettingsWindow* settings = openSettings();
    ASSERT_TRUE(settings);
    settings->tabs()->setCurrentIndex(1);
    settle();
    QWidget* agendaTab = settings->tabs()->currentWidget();
    const int usualWidth = settings->width();
    model->session().setSelectedTrackerId("t-1");
    settle();
    QDialog* edit = sheet(RootSheets::Kind::thingDetail);
    ASSERT_TRUE(edit);
    const int usualEditWidth = edit->width();

    growDesktopFont();
    EXPECT_EQ(settings->tabs()->currentWidget(), agendaTab) << "the tab is kept, not made anew";
    EXPECT_EQ(sheet(RootSheets::Kind::thingDetail), edit);
    shoot(*settings, name("settings-open"));
    shoot(*edit, name("edit-sheet-open"));
    EXPECT_GE(settings->width(), usualWidth);
    EXPECT_GE(edit->width(), usualEditWidth);
}

// The event editor opens as tall as its fields ask, where the desktop's usual share of a
// short screen would squeeze them and cut their text.
TEST_P(DesktopFontGalleryTest, TheEventEditorDrawsItsFieldsWhole) {
    growDesktopFont();
    model->openNewEvent();
    settle();
    QDialog* editor = sheet(RootSheets::Kind::eventEditor);
    ASSERT_TRUE(editor);
    const int free = editor->screen()->availableGeometry().height();
    EXPECT_EQ(editor->height(), std::min(editor->sizeHint().height(), free));
    shoot(*editor, name("event-editor"));
    const QList<QLineEdit*> fields = editor->findChildren<QLineEdit*>();
    ASSERT_FALSE(fields.empty());
    for (QLineEdit* field : fields) {
        if (!field->isVisible())
            continue;
        field->setText(QStringLiteral("Ågpjlé Þyq"));
        field->clearFocus();
        QLineEdit alone(field->text());
        alone.setFont(field->font());
        alone.resize(field->width(), alone.sizeHint().height());
        const auto [top, bottom] = darkInkRows(field->grab().toImage());
        const auto [wholeTop, wholeBottom] = darkInkRows(alone.grab().toImage());
        EXPECT_NEAR(bottom - top, wholeBottom - wholeTop, 1) << "a field's text is cut";
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, DesktopFontGalleryTest, ::testing::Values(14.0, 20.0),
                         [](const auto& info) {
                             return std::to_string(static_cast<int>(info.param)) + "pt";
                         });

// The windows after the desktop's text scaling grows to 1.5 while they are open, as the
// portal tells it: the week with its short blocks, the pile with the backup offer, a toast,
// a thing's sheet and the settings' tabs, drawn to shell-shots/scaling-1.5-*.png.
class TextScalingGalleryTest : public FilledProgramFixture {
protected:
    void SetUp() override { setUp(); }
};

TEST_F(TextScalingGalleryTest, TheWeekThePileAToastASheetAndTheSettingsAtOneAndAHalf) {
    model->showToast("Water the plants on the balcony moved to Thursday", std::nullopt,
                     Toast::Button::redo);
    settleWindow(program->window());
    growDesktopText(1.5, false);
    EXPECT_EQ(program->look().type().size(), TextSize::accessibility1);
    settleWindow(program->window());
    ASSERT_TRUE(root().toasts()->toastView());
    shoot(program->window(), "scaling-1.5-toast");

    model->clearToast();
    settleWindow(program->window());
    shoot(program->window(), "scaling-1.5-week-short-blocks");
    WeekCanvas* canvas = program->window().findChild<WeekCanvas*>();
    ASSERT_TRUE(canvas);
    shoot(*canvas, "scaling-1.5-week-blocks");
    auto* pile = program->window().findChild<PilePanel*>();
    ASSERT_TRUE(pile);
    ASSERT_TRUE(pile->findChild<QWidget*>("backup.offer"));
    shoot(*pile, "scaling-1.5-pile-backup-card");

    model->session().setSelectedTrackerId("t-plants");
    settle();
    QDialog* thing = sheet(RootSheets::Kind::thingDetail);
    ASSERT_TRUE(thing);
    shoot(*thing, "scaling-1.5-thing-sheet");
    thing->reject();
    SettingsWindow* settings = openSettings();
    ASSERT_TRUE(settings);
    for (int tab = 0; tab < settings->tabs()->count(); ++tab) {
        settings->tabs()->setCurrentIndex(tab);
        settleWindow(*settings);
        shoot(*settings, "scaling-1.5-settings-" + std::to_string(tab));
    }
}

} // namespace
} // namespace norvalle
