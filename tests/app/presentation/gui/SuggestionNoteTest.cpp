/*
 * Checks the note shown with a suggestion, first its text and then the widget. The text function
 * escapes what it is given and links one word; the widget puts that text beside an illustration,
 * or beside an envelope symbol when no illustration is named. The widget test also saves a picture
 * of both notes for each look.
 */
#include "app/presentation/gui/SuggestionNote.hpp"

#include "app/presentation/gui/LanternsmithNote.hpp"
#include "app/presentation/gui/ShellLook.hpp"
#include "app/presentation/gui/SymbolLabel.hpp"
#include "tests/app/presentation/gui/GuiFixture.hpp"

#include <QLabel>
#include <QVBoxLayout>
#include <filesystem>

namespace norvalle::testing {
namespace {

// A second occurrence stays plain and lower case does not match. A line break becomes <br>, and
// the link takes its colour from the one passed in.
TEST(LanternsmithNoteText, LinksOnlyTheFirstExactWordAndEscapesTheRest) {
    const Phrases& phrases = textsIn("en").phrases();
    const QString link = "<a style=\"color:#1b6670\" "
                         "href=\"https://www.lanternsmith.example/en/\">Lanternsmith</a>";
    const struct {
        const char* text;
        QString rich;
    } cases[] = {
        {"By Lanternsmith and Lanternsmith.", "By " + link + " and Lanternsmith."},
        {"by lanternsmith", "by lanternsmith"},
        {"", ""},
        {"<b>A & B</b>\nLanternsmith", "&lt;b&gt;A &amp; B&lt;/b&gt;<br>" + link},
    };
    for (const auto& c : cases)
        EXPECT_EQ(
            lanternsmithNoteText(phrases, QString::fromUtf8(c.text), QColor(0x1b, 0x66, 0x70)),
            c.rich)
            << c.text;
}

class SuggestionNoteTest : public GuiFixture {};

TEST_F(SuggestionNoteTest, ShowsTheIllustrationOrElseTheEnvelopeBesideTheLinkedText) {
    // The fonts come before any widget, since the sizes below are measured with them.
    registerFonts(NORVALLE_RESOURCE_DIR);
    for (const auto& [scheme, language, name] : {std::tuple{ColorScheme::light, "en", "en-light"},
                                                 std::tuple{ColorScheme::dark, "fr", "fr-dark"}}) {
        const ViewEnvironment env = environment(scheme, TextSize::large, language);
        QWidget page;
        auto* column = new QVBoxLayout(&page);
        const QString text = "A reminder from the Lanternsmith workshop, <not markup>.";
        auto* plain = new SuggestionNote(env, NORVALLE_RESOURCE_DIR, text, std::nullopt, &page);
        auto* pictured =
            new SuggestionNote(env, NORVALLE_RESOURCE_DIR, text, "octave-bateau", &page);
        column->addWidget(plain);
        column->addWidget(pictured);
        // The cast gives null if the picture is any other widget, so the check on the next line
        // must come before the symbol's name is read.
        auto* envelope = dynamic_cast<SymbolLabel*>(plain->picture());
        ASSERT_TRUE(envelope);
        EXPECT_EQ(envelope->symbolName(), "envelope.open");
        EXPECT_EQ(pictured->picture()->size(), QSize(36, 36));
        EXPECT_TRUE(plain->textLabel()->text().contains("&lt;not markup&gt;"));
        EXPECT_TRUE(plain->textLabel()->text().contains("https://www.lanternsmith.example/"));

        applyLook(page, env);
        page.resize(360, page.sizeHint().height());
        page.show();
        QApplication::processEvents();
        for (const SuggestionNote* note : {plain, pictured}) {
            const QLabel* label = note->textLabel();
            // QRect::right() is the last column inside, one less than left plus width: in a note
            // 300 wide with 12 kept free, the label ends at 287.
            EXPECT_EQ(label->geometry().right(), note->width() - 12 - 1)
                << "the text takes the rest of the width";
        }
        const QImage image = render(page, env.color(ColorTokens::paper), 2, page.size());
        // QImage does not create missing folders when it saves.
        std::filesystem::create_directories(NORVALLE_GALLERY_DIR);
        image.save(QString(NORVALLE_GALLERY_DIR "/suggestion-%1.png").arg(name));
    }
}

} // namespace
} // namespace norvalle::testing
