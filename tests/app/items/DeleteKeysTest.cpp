/*
 * Checks which key presses DeleteKeys takes for itself and which it lets through to the widget
 * they were sent to. The fixture builds a window with a screen in it and a focused grid in the
 * screen; each test puts a DeleteKeys on the screen. arrives() sends a press and reports whether
 * the receiver got it, so a false result means that the key was consumed on the way. Effects are
 * then read from the session, the model and the count of beeps.
 */
#include "app/items/DeleteKeys.hpp"

#include "app/model/session/AppSession.hpp"
#include "tests/app/items/ItemsFixture.hpp"

#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <gtest/gtest.h>

namespace norvalle {
namespace {

class DeleteKeysTest : public ItemsFixture {
protected:
    std::unique_ptr<QWidget> window;
    QWidget* screen = nullptr;
    QWidget* grid = nullptr;

    void SetUp() override {
        ItemsFixture::SetUp();
        window = std::make_unique<QWidget>();
        screen = new QWidget(window.get());
        grid = new QWidget(screen);
        grid->setFocusPolicy(Qt::StrongFocus);
        window->show();
        window->activateWindow();
        // Activation comes through the event loop, so this waits for it; setFocus() gives the grid
        // the focus at once only in an active window.
        testing::waitUntil([this] { return window->isActiveWindow(); });
        grid->setFocus();
    }

    // Sends the key press to the receiver through the application: whether it arrived.
    static bool arrives(QWidget& receiver, int key,
                        Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // Listens on the receiver itself. Qt runs filters on the application before those on the
        // object, so a press stopped by an application filter is never heard here.
        struct Heard : QObject {
            bool heard = false;
            bool eventFilter(QObject*, QEvent* event) override {
                heard = heard || event->type() == QEvent::KeyPress;
                // Lets the event go on, so the receiver still handles the key in its own way.
                return false;
            }
        } heard;
        receiver.installEventFilter(&heard);
        QKeyEvent press(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(&receiver, &press);
        receiver.removeEventFilter(&heard);
        return heard.heard;
    }
    void choose() { model->session().setSelection(Selection{Selection::Booking{"t-boiler"}}); }
};

TEST_F(DeleteKeysTest, TheKeysActOnlyForTheAgendaWithNothingInTheirWay) {
    DeleteKeys keys(*screen, *model);
    // Each row names one condition. The keypad modifier does not stand in the way, while Shift,
    // Ctrl, Alt and Meta each let the key through. Escape is consumed only if there is a choice to
    // clear, but Delete is consumed even with nothing selected.
    struct Case {
        const char* name;
        int key;
        Qt::KeyboardModifiers modifiers;
        std::function<void()> setUp;
        bool consumed;
    } cases[] = {
        {"Escape clears the choice", Qt::Key_Escape, Qt::NoModifier, [this] { choose(); }, true},
        {"Escape with nothing chosen", Qt::Key_Escape, Qt::NoModifier, [] {}, false},
        {"Delete with nothing selected beeps", Qt::Key_Delete, Qt::NoModifier, [] {}, true},
        {"Backspace on the keypad", Qt::Key_Backspace, Qt::KeypadModifier, [] {}, true},
        {"another key", Qt::Key_A, Qt::NoModifier, [this] { choose(); }, false},
        {"Shift", Qt::Key_Delete, Qt::ShiftModifier, [] {}, false},
        {"Ctrl", Qt::Key_Backspace, Qt::ControlModifier, [] {}, false},
        {"Alt", Qt::Key_Escape, Qt::AltModifier, [this] { choose(); }, false},
        {"Meta", Qt::Key_Delete, Qt::MetaModifier, [] {}, false},
        {"an open sheet", Qt::Key_Escape, Qt::NoModifier,
         [this] {
             choose();
             // The booking stays chosen, so the open sheet is the one reason left for Escape to
             // pass.
             model->session().setIsAdding(true);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one model, so what the last one chose or opened is undone before this
        // case's own setUp() runs.
        model->session().setSelection(std::nullopt);
        model->session().setIsAdding(false);
        beeps = 0;
        c.setUp();
        // Consumed is the opposite of arrived, hence the negation.
        EXPECT_EQ(!arrives(*grid, c.key, c.modifiers), c.consumed);
    }
}

TEST_F(DeleteKeysTest, EscapeClearsTheSelectionAndTheChosenThingDeleteDeletesOrSaysWhy) {
    DeleteKeys keys(*screen, *model);
    choose();
    EXPECT_FALSE(arrives(*grid, Qt::Key_Escape));
    EXPECT_FALSE(model->session().selection());
    EXPECT_FALSE(model->session().chosenTrackerId());

    // Escape has just cleared the selection, so this press has nothing to delete: it is still
    // consumed, and beeps once.
    EXPECT_FALSE(arrives(*grid, Qt::Key_Delete));
    EXPECT_EQ(beeps, 1) << "nothing selected";

    choose();
    // Backspace does the work of Delete: the booking goes, leaving the thing without an
    // appointment date.
    EXPECT_FALSE(arrives(*grid, Qt::Key_Backspace));
    EXPECT_EQ(model->entry("t-boiler")->cycle().appointmentDate, std::nullopt);
}

TEST_F(DeleteKeysTest, TextEditorsOtherWindowsPopupsAndAlertsKeepTheirKeys) {
    DeleteKeys keys(*screen, *model);
    const auto stillChosen = [this] {
        return model->session().selection() == Selection{Selection::Booking{"t-boiler"}};
    };
    choose();

    // The field is a child of the screen, so being a text editor, not lying elsewhere, is what
    // keeps its key.
    auto* field = new QLineEdit(screen);
    field->show();
    field->setFocus();
    EXPECT_TRUE(arrives(*field, Qt::Key_Escape)) << "a text field";
    EXPECT_TRUE(stillChosen()) << "a text field";
    // Gives the focus back to the grid, or the checks that follow would run with a text field
    // still focused.
    field->hide();
    grid->setFocus();

    // Has no parent, so it is a window of its own beside the agenda's.
    QWidget settings;
    settings.show();
    EXPECT_TRUE(arrives(settings, Qt::Key_Escape)) << "the settings window";
    EXPECT_TRUE(stillChosen()) << "settings";

    QMenu menu(window.get());
    menu.addAction("Edit…");
    // popup() returns at once, where exec() would block the test until the menu closed.
    menu.popup(QPoint(10, 10));
    EXPECT_TRUE(arrives(menu, Qt::Key_Escape)) << "a context menu";
    EXPECT_TRUE(stillChosen()) << "menu";
    menu.close();

    QDialog alert(window.get());
    alert.setModal(true);
    alert.show();
    EXPECT_TRUE(arrives(alert, Qt::Key_Delete)) << "an alert";
    // sendEvent() delivers straight to the grid although the dialog is modal, so this shows that
    // DeleteKeys holds back while the alert is up.
    EXPECT_TRUE(arrives(*grid, Qt::Key_Delete)) << "behind the alert";
    alert.close();

    EXPECT_TRUE(stillChosen());
    EXPECT_EQ(beeps, 0);
}

TEST_F(DeleteKeysTest, OneFilterWhileTheScreenShowsNoneWhileHidden) {
    DeleteKeys keys(*screen, *model);
    EXPECT_TRUE(keys.isListening());
    screen->hide();
    EXPECT_FALSE(keys.isListening());
    choose();
    // Sent to the window, which is still visible; the grid is hidden along with the screen.
    EXPECT_TRUE(arrives(*window, Qt::Key_Escape));
    screen->show();
    // Hides and shows once more, so that listening has to survive repeated changes and not just
    // the first.
    screen->hide();
    screen->show();
    EXPECT_TRUE(keys.isListening());
    EXPECT_FALSE(arrives(*grid, Qt::Key_Escape));
    EXPECT_FALSE(model->session().selection());
}

} // namespace
} // namespace norvalle
