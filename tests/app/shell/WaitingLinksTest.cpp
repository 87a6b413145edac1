// A link a launch carries while the book is closed (another copy holds it) waits for the
// book: once a retry opens it, the link opens as it would at a start with the book.

#include "app/shell/WaitingLinks.hpp"

#include "app/backup/BackupWizard.hpp"
#include "app/storage/BookUnavailability.hpp"
#include "tests/app/shell/ProgramWindowFixture.hpp"

#include <QLineEdit>
#include <algorithm>
#include <gtest/gtest.h>

namespace norvalle {
namespace {

class WaitingLinksTest : public ProgramWindowFixture {
protected:
    // Whether a window of its own shows over the main window, as the settings do.
    bool showsAWindowOver() {
        const auto children = program->window().findChildren<QWidget*>();
        return std::any_of(children.begin(), children.end(),
                           [](QWidget* child) { return child->isWindow() && child->isVisible(); });
    }
    // Whether the backup wizard shows with `code` typed in for the user.
    bool wizardShows(const QString& code) {
        for (auto* wizard : program->window().findChildren<BackupWizard*>()) {
            const auto fields = wizard->findChildren<QLineEdit*>();
            if (wizard->isVisible() && std::any_of(fields.begin(), fields.end(), [&](auto* field) {
                    return field->text().remove('-') == code;
                }))
                return true;
        }
        return false;
    }
};

TEST_F(WaitingLinksTest, ASignInLinkGivenWhileTheBookIsClosedOpensOnceTheBookOpens) {
    bool heldElsewhere = true;
    lockBook = [&] {
        if (!heldElsewhere)
            return BookLockCheck{};
        return BookLockCheck{BookUnavailability{BookUnavailability::Cause::openElsewhere,
                                                {BookFault::Cause::unreadable, folder},
                                                4321,
                                                "workshop-pc"},
                             std::nullopt};
    };
    program.reset();
    makeModel();
    ASSERT_TRUE(model->isBookUnavailable());
    makeProgram();

    WaitingLinks links(*model);
    links.open({"-today", "2025-03-14", "norvalle://signin?code=abcd-efgh"});
    settle();
    EXPECT_FALSE(showsAWindowOver()) << "opened over no book";

    model->reopenBook();
    settle();
    EXPECT_TRUE(model->isBookUnavailable()) << "still held";
    EXPECT_FALSE(showsAWindowOver());

    heldElsewhere = false;
    model->reopenBook();
    settle();
    ASSERT_FALSE(model->isBookUnavailable());
    EXPECT_EQ(model->session().settingsTab(), SettingsTab::backup);
    EXPECT_TRUE(wizardShows("ABCDEFGH"));

    // With the book open, a link opens at once, and the one opened is not opened again.
    links.open({"norvalle://signin?code=wxyz-2345"});
    settle();
    EXPECT_TRUE(wizardShows("WXYZ2345"));
}

} // namespace
} // namespace norvalle
