// The program's windows as a user first meets them: Ctrl+, opens the settings window on
// the tab the model holds, with every tab in its bar, centred over the main window, and
// Escape closes it; the program and each sheet window bear their names; the thing's edit
// sheet shows its whole column.

#include "app/model/session/AppSession.hpp"
#include "app/pile/ItemDetailView.hpp"
#include "app/presentation/gui/BoundSheet.hpp"
#include "app/shell/SettingsWindow.hpp"
#include "tests/app/shell/ProgramWindowFixture.hpp"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QWindow>
#include <algorithm>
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
    SettingsWindow* settings = testing::shownWindow<SettingsWindow>();
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->shownTabs().size(), 6u);
    EXPECT_EQ(settings->tabs()->currentIndex(), 1) << "the agenda tab, the model's first";

    settings->tabs()->setCurrentIndex(5);
    settings->close();
    settle();
    ASSERT_FALSE(testing::shownWindow<SettingsWindow>());
    pressCtrlComma();
    ASSERT_EQ(testing::shownWindow<SettingsWindow>(), settings);
    EXPECT_EQ(settings->tabs()->currentIndex(), 5) << "the tab last chosen";

    settings->close();
    model->session().openSettings(SettingsTab::profile);
    settle();
    ASSERT_EQ(testing::shownWindow<SettingsWindow>(), settings);
    EXPECT_EQ(settings->tabs()->currentIndex(), 4) << "the tab asked for";
}

// A window of the main window's, centred on it each time it opens, wherever it was
// moved before; Escape from any part of it closes it.
TEST_F(ProgramWindowsTest, TheSettingsOpenCentredOverTheMainWindowAndEscapeClosesThem) {
    MainWindow& window = program->window();
    window.move(120, 0);
    settle();
    const QRect screen = window.screen()->availableGeometry();
    for (const bool fromAField : {false, true}) {
        pressCtrlComma();
        SettingsWindow* settings = testing::shownWindow<SettingsWindow>();
        ASSERT_TRUE(settings);
        EXPECT_EQ(settings->parentWidget(), &window);
        ASSERT_TRUE(settings->windowHandle());
        EXPECT_EQ(settings->windowHandle()->transientParent(), window.windowHandle());
        // X11 writes WM_TRANSIENT_FOR, which keeps it over the main window, only for a
        // dialog's type, not a plain window's.
        EXPECT_EQ(settings->windowType(), Qt::Dialog);
        EXPECT_EQ(settings->windowHandle()->type(), Qt::Dialog);
        // Centred, unless that would take its side or its bottom off the screen: the main
        // window here is wider than the screen and stands near its right edge.
        const QRect frame = settings->frameGeometry();
        const int centredLeft = window.frameGeometry().center().x() - frame.width() / 2;
        EXPECT_NEAR(
            frame.left(),
            std::max(screen.left(), std::min(centredLeft, screen.right() + 1 - frame.width())), 1);
        const int centredTop = window.frameGeometry().center().y() - frame.height() / 2;
        EXPECT_NEAR(
            frame.top(),
            std::max(screen.top(), std::min(centredTop, screen.bottom() + 1 - frame.height())), 1);

        QApplication::setActiveWindow(settings);
        settle();
        // From the tab bar, which has the focus first, or from a field of the tab.
        if (fromAField) {
            auto* field = settings->tabs()->currentWidget()->findChild<QComboBox*>();
            ASSERT_TRUE(field);
            field->setFocus();
            settle();
        }
        QWidget* focused = QApplication::focusWidget();
        ASSERT_TRUE(focused && focused->window() == settings);
        QTest::keyClick(settings->windowHandle(), Qt::Key_Escape);
        settle();
        EXPECT_FALSE(settings->isVisible()) << "Escape from " << focused->metaObject()->className();
        settings->move(0, 0);
    }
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
