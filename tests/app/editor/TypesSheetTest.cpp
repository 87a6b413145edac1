// The types sheet driven offscreen over a real model: the swatch's palette menu, the
// rows a sheet opens with, adding, removing, Done, Cancel and the keys, and the thing
// form's kind after the sheet it opened closes.

#include "app/editor/TypesSheet.hpp"

#include "app/editor/PaletteButton.hpp"
#include "app/editor/TypesSheetHost.hpp"
#include "app/model/session/AppSession.hpp"
#include "tests/app/editor/ThingFormFixture.hpp"

#include <QAccessible>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <gmock/gmock.h>

namespace norvalle {
namespace {

// Holds the helpers for opening a sheet and recording its callbacks, and is also the base of the
// tests that reach the sheet through the thing form.
class TypesSheetTest : public ThingFormFixture {
protected:
    // The base has to run first, because the connection below needs its model. Without that
    // connection the styles would not learn of types stored during a test, and a sheet opened
    // afterwards would lack their rows.
    void SetUp() override {
        ThingFormFixture::SetUp();
        // As the program does: the styles follow the stored categories.
        QObject::connect(model.get(), &AppModel::stateChanged, model.get(),
                         [this] { styles->refresh(model->state().categories); });
    }

    // Counts the dismissals and collects each id passed to onSaved. A nullopt entry means that
    // Done was used without creating a type, while an empty list means that onSaved was not called
    // at all.
    struct Opened {
        std::unique_ptr<TypesSheet> sheet;
        int closings = 0;
        std::vector<std::optional<std::string>> saved;
    };

    // A sheet shown and active, with what it tells.
    std::unique_ptr<Opened> open(TypesSheetMode mode) {
        // The callbacks keep a plain pointer to this object, so it lives on the heap: returning
        // the unique_ptr does not move it. The caller must hold on to the result as long as the
        // sheet is in use.
        auto opened = std::make_unique<Opened>();
        Opened* o = opened.get();
        TypesSheet::Ends ends;
        ends.onSaved = [o](const std::optional<std::string>& id) { o->saved.push_back(id); };
        ends.dismiss = [o] { ++o->closings; };
        o->sheet = std::make_unique<TypesSheet>(*model, environment(), mode, std::move(ends));
        o->sheet->show();
        QApplication::setActiveWindow(o->sheet.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(o->sheet.get()));
        return opened;
    }

    // Stores directly through the model, as if the type came from an earlier sheet. Every type
    // gets the same sort order, 40, so tests should not rely on the order among several of them.
    void storeOwnType(const std::string& id, std::optional<std::string> label,
                      const std::string& color) {
        model->saveCategories({Category{id, std::move(label), color, 40}}, {});
    }

    // Added rows go to the end, so right after an add this is the new row's id.
    std::string lastRowId(const TypesSheet& sheet) const {
        return sheet.state().drafts().back().id;
    }

    QString text(const char* key) const {
        return QString::fromStdString(englishTexts().phrases().text(key));
    }
};

// The entry's visible text is the colour's name and its data is the palette key; the tests pick
// entries by position in this order.
TEST_F(TypesSheetTest, ThePaletteMenuOffersTheTenColoursAndSetsTheChosenOne) {
    PaletteButton button(environment(), "paletteBlue", 22);
    QStringList names;
    for (QAction* entry : button.menu()->actions()) {
        EXPECT_TRUE(entry->isCheckable());
        EXPECT_TRUE(entry->actionGroup() && entry->actionGroup()->isExclusive());
        EXPECT_EQ(entry->isChecked(), entry->data().toString() == "paletteBlue");
        names << entry->text();
    }
    EXPECT_EQ(names, QStringList({"Teal", "Ochre", "Blue", "Violet", "Rose", "Slate", "Green",
                                  "Indigo", "Plum", "Olive"}));

    std::vector<QString> chosen;
    QObject::connect(&button, &PaletteButton::selectionChosen,
                     [&](const QString& key) { chosen.push_back(key); });
    // Position 8, counting from 0, is Plum. Triggering it has to move the check mark from Blue at
    // position 2, change the selection and send the key once, not the translated name.
    button.menu()->actions().at(8)->trigger();
    EXPECT_EQ(button.selection(), "palettePlum");
    EXPECT_THAT(chosen, ::testing::ElementsAre("palettePlum"));
    EXPECT_TRUE(button.menu()->actions().at(8)->isChecked());
    EXPECT_FALSE(button.menu()->actions().at(2)->isChecked());

    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&button);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::ButtonMenu);
    EXPECT_EQ(accessible->text(QAccessible::Name), text("types.color"));
    // A screen reader gets the colour's name as the value, not its key, and the name of the
    // control stays the same whatever is chosen.
    EXPECT_EQ(accessible->text(QAccessible::Value), "Plum");
}

// Keys must match exactly, case included: "petrol" is unknown and "paletteteal" differs from
// paletteTeal by one letter, so both are drawn in slate.
TEST_F(TypesSheetTest, ASwatchOfAKeyOutsideThePaletteIsSlate) {
    const ViewEnvironment env = environment();
    for (const std::string key : {"paletteRose", "petrol", "paletteteal", ""}) {
        PaletteButton button(env, key, 22);
        button.resize(button.size());
        // grab() paints the widget without showing it, and the pixel in the middle lies inside the
        // swatch's fill.
        const QImage image = button.grab().toImage();
        const QColor expected =
            env.color(key == "paletteRose" ? ColorTokens::paletteRose : ColorTokens::paletteSlate);
        EXPECT_EQ(image.pixelColor(image.rect().center()).rgb(), expected.rgb()) << key;
    }
}

TEST_F(TypesSheetTest, OpenedToAddItEndsWithAnEmptyRowThatTakesTheFocusInView) {
    storeOwnType("category-own", std::nullopt, "paletteRose");
    // Enough types for the list to scroll.
    for (int i = 0; i < 8; ++i)
        storeOwnType("category-" + std::to_string(i), "Type " + std::to_string(i), "paletteBlue");
    // Nine own types are stored on top of the built-in ones, so the new last row starts out beyond
    // the visible part of the list.
    const auto opened = open(TypesSheetMode::create);
    TypesSheet& sheet = *opened->sheet;
    const std::string added = lastRowId(sheet);
    EXPECT_THAT(added, ::testing::StartsWith("category-"));
    QLineEdit* name = sheet.nameField(added);
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text(), "");
    EXPECT_EQ(name->placeholderText(), text("types.add"));
    // An own type stored without a name opens empty too, under the same placeholder.
    EXPECT_EQ(sheet.nameField("category-own")->text(), "");
    EXPECT_EQ(sheet.nameField("category-own")->placeholderText(), text("types.add"));
    // Focus and scrolling come after the sheet is shown, not during the call, so both are waited
    // for instead of checked once.
    EXPECT_TRUE(testing::waitUntil([&] { return name->hasFocus(); }));
    ASSERT_GT(sheet.list()->verticalScrollBar()->maximum(), 0) << "the rows overflow the list";
    QWidget* viewport = sheet.list()->viewport();
    EXPECT_TRUE(testing::waitUntil([&] {
        // Mapped to the viewport's coordinates, the whole field must lie within its rectangle; a
        // row cut off at the edge does not count as in view.
        const QRect field(name->mapTo(viewport, QPoint(0, 0)), name->size());
        return viewport->rect().contains(field);
    }));

    // Done without a name stores the type without a label, and names it to the opener.
    undo.removeAll();
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_EQ(opened->closings, 1);
    EXPECT_THAT(opened->saved, ::testing::ElementsAre(std::optional<std::string>(added)));
    ASSERT_TRUE(model->state().categories.contains(added));
    EXPECT_FALSE(model->state().categories.at(added).value.label);
    // The undo stack was emptied just before Return, so this step can only come from storing the
    // type.
    EXPECT_TRUE(undo.canUndo());
}

TEST_F(TypesSheetTest, DoneWithoutEditsAndCancelAfterEditsWriteNothing) {
    // The model's revision and the emptied undo stack are compared at the very end, so they cover
    // both the untouched Done and the cancelled edits.
    const std::int64_t revision = model->stateRevision();
    undo.removeAll();
    const auto unchanged = open(TypesSheetMode::manage);
    unchanged->sheet->doneButton()->click();
    EXPECT_EQ(unchanged->closings, 1);
    // Done reports back even if nothing was changed: one call, with no id.
    EXPECT_THAT(unchanged->saved, ::testing::ElementsAre(std::nullopt));

    const auto cancelled = open(TypesSheetMode::manage);
    TypesSheet& sheet = *cancelled->sheet;
    sheet.addType();
    QTest::keyClicks(sheet.nameField(lastRowId(sheet)), "Garden");
    // Escape pressed inside the name field cancels the whole sheet. It closes once and onSaved is
    // not called, although a named row was waiting.
    QTest::keyClick(sheet.nameField(lastRowId(sheet)), Qt::Key_Escape);
    EXPECT_EQ(cancelled->closings, 1);
    EXPECT_TRUE(cancelled->saved.empty());

    EXPECT_EQ(model->stateRevision(), revision);
    EXPECT_FALSE(undo.canUndo());
}

TEST_F(TypesSheetTest, ANamedAndRecolouredTypeIsStoredAsTyped) {
    const auto opened = open(TypesSheetMode::manage);
    TypesSheet& sheet = *opened->sheet;
    sheet.addButton()->click();
    const std::string id = lastRowId(sheet);
    EXPECT_TRUE(sheet.nameField(id)->hasFocus());
    QTest::keyClicks(sheet.nameField(id), "  Garden ");
    // Position 9 is Olive, the last entry of the palette menu. The swatch and the name field are
    // both looked up by the new row's id.
    sheet.swatch(id)->menu()->actions().at(9)->trigger();
    sheet.doneButton()->click();
    ASSERT_TRUE(model->state().categories.contains(id));
    const Category& stored = model->state().categories.at(id).value;
    EXPECT_EQ(stored.label, "Garden");
    EXPECT_EQ(stored.color, "paletteOlive");
}

TEST_F(TypesSheetTest, RemovingDeletesAnOwnTypeButNeverABuiltInOne) {
    storeOwnType("category-own", "Garden", "paletteRose");
    const auto opened = open(TypesSheetMode::manage);
    TypesSheet& sheet = *opened->sheet;
    const std::string builtIn = styles->originals().front().id;
    // The button exists for a built-in type as well but is hidden, so the test asks for its
    // visibility and not for a null pointer.
    EXPECT_FALSE(sheet.deleteButton(builtIn)->isVisibleTo(&sheet));
    EXPECT_EQ(sheet.deleteButton("category-own")->accessibleName(), text("types.delete"));
    // A type added and removed again leaves nothing behind.
    sheet.addType();
    const std::string dropped = lastRowId(sheet);
    sheet.deleteButton(dropped)->click();
    sheet.deleteButton("category-own")->click();
    // Removing a row takes its field away at once, while the model keeps the type until Done.
    EXPECT_EQ(sheet.nameField("category-own"), nullptr);
    sheet.doneButton()->click();

    EXPECT_THAT(opened->saved, ::testing::ElementsAre(std::nullopt));
    EXPECT_FALSE(model->state().categories.contains("category-own"));
    // A type that had been stored leaves a tombstone under "categories/" and its id. The row added
    // and dropped within this sheet was never stored, so it must leave neither a record nor a
    // tombstone.
    EXPECT_TRUE(model->state().tombstones.contains("categories/category-own"));
    EXPECT_FALSE(model->state().categories.contains(dropped));
    EXPECT_FALSE(model->state().tombstones.contains("categories/" + dropped));
}

// A newly created type wins over the current kind. Without one, the current kind stays if it is
// among the known ids; "category-gone" is not, so the answer is "other".
TEST_F(TypesSheetTest, TheFormKeepsItsKindOnlyWhileItExists) {
    const std::vector<std::string> known = {"health", "category-new"};
    struct Case {
        std::optional<std::string> created;
        std::string current;
        std::string kept;
    } cases[] = {
        {"category-new", "health", "category-new"},
        {std::nullopt, "health", "health"},
        {std::nullopt, "category-gone", "other"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TypesSheetHost::keptCategory(known, c.created, c.current), c.kept) << c.current;
}

// Goes through the form's kind menu and the session's request for a sheet, instead of building a
// TypesSheet by hand.
class TypesSheetHostTest : public TypesSheetTest {
protected:
    std::unique_ptr<ThingForm> shownForm() {
        auto form = widget(ownOrigin("Prune the roses"));
        form->resize(520, 760);
        form->show();
        QApplication::setActiveWindow(form.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        return form;
    }

    // Chooses the kind menu's entry of that text.
    void chooseInKindMenu(ThingForm& form, const QString& entry) {
        QMenu* menu = form.kindMenu()->menu();
        // The menu is never popped up here, so the signal that a real opening sends is emitted by
        // hand. Whatever prepares the entries on opening then runs before they are searched.
        emit menu->aboutToShow();
        for (QAction* action : menu->actions())
            if (action->text() == entry) {
                action->trigger();
                return;
            }
        // Reached only if no entry has that text; the failure names the text that was looked for.
        ADD_FAILURE() << entry.toStdString();
    }
};

TEST_F(TypesSheetHostTest, AddingATypeFromTheKindMenuGivesTheFormThatKind) {
    const auto form = shownForm();
    chooseInKindMenu(*form, text("types.addMenu"));
    // The menu entry leaves its request in the session, and the host's sheet is open by the time
    // the trigger returns.
    EXPECT_EQ(model->session().typesSheet(), TypesSheetMode::create);
    TypesSheet* sheet = form->typesSheetHost()->sheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(form->typesSheetHost()->dialog()->isVisible());
    const std::string added = sheet->state().drafts().back().id;
    QTest::keyClicks(sheet->nameField(added), "Garden");
    // Return in the dialog: the sheet's key and the dialog's default button store once.
    undo.removeAll();
    QTest::keyClick(sheet->nameField(added), Qt::Key_Return);
    ASSERT_TRUE(undo.canUndo());
    // A single undo has to empty the stack. If Return had stored twice, a second step would
    // remain. The redo brings the type back before the form is checked.
    undo.undo();
    EXPECT_FALSE(undo.canUndo());
    undo.redo();

    EXPECT_EQ(form->state().answers().category, added);
    EXPECT_EQ(form->kindMenu()->text(), "Garden");
    EXPECT_FALSE(model->session().typesSheet());
    EXPECT_EQ(form->typesSheetHost()->sheet(), nullptr);
}

TEST_F(TypesSheetHostTest, RemovingTheFormsKindFallsBackToOtherAndCancelKeepsIt) {
    storeOwnType("category-own", "Garden", "paletteRose");
    const auto form = shownForm();
    // Sets the kind directly in the form's answers, so that the type about to be deleted is the
    // one in use.
    form->state().edit([](FormAnswers& a) { a.category = "category-own"; });

    chooseInKindMenu(*form, text("types.manage"));
    ASSERT_NE(form->typesSheetHost()->sheet(), nullptr);
    form->typesSheetHost()->sheet()->deleteButton("category-own")->click();
    // Escape goes to the dialog this time, not to a field. The deletion existed only in the sheet,
    // so the form keeps its kind.
    QTest::keyClick(form->typesSheetHost()->dialog(), Qt::Key_Escape);
    EXPECT_EQ(form->state().answers().category, "category-own");
    EXPECT_FALSE(model->session().typesSheet());

    // The second round repeats the deletion but ends with Done. The type is then really gone, and
    // the form falls back to "other".
    chooseInKindMenu(*form, text("types.manage"));
    form->typesSheetHost()->sheet()->deleteButton("category-own")->click();
    form->typesSheetHost()->sheet()->doneButton()->click();
    EXPECT_EQ(form->state().answers().category, "other");
}

TEST_F(TypesSheetHostTest, AFormClosedWithItsSheetOpenTakesTheRequestAlong) {
    auto form = shownForm();
    // Setting the request in the session is enough to open the sheet, without the menu. Destroying
    // the form has to clear that request, or the model would go on reporting an open sheet that no
    // longer exists.
    model->session().setTypesSheet(TypesSheetMode::manage);
    ASSERT_NE(form->typesSheetHost()->sheet(), nullptr);
    form.reset();
    EXPECT_FALSE(model->session().typesSheet());
    EXPECT_FALSE(model->hasOpenSheet());
}

} // namespace
} // namespace norvalle
