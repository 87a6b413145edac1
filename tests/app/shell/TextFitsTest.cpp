// Every text of the program's windows is drawn whole, or cut short with "…" and told whole
// in a tooltip, at the desktop's larger text, in English and French, in the window at its
// first size and at its least: the agenda's week (short blocks, columns too crowded for
// their events, whole-day bands, a long series), day, month and year beside the pile's
// views with their cards (late ones, an opened one) and the backup offer, a toast, the
// other screens, a thing's sheet, the event editor, the new-thing sheet, an article, the
// contact and group editors and the settings' tabs. The text grows by the desktop's text
// scaling (as the portal tells it) or by a larger desktop font, from the start or while
// the windows are open. Each widget's drawn texts are read from its own painting, the
// painters' blocks, bands, chips and badges among them; a label, button or painted part
// that should carry a text and draws none fails as a cut text does.

#include "app/agenda/WeekCanvas.hpp"
#include "app/shell/ToastOverlay.hpp"
#include "app/shell/ToastView.hpp"
#include "tests/app/shell/FilledProgramFixture.hpp"
#include "tests/app/shell/SettledAnimations.hpp"
#include "tests/support/CutTexts.hpp"
#include "tests/support/DrawnTexts.hpp"

#include <QApplication>
#include <QDialog>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <string>
#include <utility>

namespace norvalle {
namespace {

struct TextGrowth {
    // The desktop's text against the usual: 1.5 is half as large again.
    double scaling;
    // By a desktop font of that many times the usual size, else by the portal's scaling.
    bool byFont;
    // Told while the windows are open, else before they are shown.
    bool live;
    std::string language;
    // The window at its least size, else at its first.
    bool leastWindow;
};

void PrintTo(const TextGrowth& growth, std::ostream* out) {
    *out << "scaling " << growth.scaling << (growth.byFont ? " by font" : " by portal")
         << (growth.live ? ", live" : ", at start") << ", " << growth.language
         << (growth.leastWindow ? ", least window" : ", first window");
}

std::string nameOf(const ::testing::TestParamInfo<TextGrowth>& info) {
    const TextGrowth& growth = info.param;
    std::string scaling = std::to_string(static_cast<int>(growth.scaling * 100));
    return "Scaling" + scaling + (growth.byFont ? "ByFont" : "ByPortal") +
           (growth.live ? "Live" : "AtStart") + (growth.language == "fr" ? "French" : "English") +
           (growth.leastWindow ? "LeastWindow" : "FirstWindow");
}

// What fits depends on the scaling, the language and the window; how the text grew (by
// the font or the portal, at start or live) only on the path that carries it to the
// views. So every scaling runs in both languages at both windows (16 runs), and the four
// ways of growing are spread over them: at each scaling, each language and window pair
// grows another way, and across the scalings each pair meets every way. The whole
// product, 64 runs of three tests, would take minutes on the two cores of a CI machine
// and find nothing more.
std::vector<TextGrowth> growths() {
    std::vector<TextGrowth> all;
    const double scalings[] = {1.0, 1.25, 1.5, 2.0};
    for (int step = 0; step < 4; ++step)
        for (const bool french : {false, true})
            for (const bool least : {false, true})
                all.push_back({scalings[step], french != (step % 2 == 1), least != (step / 2 == 1),
                               french ? "fr" : "en", least});
    return all;
}

class TextFits : public FilledProgramFixture, public ::testing::WithParamInterface<TextGrowth> {
protected:
    void SetUp() override {
        const TextGrowth growth = GetParam();
        language = growth.language;
        leastWindow = growth.leastWindow;
        setUp(
            [this, growth] {
                nameCalendarsAtLength();
                if (!growth.live && growth.byFont)
                    growDesktopText(growth.scaling, true);
            },
            [this, growth] {
                if (!growth.live && !growth.byFont)
                    growDesktopText(growth.scaling, false);
            });
    }

    // The settings name the calendars' folder, a path that breaks at no space, and a main
    // calendar of a long name.
    void nameCalendarsAtLength() {
        calendars->folder = "/home/camille-dupont-lefebvre/.local/share/norvalle/calendars";
        for (StoreCalendar& kept : calendars->storeCalendars)
            if (kept.id == "cal-work")
                kept.title = "Work at the Lyon office of the cooperative";
    }

    // Grows the text once what is open has come to rest, for a live change.
    void growWhileOpen() {
        if (!GetParam().live)
            return;
        settleAnimations(program->window());
        growDesktopText(GetParam().scaling, GetParam().byFont);
    }

    // Every text the window draws is whole; the painted blocks are read as they are drawn,
    // not from their kept pictures.
    void expectWhole(QWidget& window, const std::string& what) {
        settleWindow(window);
        for (WeekCanvas* canvas : window.findChildren<WeekCanvas*>())
            canvas->setCachesBlocks(false);
        const TextWalk walk = walkTexts(window);
        EXPECT_GE(walk.texts, 5u) << what << ": its texts are read";
        std::ostringstream lines;
        for (const std::string& cut : walk.cuts)
            lines << "\n  " << cut;
        EXPECT_TRUE(walk.cuts.empty()) << what << " draws texts cut:" << lines.str();
        keepPicture(window, what);
    }

    // The French window at its least size at the larger scalings is drawn to
    // shell-shots/text-fits-*.png, to be looked at.
    void keepPicture(QWidget& window, const std::string& what) {
        const TextGrowth& growth = GetParam();
        if (growth.language != "fr" || !growth.leastWindow || growth.scaling < 1.5)
            return;
        std::string name = "text-fits-fr-least-" +
                           std::to_string(static_cast<int>(growth.scaling * 100)) + "-" + what;
        for (char& letter : name)
            if (letter == ' ' || letter == '\'')
                letter = '-';
        saveGalleryPicture(galleryPicture(window), NORVALLE_SHOT_DIR, name);
    }
};

TEST_P(TextFits, TheAgendaThePileAndAToastDrawEveryTextWhole) {
    model->showToast("Water the plants on the balcony moved to Thursday", std::nullopt,
                     Toast::Button::redo);
    settle();
    growWhileOpen();
    ASSERT_TRUE(root().toasts()->toastView());
    expectWhole(program->window(), "the week with a toast");
    model->clearToast();
    settle();
    for (const auto& [mode, what] :
         {std::pair{AgendaMode::day, "the day"}, std::pair{AgendaMode::month, "the month"},
          std::pair{AgendaMode::year, "the year"}}) {
        model->session().setAgendaMode(mode);
        expectWhole(program->window(), what);
    }
    for (const auto& [view, what] : {std::pair{PanelView::done, "the pile's done view"},
                                     std::pair{PanelView::planned, "the pile's planned view"},
                                     std::pair{PanelView::estimated, "the pile's coming view"}}) {
        model->session().setPanelView(view);
        expectWhole(program->window(), what);
    }
}

TEST_P(TextFits, TheOtherScreensDrawEveryTextWhole) {
    for (const Screen screen : {Screen::todo, Screen::contacts, Screen::news})
        model->session().setScreen(screen);
    settle();
    growWhileOpen();
    for (const auto& [screen, what] :
         {std::pair{Screen::todo, "the to-do list"}, std::pair{Screen::contacts, "the contacts"},
          std::pair{Screen::news, "the news"}}) {
        model->session().setScreen(screen);
        expectWhole(program->window(), what);
    }
}

TEST_P(TextFits, TheSheetsAndTheSettingsDrawEveryTextWhole) {
    model->session().setSelectedTrackerId("t-plants");
    settle();
    SettingsWindow* settings = openSettings();
    ASSERT_TRUE(settings);
    growWhileOpen();
    QDialog* thing = sheet(RootSheets::Kind::thingDetail);
    ASSERT_TRUE(thing);
    expectWhole(*thing, "a thing's sheet");
    thing->reject();
    for (int tab = 0; tab < settings->tabs()->count(); ++tab) {
        settings->tabs()->setCurrentIndex(tab);
        expectWhole(*settings, "the settings' tab " + std::to_string(tab));
    }
    settings->close();

    model->openNewEvent();
    settle();
    QDialog* editor = sheet(RootSheets::Kind::eventEditor);
    ASSERT_TRUE(editor);
    expectWhole(*editor, "the event editor");
    editor->reject();
    model->session().setIsAdding(true);
    settle();
    QDialog* adding = sheet(RootSheets::Kind::addThing);
    ASSERT_TRUE(adding);
    expectWhole(*adding, "the new-thing sheet");
    adding->reject();

    const struct {
        const char* what;
        RootSheets::Kind kind;
        std::function<void(AppSession&)> open;
    } others[] = {
        {"an article", RootSheets::Kind::article,
         [this](AppSession& session) {
             session.setOpenedArticleId(model->content().news.back().id);
         }},
        {"a new contact", RootSheets::Kind::contactEditor,
         [](AppSession& session) {
             session.setContactSheet(ContactSheet{ContactSheet::New{"Ann"}});
         }},
        {"a new group", RootSheets::Kind::groupEditor,
         [](AppSession& session) { session.setGroupSheet(GroupSheet{GroupSheet::New{}}); }},
    };
    for (const auto& other : others) {
        other.open(model->session());
        settle();
        QDialog* shown = sheet(other.kind);
        ASSERT_TRUE(shown) << other.what;
        expectWhole(*shown, other.what);
        shown->reject();
        settle();
    }
}

INSTANTIATE_TEST_SUITE_P(Growths, TextFits, ::testing::ValuesIn(growths()), nameOf);

// The height each text of a window is drawn at, the least where it is drawn more than
// once, by the kind of widget that draws it and the text.
using DrawnHeights = std::map<std::pair<std::string, std::string>, double>;

void addDrawnHeights(QWidget& window, DrawnHeights& heights) {
    settleWindow(window);
    for (WeekCanvas* canvas : window.findChildren<WeekCanvas*>())
        canvas->setCachesBlocks(false);
    std::vector<QWidget*> widgets{&window};
    for (QWidget* child : window.findChildren<QWidget*>())
        if (child->isVisible() && child->window() == &window)
            widgets.push_back(child);
    for (QWidget* widget : widgets)
        for (const DrawnText& drawn : drawnTexts(*widget)) {
            const auto key = std::pair{std::string(widget->metaObject()->className()),
                                       drawn.text.trimmed().toStdString()};
            const auto found = heights.find(key);
            if (found == heights.end() || drawn.rect.height() < found->second)
                heights[key] = drawn.rect.height();
        }
}

// No text is drawn smaller at twice the desktop's text than at the usual one, where its
// neighbours grew: each screen, the settings' tabs and two sheets, in the least window,
// read at 1.0 and again once the text has doubled while they were open.
class TextGrowsWithItsNeighbours : public FilledProgramFixture,
                                   public ::testing::WithParamInterface<std::string> {
protected:
    void SetUp() override {
        language = GetParam();
        leastWindow = true;
        setUp();
    }

    DrawnHeights readEveryScene() {
        DrawnHeights heights;
        model->clearToast();
        for (const AgendaMode mode :
             {AgendaMode::week, AgendaMode::day, AgendaMode::month, AgendaMode::year}) {
            model->session().setAgendaMode(mode);
            addDrawnHeights(program->window(), heights);
        }
        model->session().setAgendaMode(AgendaMode::week);
        for (const Screen screen : {Screen::todo, Screen::contacts, Screen::news, Screen::agenda}) {
            model->session().setScreen(screen);
            addDrawnHeights(program->window(), heights);
        }
        SettingsWindow* settings = openSettings();
        EXPECT_TRUE(settings);
        if (settings) {
            for (int tab = 0; tab < settings->tabs()->count(); ++tab) {
                settings->tabs()->setCurrentIndex(tab);
                addDrawnHeights(*settings, heights);
            }
            settings->close();
        }
        model->session().setSelectedTrackerId("t-plants");
        settle();
        if (QDialog* thing = sheet(RootSheets::Kind::thingDetail)) {
            addDrawnHeights(*thing, heights);
            thing->reject();
        }
        model->openNewEvent();
        settle();
        if (QDialog* editor = sheet(RootSheets::Kind::eventEditor)) {
            addDrawnHeights(*editor, heights);
            editor->reject();
        }
        settle();
        return heights;
    }
};

TEST_P(TextGrowsWithItsNeighbours, NoTextIsDrawnSmallerAtTwiceTheText) {
    const DrawnHeights usual = readEveryScene();
    growDesktopText(2.0, false);
    const DrawnHeights doubled = readEveryScene();
    std::size_t compared = 0;
    std::ostringstream smaller;
    for (const auto& [key, height] : doubled) {
        const auto before = usual.find(key);
        if (before == usual.end())
            continue;
        ++compared;
        if (height < before->second - 0.5)
            smaller << "\n  " << key.first << ": \"" << key.second << "\" " << before->second
                    << " -> " << height;
    }
    EXPECT_GE(compared, 100u) << "the texts are read at both sizes";
    EXPECT_TRUE(smaller.str().empty()) << "drawn smaller at 2.0 than at 1.0:" << smaller.str();
}

INSTANTIATE_TEST_SUITE_P(Languages, TextGrowsWithItsNeighbours, ::testing::Values("en", "fr"));

} // namespace
} // namespace norvalle
