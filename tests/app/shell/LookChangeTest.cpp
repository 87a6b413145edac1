// The main window through changes of look and of screen: the root view, its screens,
// the open sheets and the settings window stay the same widgets, keep what the user typed,
// and take the new colours and text size in place.

#include "app/model/state/UndoManager.hpp"
#include "app/presentation/gui/BoundSheet.hpp"
#include "app/presentation/gui/ScreenView.hpp"
#include "app/shell/MainWindow.hpp"
#include "app/shell/RootView.hpp"
#include "app/shell/SettingsWindow.hpp"
#include "app/shell/Sidebar.hpp"
#include "tests/app/shell/ShellViewFixture.hpp"

#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <gtest/gtest.h>

namespace norvalle {
namespace {

using Kind = RootSheets::Kind;

// A screen with a field of its own that counts how often it is shown again.
class KeptScreen final : public QWidget, public ScreenView {
public:
    explicit KeptScreen(QWidget* parent) : QWidget(parent), field(new QLineEdit(this)) {}
    void shownAgain() override { ++shownAgainCount; }

    QLineEdit* field;
    int shownAgainCount = 0;
};

// The main window over an open book, its root view showing a kept screen for the to-do
// list and, for the event editor, a field standing in for the editor.
class LookChangeTest : public ShellViewFixture {
protected:
    void SetUp() override {
        ShellViewFixture::SetUp();
        env = environment();
        window = makeWindow(env);
        window->show();
        QCoreApplication::processEvents();
    }

    std::unique_ptr<MainWindow> makeWindow(const ViewEnvironment& look) {
        return std::make_unique<MainWindow>(*model, clock, look, [this, look](QWidget* parent) {
            RootView::Parts parts;
            parts.screens[static_cast<std::size_t>(Screen::todo)] = [this](QWidget* parent) {
                ++screensMade;
                return new KeptScreen(parent);
            };
            parts.sheets.eventEditor = [](const EventSheet&, QWidget* parent) {
                auto* editor = new QWidget(parent);
                new QLineEdit(editor);
                return editor;
            };
            return new RootView(*model, look, NORVALLE_RESOURCE_DIR, &undo, std::move(parts),
                                parent);
        });
    }

    RootView& root() const { return *static_cast<RootView*>(window->content()); }
    QDialog* eventEditor() const { return root().sheets().sheet(Kind::eventEditor).dialog(); }

    ViewEnvironment env;
    UndoManager undo;
    std::unique_ptr<MainWindow> window;
    int screensMade = 0;
};

TEST_F(LookChangeTest, TheEventEditorAndTheScreensLiveThroughASchemeAndAScreenSwitch) {
    model->session().setScreen(Screen::todo);
    model->openNewEvent();
    QCoreApplication::processEvents();
    const QPointer<QDialog> sheet = eventEditor();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->parentWidget(), window.get()) << "sheets are the main window's";
    const QPointer<QLineEdit> typed = sheet->findChild<QLineEdit*>();
    ASSERT_TRUE(typed);
    typed->insert("Dentist, Tuesday 9:00");
    const QPointer<RootView> rootView = &root();
    const QPointer<Sidebar> sidebar = root().sidebar();
    const QPointer<KeptScreen> todo = dynamic_cast<KeptScreen*>(root().screenView());
    ASSERT_TRUE(todo);
    todo->field->insert("half-written search of its own");
    const QColor lightCanvas = root().palette().color(QPalette::Window);
    const QRgb lightSidebar = window->grab().toImage().pixel(5, 400);

    env.look->setScheme(ColorScheme::dark);
    model->session().setScreen(Screen::news);
    model->session().setScreen(Screen::todo);
    QCoreApplication::processEvents();

    EXPECT_EQ(window->content(), rootView.data());
    EXPECT_EQ(eventEditor(), sheet.data());
    ASSERT_TRUE(typed);
    EXPECT_EQ(typed->text(), "Dentist, Tuesday 9:00");
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_EQ(root().sidebar(), sidebar.data());
    EXPECT_EQ(root().screenView(), todo.data());
    EXPECT_EQ(todo->field->text(), "half-written search of its own");
    EXPECT_EQ(todo->shownAgainCount, 1);
    EXPECT_EQ(screensMade, 1);
    EXPECT_NE(root().palette().color(QPalette::Window), lightCanvas);
    EXPECT_NE(window->grab().toImage().pixel(5, 400), lightSidebar);
}

TEST_F(LookChangeTest, ATextSizeChangeAppliesTheFontsAgainWithoutRemaking) {
    const QPointer<QListWidget> list = root().sidebar()->list();
    const QPointer<QToolButton> add = root().addMenu();
    const QPointer<QWidget> search = root().searchField();
    const double largeBody = add->font().pointSizeF();

    env.look->setType(TypeScale::fromDesktop(TextSize::accessibility5));
    QCoreApplication::processEvents();

    ASSERT_TRUE(list && add && search);
    EXPECT_EQ(root().addMenu(), add.data());
    EXPECT_EQ(add->font().pointSizeF(), env.type().font(TextStyle::body).pointSizeF());
    EXPECT_GT(add->font().pointSizeF(), largeBody);
    EXPECT_EQ(search->font().pointSizeF(), add->font().pointSizeF());
    EXPECT_EQ(list->font().pointSizeF(),
              env.type().atMost(TextSize::accessibility2).font(TextStyle::body).pointSizeF())
        << "the sidebar stops at the second accessibility size";
    EXPECT_GT(add->iconSize().height(), int(largeBody));
}

TEST_F(LookChangeTest, TheSettingsWindowTakesTheNewLookInPlace) {
    SettingsWindow::Tabs tabs;
    tabs[0] = [](QWidget* parent) { return new QLineEdit(parent); };
    SettingsWindow settings(*model, env, tabs);
    auto* field = static_cast<QLineEdit*>(settings.tabs()->widget(0));
    field->insert("kept");
    const QColor light = settings.palette().color(QPalette::Window);
    // The bar draws its symbols and labels in the look's colours.
    const QImage lightBar = settings.tabs()->tabBar()->grab().toImage();

    env.look->setScheme(ColorScheme::dark);

    EXPECT_EQ(settings.tabs()->widget(0), field);
    EXPECT_EQ(field->text(), "kept");
    EXPECT_NE(settings.palette().color(QPalette::Window), light);
    EXPECT_NE(settings.tabs()->tabBar()->grab().toImage(), lightBar);
}

// Pictures of the main window before and after a live switch, and of one made in the
// new look: the switched window draws as the new one.
TEST_F(LookChangeTest, ALiveSwitchDrawsTheWindowAsOneMadeInTheNewLook) {
    model->session().setScreen(Screen::todo);
    const QImage light = shoot(*window, "main-window-light");
    env.look->setScheme(ColorScheme::dark);
    const QImage switched = shoot(*window, "main-window-dark-switched");

    const ViewEnvironment dark = environment(ColorScheme::dark);
    auto fresh = makeWindow(dark);
    const QImage madeDark = shoot(*fresh, "main-window-dark");
    EXPECT_NE(switched, light);
    EXPECT_EQ(switched, madeDark);
}

// The same for a larger text size: the sidebar takes its wider ideal width, as in a
// window made at that size, so that the wordmark is drawn whole.
TEST_F(LookChangeTest, ALiveTextSizeSwitchDrawsTheWindowAsOneMadeAtTheNewSize) {
    model->session().setScreen(Screen::todo);
    shoot(*window, "main-window-large");
    env.look->setType(TypeScale::fromDesktop(TextSize::accessibility2));
    const QImage switched = shoot(*window, "main-window-accessibility2-switched");

    const ViewEnvironment larger = environment(ColorScheme::light, TextSize::accessibility2);
    auto fresh = makeWindow(larger);
    const QImage made = shoot(*fresh, "main-window-accessibility2");
    EXPECT_EQ(switched, made);
}

} // namespace
} // namespace norvalle
