// The program's windows as a user first meets them: Ctrl+, opens the settings window on
// the tab the model holds, with every tab in its bar; the program and each sheet window
// bear their names; the thing's edit sheet shows its whole column.

#include "app/model/session/AppSession.hpp"
#include "app/pile/ItemDetailView.hpp"
#include "app/presentation/gui/BoundSheet.hpp"
#include "app/shell/SettingsWindow.hpp"
#include "tests/app/shell/ProgramWindowFixture.hpp"

#include <QApplication>
#include <QDialog>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace norvalle {
namespace {

class ProgramWindowsTest : public ProgramWindowFixture {
protected:
    void pressCtrlComma() {
        program->window().activateWindow();
        QApplication::setActiveWindow(&program->window());
        QTest::keyClick(&program->window(), Qt::Key_Comma, Qt::ControlModifier);
        settle();
    }
    static SettingsWindow* shownSettings() {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* settings = dynamic_cast<SettingsWindow*>(window);
                settings && settings->isVisible())
                return settings;
        return nullptr;
    }
    QDialog* sheet(RootSheets::Kind kind) const {
        auto* root = static_cast<RootView*>(program->window().content());
        return root->sheets().sheet(kind).dialog();
    }

    void openThing() {
        model->commit([](GlobalState& state, const std::string& stamp, const std::string& device) {
            const Tracker thing = ActionFixture::thing("t-1", "Water the plants", Schedule::once());
            state.trackers.insert_or_assign(thing.id, Stamped<Tracker>(thing, stamp, device));
        });
        model->session().setSelectedTrackerId("t-1");
        settle();
    }
};

TEST_F(ProgramWindowsTest, CtrlCommaOpensTheSettingsOnTheTabLastChosenOrAskedFor) {
    pressCtrlComma();
    SettingsWindow* settings = shownSettings();
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->shownTabs().size(), 6u);
    EXPECT_EQ(settings->tabs()->currentIndex(), 1) << "the agenda tab, the model's first";

    settings->tabs()->setCurrentIndex(5);
    settings->close();
    settle();
    ASSERT_FALSE(shownSettings());
    pressCtrlComma();
    ASSERT_EQ(shownSettings(), settings);
    EXPECT_EQ(settings->tabs()->currentIndex(), 5) << "the tab last chosen";

    settings->close();
    model->session().openSettings(SettingsTab::profile);
    settle();
    ASSERT_EQ(shownSettings(), settings);
    EXPECT_EQ(settings->tabs()->currentIndex(), 4) << "the tab asked for";
}

TEST_F(ProgramWindowsTest, TheProgramAndEachSheetWindowBearTheirNames) {
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), "Norvalle");

    model->openNewEvent();
    settle();
    ASSERT_TRUE(sheet(RootSheets::Kind::eventEditor));
    EXPECT_EQ(sheet(RootSheets::Kind::eventEditor)->windowTitle(), "New event");
    sheet(RootSheets::Kind::eventEditor)->reject();
    settle();

    model->session().setIsAdding(true);
    settle();
    QDialog* adding = sheet(RootSheets::Kind::addThing);
    ASSERT_TRUE(adding);
    EXPECT_EQ(adding->windowTitle(), "Add");
    adding->reject();
    settle();

    openThing();
    ASSERT_TRUE(sheet(RootSheets::Kind::thingDetail));
    EXPECT_EQ(sheet(RootSheets::Kind::thingDetail)->windowTitle(), "Edit");
}

// The edit sheet asks for the height of its whole column, and opens at that height where
// the screen has room for it: no question of the thing waits below a scroll.
TEST_F(ProgramWindowsTest, TheEditSheetOpensAsTallAsItsWholeColumn) {
    openThing();
    QDialog* detail = sheet(RootSheets::Kind::thingDetail);
    ASSERT_TRUE(detail);
    auto* view = detail->findChild<ItemDetailView*>();
    ASSERT_TRUE(view);
    const int free = detail->screen()->availableGeometry().height();
    EXPECT_EQ(detail->height(), std::min(view->sizeHint().height(), free))
        << "free " << free << " dialog hint " << detail->sizeHint().height();

    // At the height it asks for, nothing scrolls.
    CategoryStyles styles(checks->presentation.categories, englishTexts().phrases());
    styles.refresh(model->state().categories);
    ViewEnvironment env = environment();
    env.styles = &styles;
    ItemDetailView alone(*model, env, checks->formRules, NORVALLE_RESOURCE_DIR, "t-1", nullptr);
    alone.resize(alone.sizeHint());
    alone.show();
    settle();
    // The form's column is the view's only scroll area.
    auto* scroll = alone.findChild<QScrollArea*>();
    ASSERT_TRUE(scroll);
    EXPECT_EQ(scroll->verticalScrollBar()->maximum(), 0)
        << "asks " << alone.sizeHint().height() << ", column " << scroll->widget()->height();
    EXPECT_GT(alone.sizeHint().height(), 600) << "more than a scroll area's usual wish";
}

} // namespace
} // namespace norvalle
