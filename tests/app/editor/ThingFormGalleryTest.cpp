// Renders the thing form (a new own thing, a suggestion, an existing thing, an assisted
// one, a narrow one, and the delete confirmation) light and dark, in French and English,
// at the standard and an accessibility size, as PNG files in the build folder's
// gallery/, and checks a few telling pixels and arrangements.

#include "app/editor/MarkedLabel.hpp"
#include "app/editor/RoundedBox.hpp"
#include "app/presentation/gui/Fonts.hpp"
#include "tests/app/editor/ThingFormFixture.hpp"
#include "tests/support/GalleryLooks.hpp"
#include "tests/support/GalleryPicture.hpp"

#include <QDateEdit>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QRadioButton>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace norvalle {
namespace {

class ThingFormGalleryTest : public ThingFormFixture,
                             public ::testing::WithParamInterface<GalleryLook> {
protected:
    void SetUp() override {
        ThingFormFixture::SetUp();
        frenchStyles = std::make_unique<CategoryStyles>(
            loadOriginalCategories(std::filesystem::path(NORVALLE_RESOURCE_DIR) /
                                   "categories.json"),
            textsIn("fr").phrases());
    }

    std::unique_ptr<CategoryStyles> frenchStyles;

    ViewEnvironment lookEnvironment() const {
        const GalleryLook& look = GetParam();
        ViewEnvironment env = environment(look.size);
        env.look->setScheme(look.scheme);
        env.texts = &textsIn(look.language);
        env.styles = look.language == "fr" ? frenchStyles.get() : styles.get();
        return env;
    }

    // The colours the hosting sheet gives its contents.
    static void applyPalette(QWidget& widget, const ViewEnvironment& env) {
        const bool dark = env.scheme() == ColorScheme::dark;
        QPalette palette = widget.palette();
        const QColor text = dark ? QColor(0xf4, 0xec, 0xdc) : QColor(0x10, 0x29, 0x2d);
        palette.setColor(QPalette::Window, env.color(ColorTokens::paper));
        palette.setColor(QPalette::Base, dark ? QColor(0x14, 0x22, 0x24) : QColor(Qt::white));
        palette.setColor(QPalette::Button,
                         dark ? QColor(0x2b, 0x3b, 0x3e) : QColor(0xfa, 0xfa, 0xfa));
        for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            palette.setColor(role, text);
        widget.setPalette(palette);
        widget.setAutoFillBackground(true);
    }

    static void save(const QImage& image, const std::string& name) {
        ASSERT_TRUE(saveGalleryPicture(image, NORVALLE_GALLERY_DIR, name));
    }

    // Nested layouts settle one level per turn: a note that grew a line while shown
    // takes its height on the second.
    static void settle() {
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

    // Shows the form at the width, as tall as its column, and saves its picture.
    QImage shoot(ThingForm& form, int width, const std::string& name) {
        applyPalette(form, lookEnvironment());
        form.resize(width, 900);
        form.show();
        settle();
        // As tall as the whole column, so that the picture shows every question.
        auto* scroll = form.findChild<QScrollArea*>();
        QLayout* column = scroll->widget()->layout();
        int columnHeight = column->totalHeightForWidth(scroll->viewport()->width());
        if (columnHeight < 0)
            columnHeight = column->totalSizeHint().height();
        form.resize(width, columnHeight + form.height() - scroll->viewport()->height() + 2);
        settle();
        const QImage image = galleryPicture(form);
        save(image, "thing-form-" + name + "-" + GetParam().name);
        return image;
    }

    std::unique_ptr<ThingForm> formOf(ThingFormState::Origin origin,
                                      std::optional<ProposedAnswers> proposed = std::nullopt,
                                      ThingForm::Actions actions = {}) {
        return std::make_unique<ThingForm>(*model, lookEnvironment(), rules, std::move(origin),
                                           std::move(proposed), std::move(actions));
    }
};

TEST_P(ThingFormGalleryTest, RendersTheFormInItsFaces) {
    registerFonts(NORVALLE_RESOURCE_DIR);
    const ViewEnvironment env = lookEnvironment();
    model->saveContact({"", "Ana", std::string("Martin"), std::nullopt, {}}, {});

    const auto own = formOf(ownOrigin("Descale the kettle"));
    const QImage ownImage = shoot(*own, 520, "new");
    // The preview box is cream.
    RoundedBox* preview = own->previewBox();
    ASSERT_TRUE(preview->isVisible());
    const QPoint inBox = preview->mapTo(own.get(), QPoint(4, preview->height() / 2));
    EXPECT_EQ(ownImage.pixelColor(inBox * 2).rgb(), env.color(ColorTokens::cream).rgb());

    // The chosen radio button is ringed and filled in petrol.
    QRadioButton* chosen = nullptr;
    for (QRadioButton* radio : own->findChildren<QRadioButton*>())
        if (radio->isChecked() && radio->isVisible())
            chosen = radio;
    ASSERT_TRUE(chosen);
    const QImage radioImage = chosen->grab().toImage();
    bool petrol = false;
    for (int y = 0; y < radioImage.height() && !petrol; ++y)
        for (int x = 0; x < radioImage.width() && !petrol; ++x)
            petrol = radioImage.pixelColor(x, y).rgb() == env.color(ColorTokens::petrol).rgb();
    EXPECT_TRUE(petrol);

    TrackerTemplate base = dentist();
    base.note = "Every six months, or as your dentist says.";
    const auto suggestion = formOf(
        ThingFormState::Origin::newThing(base, "", std::nullopt, Recipient::group("family")));
    shoot(*suggestion, 520, "suggestion");
    base.note = "A ready-made thing from Lanternsmith: every six months.";
    base.image = "octave-lecture";
    const auto pictured = formOf(
        ThingFormState::Origin::newThing(base, "", std::nullopt, Recipient::group("family")));
    pictured->setPictureFolder(NORVALLE_RESOURCE_DIR);
    shoot(*pictured, 520, "suggestion-picture");

    store(thing("t-ficus", "Water the ficus", Schedule::interval(months(1))),
          {ActionFixture::doneOn("o-1", "2025-02-01")});
    const auto existing = formOf(ThingFormState::Origin::edit(model->entry("t-ficus")->tracker()));
    shoot(*existing, 520, "existing");

    // A last time typed after today, then one that is no date: the field keeps its day
    // and says why.
    const QString lastTime = env.text("edit.lastTimeQuestion");
    const auto typeLastTime = [&](const char* text) {
        for (QDateEdit* picker : existing->findChildren<QDateEdit*>())
            if (picker->accessibleName() == lastTime) {
                picker->selectAll();
                QTest::keyClicks(picker, text);
                QTest::keyClick(picker, Qt::Key_Tab);
            }
    };
    typeLastTime(GetParam().language == "fr" ? "20/11/2025" : "11/20/2025");
    shoot(*existing, 520, "refused-last-day");
    typeLastTime("31/02/2025");
    shoot(*existing, 520, "refused-not-a-date");

    ProposedAnswers proposed;
    proposed.title = "Call Ana";
    proposed.category = "family";
    proposed.every = months(1);
    proposed.mode = Mode::task;
    proposed.unsure = std::vector<std::string>{"title", "category", "every"};
    ThingForm::Actions offered;
    offered.offer = ThingForm::Actions::Offer{"Family call.", [] {}};
    const auto assisted = formOf(ownOrigin(), proposed, offered);
    shoot(*assisted, 520, "assisted");
    EXPECT_TRUE(assisted->assistLine()->isVisible());

    // Narrow: the kind menu stands above the heading.
    const auto narrow = formOf(ownOrigin("Gutters"));
    shoot(*narrow, 240, "narrow");
    // The kind menu stands above the heading once the row cannot hold both.
    for (ThingForm* form : {narrow.get(), own.get(), assisted.get()}) {
        const QRect kind = form->kindMenu()->geometry();
        const QRect heading = form->headingLabel()->geometry();
        const int row = form->headingLabel()->parentWidget()->width();
        const double needed = kind.width() + 10 + env.type().scaled(150);
        // Between the two, either: the row comes back only with some room to spare.
        if (needed > row) {
            EXPECT_LT(kind.bottom(), heading.top()) << row;
        } else if (needed + 24 <= row) {
            EXPECT_LT(heading.top(), kind.bottom()) << row;
        }
    }
    if (GetParam().size == TextSize::accessibility3) {
        EXPECT_LT(narrow->kindMenu()->geometry().bottom(),
                  narrow->headingLabel()->geometry().top());
    }

    existing->askDelete();
    auto* alert = existing->findChild<QMessageBox*>();
    ASSERT_TRUE(alert);
    alert->setFont(env.type().font(TextStyle::body));
    applyPalette(*alert, env);
    alert->adjustSize();
    save(galleryPicture(*alert), "thing-form-delete-" + GetParam().name);
    alert->close();
}

INSTANTIATE_TEST_SUITE_P(Looks, ThingFormGalleryTest, ::testing::ValuesIn(galleryLooks()),
                         underscoredName);

} // namespace
} // namespace norvalle
