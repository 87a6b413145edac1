/*
 * Checks the contacts screen through its cards, sections and buttons. Contacts are put in the
 * model before the screen is made; the tests then type a search into the session, click or press
 * keys, and read the outcome from the screen or from the session, where an opened sheet or a
 * selected thing is recorded. Cards stand in one fixed order, the contacts and then the groups,
 * and several tests pick them by index.
 */
#include "app/screens/ContactsView.hpp"

#include "app/model/session/AppSession.hpp"
#include "app/presentation/gui/ShellLook.hpp"
#include "app/screens/RecipientCard.hpp"
#include "tests/app/screens/ScreenFixture.hpp"

#include <QAccessible>
#include <QPushButton>
#include <QTest>

namespace norvalle {
namespace {

class ContactsViewTest : public ScreenFixture {
protected:
    // The base comes first, as the contacts are added to what it sets up. Only Ann has a second
    // name, a place and a group; the tests tell the two apart by these.
    void SetUp() override {
        ScreenFixture::SetUp();
        ann = addContact("Ann", "Lee", "Paris", {std::string(ContactGroup::familyId)});
        bob = addContact("Bob");
    }

    // Pending work is settled after showing, so the cards can be read as soon as this returns.
    std::unique_ptr<ContactsView> view() {
        auto screen = std::make_unique<ContactsView>(*model, screenEnvironment());
        screen->resize(900, 900);
        screen->show();
        settle();
        return screen;
    }

    // Keeps the cards' order, so comparing the result checks the order as well as the content.
    static std::vector<Recipient> shown(const ContactsView& screen) {
        std::vector<Recipient> recipients;
        for (const RecipientCard* card : screen.cards())
            recipients.push_back(card->content().recipient);
        return recipients;
    }

    std::string ann;
    std::string bob;
    const Recipient family = Recipient::group(std::string(ContactGroup::familyId));
    const Recipient work = Recipient::group(std::string(ContactGroup::workId));
};

TEST_F(ContactsViewTest, TheSearchHidesEmptySectionsAndShowsTheNoResultWhenNothingMatches) {
    const auto screen = view();
    // A search of spaces and punctuation alone counts as no search. "paris" finds Ann by something
    // other than her name, and hides the groups because none matches.
    const struct {
        const char* search;
        std::vector<Recipient> cards;
        bool contacts;
        bool groups;
        bool noResult;
    } cases[] = {
        {"", {Recipient::contact(ann), Recipient::contact(bob), family, work}, true, true, false},
        {" .,; ",
         {Recipient::contact(ann), Recipient::contact(bob), family, work},
         true,
         true,
         false},
        {"paris", {Recipient::contact(ann)}, true, false, false},
        {"work", {work}, false, true, false},
        {"zebra", {}, false, false, true},
    };
    // One screen goes through all the cases, so each also checks that the last one is undone:
    // after "paris" has hidden the groups, "work" must bring them back and hide the contacts.
    for (const auto& c : cases) {
        model->session().setSearch(c.search);
        settle();
        EXPECT_EQ(shown(*screen), c.cards) << c.search;
        EXPECT_EQ(screen->showsContactsSection(), c.contacts) << c.search;
        EXPECT_EQ(screen->showsGroupsSection(), c.groups) << c.search;
        EXPECT_EQ(screen->showsNoResult(), c.noResult) << c.search;
        // This holds for "zebra" too: finding nothing is not the same as having no contacts.
        EXPECT_FALSE(screen->showsEmptyText());
    }
}

TEST_F(ContactsViewTest, WithoutContactsTheEmptyTextShowsBesideTheBuiltInGroups) {
    model->deleteContact(ann);
    model->deleteContact(bob);
    const auto screen = view();
    EXPECT_TRUE(screen->showsEmptyText());
    EXPECT_EQ(shown(*screen), (std::vector<Recipient>{family, work}));
}

TEST_F(ContactsViewTest, AClickChoosesADoubleClickOpensTheEditor) {
    const auto screen = view();
    // The cards are Ann, Bob, Family and Work, so index 1 is Bob.
    RecipientCard& card = *screen->cards()[1];
    // The point is near the card's corner; by default QTest clicks the middle.
    QTest::mouseClick(&card, Qt::LeftButton, {}, QPoint(4, 4));
    EXPECT_EQ(screen->chosen(), Recipient::contact(bob));
    EXPECT_TRUE(card.isChosen());
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(&card)->state().selected);
    EXPECT_FALSE(QAccessible::queryAccessibleInterface(screen->cards()[0])->state().selected);
    // A single click only chooses: no editor may open yet.
    EXPECT_FALSE(model->session().contactSheet());

    // Offscreen a double click comes alone: the press before it is sent first.
    QTest::mousePress(&card, Qt::LeftButton, {}, QPoint(4, 4));
    QTest::mouseDClick(&card, Qt::LeftButton, {}, QPoint(4, 4));
    EXPECT_EQ(model->session().contactSheet(), (ContactSheet{ContactSheet::Edit{bob}}));
}

TEST_F(ContactsViewTest, UpAndDownWalkTheCardsAndStopAtTheEndsReturnOpens) {
    const auto screen = view();
    screen->setFocus();
    QTest::keyClick(screen.get(), Qt::Key_Up);
    EXPECT_EQ(screen->chosen(), Recipient::contact(ann)) << "the first arrow takes the first";
    QTest::keyClick(screen.get(), Qt::Key_Up);
    EXPECT_EQ(screen->chosen(), Recipient::contact(ann)) << "stays at the top";
    // Of the five presses, three lead from Ann over Bob and Family to Work, and the other two must
    // change nothing.
    for (int step = 0; step < 5; ++step)
        QTest::keyClick(screen.get(), Qt::Key_Down);
    EXPECT_EQ(screen->chosen(), work) << "from the contacts into the groups, then stays";
    QTest::keyClick(screen.get(), Qt::Key_Left);
    EXPECT_EQ(screen->chosen(), work);
    // The chosen card is a group here, so its own kind of sheet opens, not the contact's.
    QTest::keyClick(screen.get(), Qt::Key_Return);
    EXPECT_EQ(model->session().groupSheet(), (GroupSheet{GroupSheet::Edit{"work"}}));
}

TEST_F(ContactsViewTest, TheButtonsOpenTheirSheets) {
    // Added before the screen is made, so that Ann's card has a button for it from the start.
    const std::string thing = addThingFor(Recipient::contact(ann), "Dentist");
    const auto screen = view();
    RecipientCard& annCard = *screen->cards()[0];
    ASSERT_EQ(annCard.thingButtons().size(), 1u);
    QTest::mouseClick(annCard.thingButtons()[0], Qt::LeftButton);
    EXPECT_EQ(model->session().selectedTrackerId(), thing);

    RecipientCard& familyCard = *screen->cards()[2];
    EXPECT_EQ(familyCard.addButton()->toolTip(), "Add a thing for Family");
    QTest::mouseClick(familyCard.addButton(), Qt::LeftButton);
    // The card hands its recipient on, so the new thing starts out meant for the family.
    EXPECT_EQ(model->session().addingFor(), family);
    EXPECT_TRUE(model->session().isAdding());

    QTest::mouseClick(screen->addContactButton(), Qt::LeftButton);
    EXPECT_EQ(model->session().contactSheet(), (ContactSheet{ContactSheet::New{}}));
    QTest::mouseClick(screen->addGroupButton(), Qt::LeftButton);
    EXPECT_EQ(model->session().groupSheet(), (GroupSheet{GroupSheet::New{}}));
}

TEST_F(ContactsViewTest, TheGalleryShowsTheScreenInEveryLook) {
    // Four things fill Ann's card more than any other test does.
    addThingFor(Recipient::contact(ann), "Dentist");
    addThingFor(Recipient::contact(ann), "Eye test");
    addThingFor(Recipient::contact(ann), "Flu jab");
    addThingFor(Recipient::contact(ann), "Blood test");
    const struct {
        ColorScheme scheme;
        TextSize size;
        const char* language;
        const char* name;
    } looks[] = {
        {ColorScheme::light, TextSize::large, "en", "en-light"},
        {ColorScheme::dark, TextSize::large, "fr", "fr-dark"},
        {ColorScheme::light, TextSize::accessibility3, "fr", "fr-light-ax3"},
        {ColorScheme::dark, TextSize::accessibility3, "en", "en-dark-ax3"},
    };
    // Each look gets its own window, styled before the screen is made in it. The window owns the
    // screen and deletes it at the end of the round.
    for (const auto& look : looks) {
        QWidget window;
        const ViewEnvironment env = screenEnvironment(look.scheme, look.size, look.language);
        applyLook(window, env);
        auto* screen = new ContactsView(*model, env, &window);
        window.resize(900, 1000);
        screen->resize(window.size());
        settle();
        // Set on the card directly, so that the picture shows the chosen state without a click.
        screen->cards()[0]->setChosen(true);
        const QImage image = shoot(window, std::string("contacts-") + look.name);
        EXPECT_FALSE(image.isNull());
    }
}

} // namespace
} // namespace norvalle
