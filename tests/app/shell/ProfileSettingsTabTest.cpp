/*
 * Drives the controls for postal code, birth year, country and household in one settings tab with
 * simulated input, and checks what reaches the model's reader profile and what the controls then
 * show. Each test builds its own tab on the fixture's model, so the model is what the two sides
 * share. The typing helpers play the user, while edit() changes the model behind the tab's back,
 * and profile() reads the stored state anew at each check.
 */
#include "app/shell/ProfileSettingsTab.hpp"

#include "tests/app/shell/ShellViewFixture.hpp"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace norvalle {
namespace {

class ProfileSettingsTabTest : public ShellViewFixture {
protected:
    ReaderProfile profile() const { return model->state().readerProfile(); }

    // Changes a copy and hands the whole profile back, so the fields that the change leaves alone
    // keep their stored values.
    void edit(const std::function<void(ReaderProfile&)>& change) {
        ReaderProfile edited = profile();
        change(edited);
        model->setReaderProfile(edited);
    }

    // Types into the field as a user does, then leaves it.
    static void typeAndLeave(QLineEdit& field, const QString& text) {
        field.setFocus();
        // With everything selected, one Backspace empties the field, so an empty text still counts
        // as typing: the field is cleared and nothing follows.
        field.selectAll();
        QTest::keyClick(&field, Qt::Key_Backspace);
        QTest::keyClicks(&field, text);
        // A tab that was never shown has no real focus to lose, so the focus-out is sent by hand.
        // sendEvent delivers it before returning, and callers can check the profile at once.
        QFocusEvent out(QEvent::FocusOut);
        QApplication::sendEvent(&field, &out);
    }

    static void typeAndReturn(QLineEdit& field, const QString& text) {
        field.selectAll();
        QTest::keyClick(&field, Qt::Key_Backspace);
        QTest::keyClicks(&field, text);
        QTest::keyClick(&field, Qt::Key_Return);
    }
};

TEST_F(ProfileSettingsTabTest, APostalCodeIsStoredTrimmedEmptiedClearedAndRetypedLeftAlone) {
    ProfileSettingsTab tab(*model, content, environment());
    QLineEdit& field = *tab.postalCodeField();
    typeAndReturn(field, "  75011 ");
    EXPECT_EQ(profile().postalCode, "75011");
    EXPECT_EQ(field.text(), "75011") << "the field shows what is stored";

    // Counted from after the first store, so only the retyped code could raise it.
    int& changes = count(&AppModel::stateChanged);
    typeAndLeave(field, "75011");
    EXPECT_EQ(changes, 0) << "the same code writes nothing";

    // An emptied field stores no code at all, which differs from storing an empty text.
    typeAndLeave(field, "");
    EXPECT_EQ(profile().postalCode, std::nullopt);
}

TEST_F(ProfileSettingsTabTest, WhileTypingACodeReceivedElsewhereWaitsAndLeavingCommitsTheTyped) {
    ProfileSettingsTab tab(*model, content, environment());
    tab.show();
    // Only a shown tab in the active window gives its fields real focus, which this test needs in
    // place of the sent focus-out.
    QApplication::setActiveWindow(&tab);
    QLineEdit& field = *tab.postalCodeField();
    field.setFocus();
    QCoreApplication::processEvents();
    ASSERT_TRUE(field.hasFocus());
    QTest::keyClicks(&field, "690");
    edit([](ReaderProfile& p) { p.postalCode = "13001"; });
    QCoreApplication::processEvents();
    EXPECT_EQ(field.text(), "690");
    // Moving to another field takes the focus from the first, and the typed "690" then replaces
    // the "13001" stored meanwhile.
    tab.birthYearField()->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(profile().postalCode, "690");
}

TEST_F(ProfileSettingsTabTest, TheZoneLineFollowsTheStoredCodeInTheCountrysWaits) {
    ProfileSettingsTab tab(*model, content, environment());
    const QString help = environment().text("profile.postalCodeHelp");
    edit([](ReaderProfile& p) { p.postalCode = "75011"; });
    QCoreApplication::processEvents();
    EXPECT_EQ(tab.postalCodeHelp(), help) << "no country: no waiting times";
    // The zone needs both a country with waiting times and a code found in them: 75011 alone adds
    // nothing, 75011 with FR adds Paris, and 00000 with FR adds nothing again.
    edit([](ReaderProfile& p) { p.country = "FR"; });
    QCoreApplication::processEvents();
    EXPECT_EQ(tab.postalCodeHelp(), help + " Zone: Paris.");
    edit([](ReaderProfile& p) { p.postalCode = "00000"; });
    QCoreApplication::processEvents();
    EXPECT_EQ(tab.postalCodeHelp(), help);
}

TEST_F(ProfileSettingsTabTest, ABirthYearOutsideTheLivingYearsIsRefusedAndTheStoredOneStays) {
    ProfileSettingsTab tab(*model, content, environment());
    QLineEdit& field = *tab.birthYearField();
    typeAndReturn(field, "1990");
    EXPECT_EQ(profile().birthYear, 1990);
    // The cases run in order on one field, each starting from what the last one stored: 1899 and
    // 2026 fall just outside the range and leave 1990, then the limits 2025 and 1900 are both
    // taken.
    const struct {
        const char* typed;
        std::optional<std::int64_t> stored;
    } cases[] = {
        {"1899", 1990}, {"2026", 1990}, {"2025", 2025}, {"1900", 1900}, {"", std::nullopt},
    };
    for (const auto& c : cases) {
        typeAndLeave(field, c.typed);
        EXPECT_EQ(profile().birthYear, c.stored) << c.typed;
        EXPECT_EQ(field.text(), c.stored ? QString::number(*c.stored) : QString()) << c.typed;
    }
    field.setText({});
    QTest::keyClicks(&field, "1 99a0");
    EXPECT_EQ(field.text(), "1990") << "digits only, no grouping";
}

TEST_F(ProfileSettingsTabTest, TheCountryPickerListsTheContentFirstAndSwitchesTheContent) {
    ProfileSettingsTab tab(*model, content, environment());
    QComboBox& picker = *tab.countryPicker();
    EXPECT_EQ(picker.itemText(0), environment().text("profile.countryNone"));
    EXPECT_EQ(picker.itemData(2).toString(), "FR");
    EXPECT_EQ(picker.itemText(2), "France");
    EXPECT_GT(picker.count(), 200);
    EXPECT_EQ(picker.findData("FR", Qt::UserRole), 2) << "listed once";

    picker.setCurrentIndex(2);
    // Setting the index from code does not emit activated, which Qt keeps for a choice made by the
    // user, so the test emits it itself.
    emit picker.activated(2);
    EXPECT_EQ(profile().country, "FR");
    EXPECT_EQ(model->content().country, "FR");
    EXPECT_TRUE(model->content().waitTimes);

    picker.setCurrentIndex(0);
    emit picker.activated(0);
    EXPECT_EQ(profile().country, std::nullopt);
}

TEST_F(ProfileSettingsTabTest, HouseholdSwitchesStoreTheAttributesInTextOrder) {
    ProfileSettingsTab tab(*model, content, environment());
    tab.attributeSwitch("children")->click();
    tab.attributeSwitch("car")->click();
    EXPECT_EQ(profile().attributes, (std::set<std::string>{"car", "children"}));
    // The set compared above is sorted by nature and cannot show the stored order. The raw setting
    // can: children was switched on first, yet car stands first in the text.
    const auto stored = model->state().settings.find("profile.attributes");
    ASSERT_NE(stored, model->state().settings.end());
    EXPECT_EQ(stored->second.value, "car,children");
    tab.attributeSwitch("children")->click();
    EXPECT_EQ(profile().attributes, (std::set<std::string>{"car"}));
    EXPECT_TRUE(tab.attributeSwitch("car")->isChecked());
    EXPECT_FALSE(tab.attributeSwitch("owner")->isChecked());
}

} // namespace
} // namespace norvalle
