/*
 * Drives the sync notice banner through the fixture's syncChanges: a test stores a notice there,
 * runs the change callback, and reads the banner's visibility, message and arrangement. Closing
 * writes the notice's id back to dismissedNotice, and the see button leaves its request in the
 * model's session. Banners built after the notice was set must pick it up on their own, as the
 * layout and sidebar tests expect.
 */
#include "app/shell/SyncNoticeBanner.hpp"

#include "app/model/session/AppSession.hpp"
#include "app/presentation/gui/ShellLook.hpp"
#include "app/shell/Sidebar.hpp"
#include "tests/app/shell/ShellViewFixture.hpp"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace norvalle {
namespace {

using namespace std::chrono_literals;

class SyncNoticeBannerTest : public ShellViewFixture {
protected:
    // The notice is stored before the callback, which carries no argument, so a listener finds the
    // new one when it looks.
    void setNotice(std::optional<SyncNotice::Notice> notice) {
        syncChanges.notice = notice;
        syncChanges.onNoticeChange();
    }

    // The value is counted from the clock's epoch and marks the start of a run of failures. A
    // different start gives a different id, which the closing test relies on.
    static SyncNotice::Notice unreachableSince(std::chrono::seconds since) {
        return {SyncNotice::Kind::unreachable, SyncNotice::TimePoint(since)};
    }
};

TEST_F(SyncNoticeBannerTest, TakesNoSpaceWithoutANotice) {
    QWidget place;
    // The parent owns the banner and deletes it. Showing a parent shows its children unless they
    // were hidden, so the banner must have hidden itself.
    auto* banner = new SyncNoticeBanner(*model, environment(), QMargins(0, 12, 0, 4), &place);
    place.show();
    EXPECT_FALSE(banner->isVisible());
    EXPECT_EQ(banner->shownNotice(), std::nullopt);
    setNotice(SyncNotice::Notice{SyncNotice::Kind::update, std::nullopt});
    EXPECT_TRUE(banner->isVisible());
    setNotice(std::nullopt);
    EXPECT_FALSE(banner->isVisible());
}

TEST_F(SyncNoticeBannerTest, ShowsEachKindsMessageAndOnlyAMassDeletionHasNoClose) {
    SyncNoticeBanner banner(*model, environment(), QMargins());
    banner.show();
    const struct {
        SyncNotice::Kind kind;
        const char* key;
        bool closes;
    } cases[] = {
        {SyncNotice::Kind::disconnected, "sync.notice.disconnected", true},
        {SyncNotice::Kind::massDeletion, "sync.notice.massDeletion", false},
        {SyncNotice::Kind::update, "sync.notice.update", true},
        {SyncNotice::Kind::unreachable, "sync.notice.unreachable", true},
    };
    for (const auto& c : cases) {
        setNotice(SyncNotice::Notice{c.kind, std::nullopt});
        EXPECT_TRUE(banner.isVisible()) << c.key;
        EXPECT_EQ(banner.message(), environment().text(c.key)) << c.key;
        EXPECT_EQ(banner.closeButton()->isVisibleTo(&banner), c.closes) << c.key;
    }
    // A label left on Qt's automatic format could read tags in its text as markup.
    for (auto* label : banner.findChildren<QLabel*>())
        EXPECT_EQ(label->textFormat() == Qt::PlainText || label->text().isEmpty(), true);
}

TEST_F(SyncNoticeBannerTest, ClosingHidesThatNoticeButANewRunOfFailuresShowsAgain) {
    SyncNoticeBanner banner(*model, environment(), QMargins());
    banner.show();
    setNotice(unreachableSince(1000s));
    ASSERT_TRUE(banner.isVisible());
    banner.closeButton()->click();
    EXPECT_FALSE(banner.isVisible());
    EXPECT_EQ(syncChanges.dismissedNotice, unreachableSince(1000s).id());

    setNotice(unreachableSince(5000s));
    EXPECT_TRUE(banner.isVisible()) << "another start of failures is another notice";

    // A held mass deletion shows whatever was closed.
    syncChanges.dismissedNotice =
        SyncNotice::Notice{SyncNotice::Kind::massDeletion, std::nullopt}.id();
    // The stored id is this very notice's, set by hand because this kind has no close button to
    // click.
    setNotice(SyncNotice::Notice{SyncNotice::Kind::massDeletion, std::nullopt});
    EXPECT_TRUE(banner.isVisible());
}

TEST_F(SyncNoticeBannerTest, TheSeeButtonOpensTheBackupTab) {
    SyncNoticeBanner banner(*model, environment(), QMargins());
    banner.show();
    setNotice(SyncNotice::Notice{SyncNotice::Kind::update, std::nullopt});
    banner.seeButton()->click();
    EXPECT_EQ(model->session().settingsTab(), SettingsTab::backup);
    EXPECT_TRUE(model->session().isSettingsRequested());
}

TEST_F(SyncNoticeBannerTest, ANarrowPlaceMovesTheSeeButtonUnderTheMessage) {
    // The first width is what one row needs, the second what there is: an exact fit stays in a
    // row, one unit over does not.
    EXPECT_EQ(syncNoticeArrangement(500, 500), SyncNoticeArrangement::oneRow);
    EXPECT_EQ(syncNoticeArrangement(501, 500), SyncNoticeArrangement::column);

    setNotice(SyncNotice::Notice{SyncNotice::Kind::disconnected, std::nullopt});
    SyncNoticeBanner wide(*model, environment(), QMargins());
    // heightForWidth gives -1 when the height does not depend on the width, and 60 is used then.
    wide.resize(900, wide.heightForWidth(900) > 0 ? wide.heightForWidth(900) : 60);
    shoot(wide, "sync-notice-wide");
    EXPECT_EQ(wide.arrangement(), SyncNoticeArrangement::oneRow);

    SyncNoticeBanner narrow(*model, environment(), QMargins(0, 12, 0, 4));
    narrow.resize(220, 160);
    shoot(narrow, "sync-notice-narrow");
    EXPECT_EQ(narrow.arrangement(), SyncNoticeArrangement::column);
    // A QRect's bottom is its last pixel row, so the see button starts below the close button, not
    // beside it.
    EXPECT_GT(narrow.seeButton()->geometry().top(), narrow.closeButton()->geometry().bottom());

    // As the root view places it: on the window's look, here dark and in French.
    const ViewEnvironment darkFrench = environment(ColorScheme::dark, TextSize::large, "fr");
    QWidget place;
    applyLook(place, darkFrench);
    auto* french = new SyncNoticeBanner(*model, darkFrench, QMargins(8, 8, 8, 8), &place);
    auto* column = new QVBoxLayout(&place);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(french);
    place.resize(900, 80);
    shoot(place, "sync-notice-wide-fr-dark");
    // The model is the one the English banners above used, so the language must come from the
    // environment.
    EXPECT_EQ(french->message().toStdString(),
              textsIn("fr").phrases().text("sync.notice.disconnected"));
}

TEST_F(SyncNoticeBannerTest, TheSidebarShowsTheNoticeUnderItsRows) {
    setNotice(SyncNotice::Notice{SyncNotice::Kind::disconnected, std::nullopt});
    Sidebar sidebar(*model, environment(), NORVALLE_RESOURCE_DIR);
    sidebar.resize(230, 700);
    shoot(sidebar, "sidebar-sync-notice");
    // A child is visible only once its window is shown, which shoot has done by now.
    ASSERT_TRUE(sidebar.notice()->isVisible());
    EXPECT_GE(sidebar.notice()->geometry().top(), sidebar.list()->geometry().bottom());
}

} // namespace
} // namespace norvalle
