/*
 * Drives the editors for contacts and groups and checks what they store in the model. Each test
 * sets the session's sheet, builds the editor for it, fills in fields and then saves, cancels or
 * deletes. A save or a confirmed delete writes to the model, and closing shows as the session's
 * sheet becoming empty. A last test draws both editors.
 */
#include "app/model/session/AppSession.hpp"
#include "app/presentation/gui/ShellLook.hpp"
#include "app/screens/ContactEditorSheet.hpp"
#include "app/screens/EditorSheetFrame.hpp"
#include "app/screens/GroupEditorSheet.hpp"
#include "tests/app/screens/ScreenFixture.hpp"
#include "tests/support/ButtonFill.hpp"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QVBoxLayout>

namespace norvalle {
namespace {

using NotifyMode = NotificationPlanner::NotifyMode;

class PeopleEditorsTest : public ScreenFixture {
protected:
    // The session is told about the sheet as well as the constructor, because closing is checked
    // by the session's sheet becoming empty.
    std::unique_ptr<ContactEditorSheet> contactSheet(ContactSheet sheet) {
        model->session().setContactSheet(sheet);
        auto made = std::make_unique<ContactEditorSheet>(*model, screenEnvironment(), sheet);
        // Return and Escape reach the sheet of the active window.
        made->show();
        QApplication::setActiveWindow(made.get());
        settle();
        return made;
    }
    // This one is neither shown nor activated: the group tests press its buttons directly and
    // never send it Return or Escape.
    std::unique_ptr<GroupEditorSheet> groupSheet(GroupSheet sheet) {
        model->session().setGroupSheet(sheet);
        return std::make_unique<GroupEditorSheet>(*model, screenEnvironment(), sheet);
    }
    // Replaces the text by key presses, as a user would, rather than by setText(). The old text is
    // selected and removed first, so nothing of it is left even when the new text is short.
    static void type(QLineEdit& field, const QString& text) {
        field.selectAll();
        QTest::keyClick(&field, Qt::Key_Backspace);
        QTest::keyClicks(&field, text);
    }
};

TEST_F(PeopleEditorsTest, SaveWaitsForANameThatTheModelsTrimLeaves) {
    const auto sheet = contactSheet({ContactSheet::New{}});
    QPushButton& save = *sheet->frame().saveButton();
    // A name counts only if something is left after trimming. Blanks, a tab and the Unicode line
    // separator U+2028 all go, so Save stays off; " Ann " keeps three letters, so it comes on.
    const struct {
        QString first;
        bool enabled;
    } cases[] = {
        {"", false},
        {"   \t", false},
        {QString(QChar(0x2028)), false},
        {" Ann ", true},
    };
    for (const auto& c : cases) {
        sheet->firstNameField()->setText(c.first);
        EXPECT_EQ(save.isEnabled(), c.enabled) << c.first.toStdString();
        EXPECT_EQ(filledWithAccent(save, ColorScheme::light), c.enabled)
            << "a disabled Save is not drawn as the way on";
    }
}

TEST_F(PeopleEditorsTest, ANewContactIsSavedWithItsModeAndGroupsAndTheSheetCloses) {
    const auto sheet = contactSheet({ContactSheet::New{}});
    EXPECT_EQ(sheet->frame().title()->text(), screenEnvironment().text("contact.newTitle"));
    // isVisibleTo() asks whether the button itself is hidden inside the sheet, whatever the state
    // of the window on the screen.
    EXPECT_FALSE(sheet->frame().deleteButton()->isVisibleTo(sheet.get()));
    type(*sheet->firstNameField(), "Ann");
    type(*sheet->locationField(), "   ");
    // The third entry of the picker is "off", as the stored mode confirms after saving.
    sheet->remindersPicker()->setCurrentIndex(2);
    sheet->groupSwitch("work")->setChecked(true);
    // Return in a text field must save the sheet just as a click on Save does.
    QTest::keyClick(sheet->firstNameField(), Qt::Key_Return);

    const std::vector<Contact> contacts = model->contacts();
    ASSERT_EQ(contacts.size(), 1u);
    // The id is the prefix followed by a random UUID in lower case; the 4 at the start of the
    // third group marks version 4.
    EXPECT_TRUE(QRegularExpression("^contact-[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[0-9a-f]{4}-"
                                   "[0-9a-f]{12}$")
                    .match(QString::fromStdString(contacts[0].id))
                    .hasMatch());
    EXPECT_EQ(contacts[0].location, std::nullopt) << "only spaces: absent";
    EXPECT_EQ(contacts[0].notifyMode, NotifyMode::off);
    EXPECT_EQ(model->groupIds(contacts[0].id), (std::set<std::string>{"work"}));
    EXPECT_FALSE(model->session().contactSheet()) << "the sheet closed";
}

TEST_F(PeopleEditorsTest, EditingFillsTheFieldsAndTheIndividualModeIsNotStored) {
    const std::string id = addContact("Bob", "Smith Jr.", "Lyon", {"family"});
    const auto sheet = contactSheet({ContactSheet::Edit{id}});
    EXPECT_EQ(sheet->frame().title()->text(), screenEnvironment().text("contact.editTitle"));
    EXPECT_EQ(sheet->lastNameField()->text(), "Smith Jr.");
    EXPECT_TRUE(sheet->groupSwitch("family")->isChecked());
    // A contact without a mode of its own is shown as individual. Saving that choice unchanged
    // must leave the stored mode empty rather than write the default down.
    EXPECT_EQ(sheet->remindersPicker()->currentData().toInt(), int(NotifyMode::individual));
    QTest::keyClick(sheet.get(), Qt::Key_Escape);
    EXPECT_FALSE(model->session().contactSheet()) << "Escape cancels";

    const auto again = contactSheet({ContactSheet::Edit{id}});
    // Switching the group off changes the membership only on saving, after which the contact
    // belongs to no group.
    again->groupSwitch("family")->setChecked(false);
    again->frame().saveButton()->click();
    EXPECT_EQ(model->contact(id)->notifyMode, std::nullopt);
    EXPECT_TRUE(model->groupIds(id).empty());
}

TEST_F(PeopleEditorsTest, TheDeleteConfirmationCountsTheThingsThatGoWithTheContact) {
    // A message that starts with "contact." is a phrase key and is looked up; anything else is
    // searched for as it stands. None and one thing have sentences of their own, while for three
    // the number must appear in the text.
    const struct {
        int things;
        const char* message;
    } cases[] = {
        {0, "contact.deleteMessageNone"}, {1, "contact.deleteMessage.exactlyOne"}, {3, "3"}};
    for (const auto& c : cases) {
        const std::string id = addContact("Bob", "Smith Jr.");
        for (int index = 0; index < c.things; ++index)
            addThingFor(Recipient::contact(id), "Thing " + std::to_string(index));
        const auto sheet = contactSheet({ContactSheet::Edit{id}});
        sheet->frame().deleteButton()->click();
        QMessageBox* alert = sheet->deleteConfirmation();
        ASSERT_TRUE(alert);
        // The name already ends in a full stop, so a title that adds its own would read "Jr..".
        EXPECT_FALSE(alert->windowTitle().contains("Jr..")) << "no doubled full stop";
        const QString expected = QString(c.message).startsWith("contact.")
                                     ? screenEnvironment().text(c.message)
                                     : QString(c.message);
        EXPECT_TRUE(alert->informativeText().contains(expected))
            << alert->informativeText().toStdString();
        // Cancelling goes through the Cancel button where there is one and otherwise through
        // reject(), which ends the dialog the same way.
        alert->button(QMessageBox::Cancel) ? alert->button(QMessageBox::Cancel)->click()
                                           : alert->reject();
        settle();
        EXPECT_TRUE(model->contact(id)) << "cancel keeps the contact";
        // The question is asked anew, so the dialog is fetched again instead of using the earlier
        // pointer. Its delete button is found by its text.
        sheet->frame().deleteButton()->click();
        for (QAbstractButton* button : sheet->deleteConfirmation()->buttons())
            if (button->text() == screenEnvironment().text("contact.delete"))
                button->click();
        settle();
        // The contact is really gone after each case, so the next one starts with a new Bob and
        // its own number of things.
        EXPECT_FALSE(model->contact(id));
        EXPECT_FALSE(model->session().contactSheet());
    }
}

TEST_F(PeopleEditorsTest, AContactRemovedWhileOpenTurnsTheSheetIntoANewOne) {
    const std::string id = addContact("Ann");
    const auto sheet = contactSheet({ContactSheet::Edit{id}});
    // The contact goes away behind the open sheet. The sheet keeps the typed name, so Save still
    // works, but it must create a contact with a new id instead of bringing the old one back.
    model->deleteContact(id);
    settle();
    EXPECT_EQ(sheet->frame().title()->text(), screenEnvironment().text("contact.newTitle"));
    EXPECT_FALSE(sheet->frame().deleteButton()->isVisibleTo(sheet.get()));
    sheet->frame().saveButton()->click();
    ASSERT_EQ(model->contacts().size(), 1u);
    EXPECT_NE(model->contacts()[0].id, id);
}

TEST_F(PeopleEditorsTest, ABuiltInGroupUnderItsLocalNameKeepsNoNameOfItsOwn) {
    const std::string ann = addContact("Ann", std::nullopt, std::nullopt, {"family"});
    const auto sheet = groupSheet({GroupSheet::Edit{"family"}});
    // The field shows the translated name although the group stores none. Saving it unchanged must
    // keep it that way, or the name would stop following the language.
    EXPECT_EQ(sheet->nameField()->text(), "Family");
    EXPECT_TRUE(sheet->memberSwitch(ann)->isChecked());
    sheet->frame().saveButton()->click();
    EXPECT_EQ(model->group("family")->name, std::nullopt);

    const auto renamed = groupSheet({GroupSheet::Edit{"family"}});
    // Blanks and line breaks around the name are trimmed before it is stored, so only "Kin"
    // remains.
    renamed->nameField()->setText("  Kin\n");
    renamed->frame().saveButton()->click();
    EXPECT_EQ(model->group("family")->name, "Kin");
}

TEST_F(PeopleEditorsTest, ANewGroupSortsAfterEveryGroupShownAndStored) {
    // The new order is the highest one plus 1, or 0 when there are no groups. Orders 0 and 7 give
    // 8, where counting the groups would give 2 and place the new one before the older.
    EXPECT_EQ(GroupEditorSheet::newSortOrder({}), 0);
    EXPECT_EQ(GroupEditorSheet::newSortOrder({{"a", std::nullopt, 0}, {"b", std::nullopt, 1}}), 2);
    EXPECT_EQ(GroupEditorSheet::newSortOrder({{"a", std::nullopt, 0}, {"b", std::nullopt, 7}}), 8)
        << "after a deleted group's order, not onto an older group";

    const auto sheet = groupSheet({GroupSheet::New{}});
    // An id that belongs to no contact has no switch, so callers get null.
    EXPECT_TRUE(sheet->memberSwitch("none") == nullptr);
    type(*sheet->nameField(), "   ");
    EXPECT_FALSE(sheet->frame().saveButton()->isEnabled());
    type(*sheet->nameField(), "Neighbours");
    sheet->frame().saveButton()->click();
    const std::vector<ContactGroup> groups = model->groups();
    // The two groups that were there hold the orders 0 and 1, so the new one gets 2 and comes
    // last.
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups.back().name, "Neighbours");
    EXPECT_EQ(groups.back().sortOrder, 2);
    EXPECT_TRUE(QString::fromStdString(groups.back().id).startsWith("group-"));
}

TEST_F(PeopleEditorsTest, DeletingABuiltInGroupHidesIt) {
    const auto sheet = groupSheet({GroupSheet::Edit{"work"}});
    sheet->frame().deleteButton()->click();
    ASSERT_TRUE(sheet->deleteConfirmation());
    // The dialog's text is HTML, so the phrase has to be escaped the same way before the two are
    // compared.
    EXPECT_TRUE(sheet->deleteConfirmation()->informativeText().contains(
        screenEnvironment().text("group.deleteMessage").toHtmlEscaped()));
    for (QAbstractButton* button : sheet->deleteConfirmation()->buttons())
        if (button->text() == screenEnvironment().text("group.delete"))
            button->click();
    settle();
    EXPECT_FALSE(model->group("work"));
    EXPECT_FALSE(model->session().groupSheet());
}

TEST_F(PeopleEditorsTest, TheGalleryShowsBothEditors) {
    // Ann is a member of the family group, so the same contact gives the contact editor a
    // switched-on group and the group editor a switched-on member.
    const std::string ann = addContact("Ann", "Lee", "Paris", {"family"});
    for (const auto& [scheme, size, language, name] :
         {std::tuple{ColorScheme::light, TextSize::large, "en", "en-light"},
          std::tuple{ColorScheme::dark, TextSize::accessibility3, "fr", "fr-dark-ax3"}}) {
        const ViewEnvironment env = screenEnvironment(scheme, size, language);
        for (int kind = 0; kind < 2; ++kind) {
            QWidget window;
            applyLook(window, env);
            auto* layout = new QVBoxLayout(&window);
            if (kind == 0)
                layout->addWidget(
                    new ContactEditorSheet(*model, env, {ContactSheet::Edit{ann}}, &window));
            else
                layout->addWidget(
                    new GroupEditorSheet(*model, env, {GroupSheet::Edit{"family"}}, &window));
            // The height follows the content, which grows with the text size, while the width is
            // at least 480.
            window.resize(window.sizeHint().expandedTo(QSize(480, 0)));
            const QImage image =
                shoot(window, std::string(kind == 0 ? "contact-editor-" : "group-editor-") + name);
            EXPECT_FALSE(image.isNull());
        }
    }
}

} // namespace
} // namespace norvalle
