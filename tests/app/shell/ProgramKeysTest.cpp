// The program's keys as a user first meets them, through the real window and its
// sheets: the agenda's previous, next and today keys act from anywhere in the window
// while the agenda shows, but not over another screen nor in a sheet, whose text field
// keeps its word moves; the people editors open ready to type; the new-thing sheet's
// results are reached with Down and taken with Return.

#include "app/agenda/AgendaView.hpp"
#include "app/editor/AddSheet.hpp"
#include "app/editor/SuggestionTile.hpp"
#include "app/model/session/AppSession.hpp"
#include "app/presentation/gui/BoundSheet.hpp"
#include "app/screens/ContactEditorSheet.hpp"
#include "app/screens/GroupEditorSheet.hpp"
#include "app/shell/Sidebar.hpp"
#include "tests/app/shell/ProgramWindowFixture.hpp"
#include "tests/support/Day.hpp"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <gtest/gtest.h>

namespace norvalle {
namespace {

// Keys go to the native window instead of to a chosen widget, so which shortcut or field gets them
// depends on the active window and the focus. The tests therefore check the focus before they
// press.
class ProgramKeysTest : public ProgramWindowFixture {
protected:
    void SetUp() override {
        // The base makes and shows the window, so it has to run first: `program` is empty until
        // then. The window is then made active, since QApplication::focusWidget() tells nothing
        // useful while no window of the program is active.
        ProgramWindowFixture::SetUp();
        QApplication::setActiveWindow(&program->window());
        settle();
    }

    // The cast is unchecked: it holds as long as the window's content is the RootView, as it is
    // once the program is shown.
    RootView& root() const { return *static_cast<RootView*>(program->window().content()); }
    AppSession& session() const { return model->session(); }
    QDialog* sheet(RootSheets::Kind kind) const { return root().sheets().sheet(kind).dialog(); }
    // The open sheet's content, as the view it is.
    template <class View> View* content(RootSheets::Kind kind) const {
        // Null when the sheet holds another type of view or no content, so a test asserts the
        // result or compares it before relying on it.
        return dynamic_cast<View*>(root().sheets().sheet(kind).content());
    }

    // A key pressed on the desktop while `window` is active: shortcuts first, then the
    // focused widget.
    static void press(QWidget& window, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        // windowHandle() is null until the widget has a native window, so `window` must have been
        // shown before a key is pressed on it.
        QTest::keyClick(window.windowHandle(), key, modifiers);
        settle();
    }
    static void type(QWidget& window, const char* text) {
        // One key click goes out for each byte up to the closing zero, so the text has to be plain
        // ASCII: a letter of two bytes would arrive as two keys.
        for (const char* letter = text; *letter; ++letter)
            QTest::keyClick(window.windowHandle(), *letter);
        settle();
    }
    // The View menu, opened from the bar and closed with Escape.
    void useTheViewMenu() {
        // The menu is recognised by the object name of an action in it and not by its title, which
        // changes with the language.
        QMenu* view = nullptr;
        for (QAction* item : program->window().menuBar()->actions())
            if (item->menu() && item->menu()->findChild<QAction*>("mode.day"))
                view = item->menu();
        ASSERT_TRUE(view);
        // popup() returns at once, where exec() would block until the menu closed and the Escape
        // below could not be sent.
        view->popup(program->window().mapToGlobal(QPoint(40, 40)));
        settle();
        ASSERT_TRUE(view->isVisible());
        QTest::keyClick(view, Qt::Key_Escape);
        settle();
        ASSERT_FALSE(view->isVisible());
    }
};

// The model's today is 2025-03-14, as the steps show: a week on is the 21st, a week back the 7th.
// A focus day equal to today is held as no day at all, which is why two steps expect nullopt.
TEST_F(ProgramKeysTest, TheAgendasKeysActFromTheSidebarAtOnceAndAfterAMenu) {
    MainWindow& window = program->window();
    auto* agenda = dynamic_cast<AgendaView*>(root().screenView());
    ASSERT_TRUE(agenda);
    ASSERT_EQ(session().agendaMode(), AgendaMode::week);
    // The focus is put outside the agenda, on a list that has its own use for arrow keys, so the
    // shortcuts must win over the focused widget.
    root().sidebar()->list()->setFocus();
    settle();
    ASSERT_TRUE(root().sidebar()->list()->hasFocus());
    // The week's text is kept for comparison, so the steps need not know how the agenda words a
    // week.
    const QString thisWeek = agenda->subtitle()->text();

    const struct {
        const char* why;
        bool afterTheViewMenu;
        Qt::Key key;
        std::optional<CalendarDate> focus;
        bool showsThisWeek;
    } steps[] = {
        {"Ctrl+→ shows the next week", false, Qt::Key_Right, day("2025-03-21"), false},
        {"Ctrl+← comes back to today's week", true, Qt::Key_Left, std::nullopt, true},
        {"Ctrl+← shows the week before", false, Qt::Key_Left, day("2025-03-07"), false},
        {"Ctrl+T shows today's week", true, Qt::Key_T, std::nullopt, true},
    };
    // The order of the steps matters, as each starts from the day the one before left: 14 to 21,
    // back to 14, then 7, and Ctrl+T to 14 again.
    for (const auto& step : steps) {
        if (step.afterTheViewMenu)
            useTheViewMenu();
        press(window, step.key, Qt::ControlModifier);
        EXPECT_EQ(session().focusDay(), step.focus) << step.why;
        EXPECT_EQ(agenda->subtitle()->text() == thisWeek, step.showsThisWeek)
            << step.why << ": " << agenda->subtitle()->text().toStdString();
        EXPECT_TRUE(root().sidebar()->list()->hasFocus()) << step.why;
    }

    // A mode chosen with its menu key, then the next day.
    press(window, Qt::Key_1, Qt::ControlModifier);
    ASSERT_EQ(session().agendaMode(), AgendaMode::day);
    // The last step left the focus on today, so in day mode the key moves by one day, from the
    // 14th to the 15th, and not by a week.
    press(window, Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(session().focusDay(), day("2025-03-15"));
}

TEST_F(ProgramKeysTest, TheAgendasKeysDoNothingOverAnotherScreenOrInASheet) {
    MainWindow& window = program->window();
    // A day other than today makes a stray shortcut visible: Left would lead back to today, Right
    // to the 28th, and T would clear the focus day.
    session().setFocusDay(day("2025-03-21"));
    session().setScreen(Screen::todo);
    settle();
    const Qt::Key keys[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_T};
    for (const Qt::Key key : keys) {
        press(window, key, Qt::ControlModifier);
        EXPECT_EQ(session().focusDay(), day("2025-03-21")) << "on the to-do screen, key " << key;
        EXPECT_EQ(session().screen(), Screen::todo);
    }

    // The agenda is shown again behind the sheet, so that the sheet alone is what keeps the keys
    // from it.
    session().setScreen(Screen::agenda);
    session().setIsAdding(true);
    settle();
    QDialog* adding = sheet(RootSheets::Kind::addThing);
    ASSERT_TRUE(adding);
    ASSERT_TRUE(content<AddSheet>(RootSheets::Kind::addThing));
    QLineEdit* search = content<AddSheet>(RootSheets::Kind::addThing)->searchField();
    ASSERT_EQ(QApplication::focusWidget(), search);
    type(*adding, "two words");
    for (const Qt::Key key : keys) {
        // The cursor is put back before each key because the word moves shift it; 4 is the start
        // of "words", with a word on either side.
        search->setCursorPosition(4);
        press(*adding, key, Qt::ControlModifier);
        EXPECT_EQ(session().focusDay(), day("2025-03-21")) << "in the sheet, key " << key;
        EXPECT_TRUE(adding->isVisible());
    }
    // "two words" has 9 letters: from 9 the word move goes left to 4, the start of "words", and
    // from 4 it goes right to 9, as no later word follows.
    search->setCursorPosition(int(search->text().size()));
    press(*adding, Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(search->cursorPosition(), 4) << "Ctrl+← moves the field's cursor by a word";
    press(*adding, Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(search->cursorPosition(), int(search->text().size()));
}

TEST_F(ProgramKeysTest, TheContactAndGroupEditorsOpenReadyToType) {
    Contact ann;
    ann.id = "contact-ann";
    ann.firstName = "Ann";
    // The contact has to be in the model before the second case opens its editor by id. The
    // built-in group of the last case needs no such step.
    model->saveContact(ann, {});
    const struct {
        const char* what;
        std::function<void(AppSession&)> open;
        RootSheets::Kind kind;
        const char* keys;
        // An existing name is selected: what is typed takes its place.
        QString filled;
    } cases[] = {
        {"a new contact",
         [](AppSession& s) { s.setContactSheet(ContactSheet{ContactSheet::New{}}); },
         RootSheets::Kind::contactEditor, "Bo", "Bo"},
        {"a contact",
         [](AppSession& s) { s.setContactSheet(ContactSheet{ContactSheet::Edit{"contact-ann"}}); },
         RootSheets::Kind::contactEditor, "Anna", "Anna"},
        {"a new group", [](AppSession& s) { s.setGroupSheet(GroupSheet{GroupSheet::New{}}); },
         RootSheets::Kind::groupEditor, "Bo", "Bo"},
        {"a built-in group",
         [](AppSession& s) { s.setGroupSheet(GroupSheet{GroupSheet::Edit{"family"}}); },
         RootSheets::Kind::groupEditor, "Kin", "Kin"},
    };
    for (const auto& c : cases) {
        c.open(session());
        settle();
        QDialog* editor = sheet(c.kind);
        ASSERT_TRUE(editor) << c.what;
        QLineEdit* first = c.kind == RootSheets::Kind::contactEditor
                               ? content<ContactEditorSheet>(c.kind)->firstNameField()
                               : content<GroupEditorSheet>(c.kind)->nameField();
        EXPECT_EQ(QApplication::focusWidget(), first) << c.what;
        type(*editor, c.keys);
        // For the existing contact this tells a selected name from a cursor merely placed in the
        // field: typing "Anna" would otherwise leave "AnnAnna" or the like.
        EXPECT_EQ(first->text(), c.filled) << c.what;
        // The editor is closed before the next case, which may open a sheet of the same kind; the
        // sheet and its field are looked up afresh there.
        editor->reject();
        settle();
    }
}

// In the sheet's dialog, whose first button would take a Return no one else takes.
TEST_F(ProgramKeysTest, DownReachesTheResultsAndReturnTakesTheOneHighlighted) {
    session().setIsAdding(true);
    settle();
    QDialog* adding = sheet(RootSheets::Kind::addThing);
    ASSERT_TRUE(adding);
    AddSheet* added = content<AddSheet>(RootSheets::Kind::addThing);
    ASSERT_TRUE(added);
    ASSERT_EQ(QApplication::focusWidget(), added->searchField());
    press(*adding, Qt::Key_Return);
    EXPECT_FALSE(added->state().showsForm()) << "Return with nothing typed does nothing";

    press(*adding, Qt::Key_Down);
    // Two tiles are needed, as Right moves the highlight from the first to the second.
    ASSERT_GE(added->tiles().size(), 2u);
    EXPECT_EQ(QApplication::focusWidget(), added->tiles()[0]);
    press(*adding, Qt::Key_Right);
    // The id is read before Return, so the check below does not have to touch the tiles once the
    // choice has been made. Taking the second tile also shows that Return follows the highlight
    // and does not simply take the first.
    const std::string highlighted = added->tiles()[1]->entryId();
    EXPECT_EQ(QApplication::focusWidget(), added->tiles()[1]);
    press(*adding, Qt::Key_Return);
    ASSERT_TRUE(added->state().chosen());
    EXPECT_EQ(added->state().chosen()->id, highlighted);
    EXPECT_FALSE(added->state().isCustom());
    adding->reject();
    settle();

    // Typed, and back up from the results: Return adds the user's own thing.
    session().setIsAdding(true);
    settle();
    // The dialog and its content are looked up again, as the pointers from the first opening
    // belong to a sheet that was rejected.
    adding = sheet(RootSheets::Kind::addThing);
    added = content<AddSheet>(RootSheets::Kind::addThing);
    ASSERT_TRUE(added);
    // The space gives the field some text before the move down and up. It is not part of the title
    // expected at the end.
    type(*adding, " ");
    press(*adding, Qt::Key_Down);
    press(*adding, Qt::Key_Up);
    ASSERT_EQ(QApplication::focusWidget(), added->searchField());
    type(*adding, "Fix the bike");
    press(*adding, Qt::Key_Return);
    ASSERT_TRUE(added->form());
    // No suggestion was chosen although the tiles had the focus in between: Return goes by where
    // the focus is now.
    EXPECT_FALSE(added->state().chosen());
    EXPECT_EQ(added->form()->state().origin().initialTitle, "Fix the bike");
}

} // namespace
} // namespace norvalle
