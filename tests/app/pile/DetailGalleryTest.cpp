// Renders the sheet of one thing on each question, the share form's intro, ready and
// failure states and the hours taken by blocks of each kind, light and dark, in French
// and English, at the standard and an accessibility size, as PNG files in the build
// folder's gallery/.

#include "app/pile/ShareForm.hpp"
#include "app/pile/TakenBlock.hpp"
#include "app/presentation/gui/Fonts.hpp"
#include "tests/app/pile/ChooseDayFixture.hpp"
#include "tests/support/GalleryLooks.hpp"

#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace norvalle {
namespace {

class DetailGalleryTest : public ChooseDayFixture,
                          public ::testing::WithParamInterface<GalleryLook> {
protected:
    ViewEnvironment env;

    // The base set-up comes first because the things are stored in the model it prepares. The look
    // is put in last, over the one that came with the environment chosen by language.
    void SetUp() override {
        ChooseDayFixture::SetUp();
        registerFonts(NORVALLE_RESOURCE_DIR);
        storeThings();
        store(appointment("t-past"), {bookedFor("o-past", "2025-01-04")});
        const GalleryLook& look = GetParam();
        env = look.language == "fr" ? frenchEnvironment() : environment();
        env.look = std::make_shared<Look>(look.scheme, TypeScale::fromDesktop(look.size));
    }
    // The first settle lets pending layout finish so that sizeHint is current, and the second lets
    // the resize take effect before the grab. The look's name is part of the file name, as in
    // detail-booking- followed by that name, so the looks don't overwrite each other's pictures.
    QImage shot(const std::string& name) {
        settle();
        // As tall as its content, as the main window opens its sheets.
        dialog->resize(dialog->sizeHint());
        settle();
        const QImage image = dialog->grab().toImage();
        std::filesystem::create_directories(NORVALLE_GALLERY_DIR);
        const auto file = std::filesystem::path(NORVALLE_GALLERY_DIR) /
                          ("detail-" + name + "-" + GetParam().name + ".png");
        EXPECT_TRUE(image.save(QString::fromStdString(file.string())));
        return image;
    }
    // Answers the oldest share request still waiting, so the prepare button must have been clicked
    // first: front on an empty queue is undefined. The callback is moved out before pop_front
    // destroys its slot.
    void answerShare(std::variant<SharedLink, CloudError> answer) {
        auto done = std::move(syncChanges.unansweredShares.front());
        syncChanges.unansweredShares.pop_front();
        done(std::move(answer));
        settle();
    }
};

TEST_P(DetailGalleryTest, RendersEachQuestionAndTheShareStates) {
    const struct {
        const char* trackerId;
        ThingQuestion question;
        const char* name;
    } questions[] = {
        {"t-past", ThingQuestion::presumedDone, "presumed-done"},
        {"t-a", ThingQuestion::alreadyDone, "already-done"},
        {"t-planned", ThingQuestion::book, "booking"},
        {"t-a", ThingQuestion::share, "share-intro"},
        {"t-a", ThingQuestion::chooseDay, "choose-day"},
    };
    // Each open replaces the dialog and the sheet of the question before, so the pictures don't
    // depend on one another.
    for (const auto& q : questions) {
        open(q.trackerId, q.question, &env);
        const QImage image = shot(q.name);
        // The grab is in device pixels, so the ratio brings it back to logical ones: an image 920
        // wide at ratio 2 counts as 460.
        EXPECT_EQ(image.width() / image.devicePixelRatio(), 460) << q.name;
    }

    // The message is set before the sheet opens so that the picture has it, and cleared afterwards
    // to keep it out of the share pictures.
    model->setErrorMessage(env.text("share.errorOther").toStdString());
    open("t-a", ThingQuestion::alreadyDone, &env);
    shot("already-done-refused");
    model->setErrorMessage(std::nullopt);

    open("t-a", ThingQuestion::share, &env);
    auto* share = shown<ShareForm>();
    share->nameField()->setText("Ana");
    share->recipientField()->setText("Léo");
    share->prepareButton()->click();
    // The failure comes first, on the same form that then succeeds: the second click queues a new
    // request, which the next answer settles.
    answerShare(CloudError("not_signed_in", 401));
    shot("share-failure");
    share->prepareButton()->click();
    answerShare(SharedLink{"s-1", "t-a", "Léo", "https://norvalle.example/s/abc", ""});
    shot("share-ready");
}

TEST_P(DetailGalleryTest, RendersTheHoursTakenByAnEventAnAppointmentAndACompletion) {
    nowAt(8, 0);
    // This event runs from 9:30 to 10:30 and the next from 9:45 to 10:15, so the two overlap and
    // their blocks must share the same hours. The title also carries markup characters and an
    // accent.
    addEvent("Standup <b>équipe</b>", parisTime("2025-03-14", 9, 30),
             parisTime("2025-03-14", 10, 30));
    addEvent("Call", parisTime("2025-03-14", 9, 45), parisTime("2025-03-14", 10, 15));
    store(appointment("t-dentist"));
    ASSERT_TRUE(model->applyAction(Action::book(day("2025-03-14"), "12:00"), "t-dentist"));
    // The completion is given a time of day as well, so that it takes an hour among the others.
    Occurrence timed = ActionFixture::doneOn("o-timed", "2025-03-14", "2025-03-14");
    timed.appointmentTime = "08:00";
    store(task("t-ficus"), {timed});
    open("t-a", ThingQuestion::chooseDay, &env);
    const QImage image = shot("choose-day-taken");
    EXPECT_EQ(image.width() / image.devicePixelRatio(), 460);
    // The pictures are not compared with anything, so this is the check on the layout: a block
    // lower than its size hint would cut its text.
    for (const DayHours::Row& row : form().dayHours()->rows())
        for (const TakenBlock* block : row.blocks)
            EXPECT_GE(block->height(), block->sizeHint().height())
                << "a block squeezed in its hour: " << block->block().title;
}

INSTANTIATE_TEST_SUITE_P(Looks, DetailGalleryTest, ::testing::ValuesIn(pileGalleryLooks()),
                         underscoredName);

} // namespace
} // namespace norvalle
