// A week, month or year jumped to beyond what is held is drawn, once its short wait ends,
// with a quiet mark of loading at the top of its grid, never as a free period; the mark is
// drawn no more once its reading comes. Pictures of each, loading and read, light in
// English and dark in French, in the build folder's gallery/.
#include "app/agenda/PeriodLoadingMark.hpp"

#include "app/agenda/AgendaView.hpp"
#include "app/model/session/AppSession.hpp"
#include "app/screens/MonthGrid.hpp"
#include "app/screens/YearFrieze.hpp"
#include "tests/app/agenda/AgendaFixture.hpp"
#include "tests/support/DrawnTexts.hpp"
#include "tests/support/GalleryPicture.hpp"

#include <QAccessible>
#include <QPainter>
#include <gtest/gtest.h>

namespace norvalle {
namespace {

struct LoadingCase {
    const char* name;
    AgendaMode mode;
    ColorScheme scheme;
    const char* language;
    // The text the mark draws and speaks.
    const char* text;
};

const LoadingCase loadingCases[] = {
    {"week-light-en", AgendaMode::week, ColorScheme::light, "en", "Reading your calendars…"},
    {"week-dark-fr", AgendaMode::week, ColorScheme::dark, "fr", "Lecture de vos agendas…"},
    {"month-light-en", AgendaMode::month, ColorScheme::light, "en", "Reading your calendars…"},
    {"month-dark-fr", AgendaMode::month, ColorScheme::dark, "fr", "Lecture de vos agendas…"},
    {"year-light-en", AgendaMode::year, ColorScheme::light, "en", "Reading your calendars…"},
    {"year-dark-fr", AgendaMode::year, ColorScheme::dark, "fr", "Lecture de vos agendas…"},
};

void PrintTo(const LoadingCase& loading, std::ostream* out) {
    *out << loading.name;
}

class PeriodLoadingMarkTest : public AgendaFixture,
                              public ::testing::WithParamInterface<LoadingCase> {
protected:
    ViewEnvironment env;

    void SetUp() override {
        AgendaFixture::SetUp();
        env = environment();
        env.look->setScheme(GetParam().scheme);
        env.texts = &textsIn(GetParam().language);
        // Far from the week shown at start: two whole days in September 2026, which every
        // mode shows, above the hours that the mark stands over.
        addEvent("Far", parisTime("2026-09-08", 0), parisTime("2026-09-09", 23, 59), true);
        model->session().setAgendaMode(GetParam().mode);
    }

    std::unique_ptr<AgendaView> shownAgenda() {
        AgendaView::Factories parts;
        parts.month = [this](QWidget* parent) {
            return new MonthGrid(*model, env, drawing, parent);
        };
        parts.year = [this](QWidget* parent) { return new YearFrieze(*model, env, parent); };
        auto view =
            std::make_unique<AgendaView>(*model, env, clock, *calendar, drawing, std::move(parts));
        view->resize(1180, 800);
        view->show();
        settle();
        return view;
    }

    // Whether the widget or one of its shown children draws a text holding `part`.
    static bool drawsText(QWidget& root, const std::string& part) {
        std::vector<QWidget*> widgets{&root};
        for (QWidget* child : root.findChildren<QWidget*>())
            if (child->isVisibleTo(&root))
                widgets.push_back(child);
        for (QWidget* widget : widgets)
            for (const DrawnText& text : drawnTexts(*widget))
                if (text.text.toStdString().find(part) != std::string::npos)
                    return true;
        return false;
    }

    // The marks of the shown period's grid that show.
    static std::vector<PeriodLoadingMark*> marksShown(AgendaView& view) {
        std::vector<PeriodLoadingMark*> shown;
        for (PeriodLoadingMark* mark : view.findChildren<PeriodLoadingMark*>())
            if (mark->isVisibleTo(&view))
                shown.push_back(mark);
        return shown;
    }

    // The pixels of `area` (in `picture`'s pixels) of the mark's pale ground: the grid's
    // paper under the secondary ink at 15 %, as the mark fills its pill.
    int paleGroundPixels(const QImage& picture, const QRect& area) const {
        QImage ground(1, 1, QImage::Format_ARGB32_Premultiplied);
        ground.fill(env.color(ColorTokens::paper));
        {
            QPainter painter(&ground);
            QColor ink = env.scheme() == ColorScheme::dark ? QColor(0xf2, 0xf2, 0xf2)
                                                           : QColor(0x1c, 0x1c, 0x1e);
            ink.setAlphaF(0.6f * 0.15f);
            painter.fillRect(0, 0, 1, 1, ink);
        }
        const QColor pale = ground.pixelColor(0, 0);
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) {
                const QColor pixel = picture.pixelColor(x, y);
                count += std::abs(pixel.red() - pale.red()) <= 2 &&
                         std::abs(pixel.green() - pale.green()) <= 2 &&
                         std::abs(pixel.blue() - pale.blue()) <= 2;
            }
        return count;
    }
};

TEST_P(PeriodLoadingMarkTest, IsDrawnWhileTheEventsAreReadAndGoneOnceTheyCome) {
    auto view = shownAgenda();
    ASSERT_TRUE(marksShown(*view).empty()) << "the period shown at start is read";
    calendars->defersListings = true;
    model->session().setFocusDay(day("2026-09-09"));
    settle();
    ASSERT_TRUE(marksShown(*view).empty()) << "the period jumped to waits a moment first";
    clock.advance(std::chrono::milliseconds(150));
    settle();

    EXPECT_FALSE(drawsText(*view, "Far"));
    const std::vector<PeriodLoadingMark*> shown = marksShown(*view);
    ASSERT_EQ(shown.size(), 1u) << "drawn without its events, the period is marked";
    PeriodLoadingMark& mark = *shown.front();
    const QImage loading = galleryPicture(*view, agendaCanvas(env.scheme()), QWidget::DrawChildren);
    const QRect area = galleryArea(mark, *view);
    saveGalleryPicture(loading, NORVALLE_GALLERY_DIR,
                       std::string("agenda-loading-") + GetParam().name);
    // Its pale pill fills most of its frame, with its text whole inside.
    EXPECT_GT(paleGroundPixels(loading, area), area.width() * area.height() / 2);
    const std::vector<DrawnText> texts = drawnTexts(mark);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts.front().text.toStdString(), GetParam().text);
    EXPECT_TRUE(QRectF(mark.rect()).contains(texts.front().rect));
    // It stands at the top of the grid, above the grid's middle.
    const QWidget* period = mark.parentWidget();
    EXPECT_LT(mark.geometry().bottom(), period->height() / 4);
    QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(&mark);
    ASSERT_NE(spoken, nullptr);
    EXPECT_EQ(spoken->text(QAccessible::Name).toStdString(), GetParam().text);
    EXPECT_FALSE(spoken->text(QAccessible::Description).isEmpty());

    calendars->answerListings();
    settle();
    EXPECT_TRUE(marksShown(*view).empty());
    const QImage read = galleryPicture(*view, agendaCanvas(env.scheme()), QWidget::DrawChildren);
    saveGalleryPicture(read, NORVALLE_GALLERY_DIR,
                       std::string("agenda-loading-") + GetParam().name + "-read");
    // Where it stands over the grid, which the events' lanes may have moved down.
    const QRect place = galleryArea(mark, *view);
    EXPECT_LT(paleGroundPixels(read, place), place.width() * place.height() / 10)
        << "the mark is drawn no more";
    EXPECT_TRUE(drawsText(*view, "Far")) << "and the events are drawn";
}

INSTANTIATE_TEST_SUITE_P(Periods, PeriodLoadingMarkTest, ::testing::ValuesIn(loadingCases),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

} // namespace
} // namespace norvalle
