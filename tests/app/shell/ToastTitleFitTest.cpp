#include "app/shell/ToastTitleFit.hpp"

#include "tests/app/shell/ShellApplication.hpp"

#include <QFontMetrics>
#include <QGuiApplication>
#include <gtest/gtest.h>

namespace norvalle {
namespace {

// A booking's toast in either language, three lines long at a third of its width: the
// title alone gives way, by as little as two lines need, never below its first twelve
// characters; a text that quotes no title, or fits, stays as it is.
TEST(ToastTitleFit, TheQuotedTitleGivesWayForTheTextToKeepToItsLines) {
    testing::shellApplication();
    const QFont font = QGuiApplication::font();
    const QFontMetrics metrics(font);
    const QString longTitle =
        QStringLiteral("Eye test at the optician on the high street, with the new glasses");
    const struct {
        const char* what;
        QString before;
        QString title;
        QString after;
        bool shortened;
    } cases[] = {
        {"English quotes", QStringLiteral("Appointment \u201C"), longTitle,
         QStringLiteral("\u201D on Tue, Mar 18 at 10:15 AM in Work."), true},
        {"French quotes, spaced", QStringLiteral("Rendez-vous \u00AB\u00A0"), longTitle,
         QStringLiteral("\u00A0\u00BB not\u00E9 le mar. 18 mars \u00E0 10:15 dans Travail."), true},
        {"a short title", QStringLiteral("Appointment \u201C"), QStringLiteral("Dentist"),
         QStringLiteral("\u201D on Tue, Mar 18 at 10:15 AM in the practice on the high street "
                        "behind the station, with the new glasses and the prescription."),
         false},
        {"no title", QStringLiteral("Undone: the appointment on Tue, Mar 18 at 10:15 AM "),
         QString(),
         QStringLiteral("in the practice on the high street behind the station, with the new "
                        "glasses and the prescription."),
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString text = c.before + c.title + c.after;
        const int width = metrics.horizontalAdvance(text) / 3;
        ASSERT_GT(wrappedLineCount(text, font, width), 2);
        const QString fitted = toastTextFitting(text, font, width, 2);
        if (!c.shortened) {
            EXPECT_EQ(fitted.toStdString(), text.toStdString());
            continue;
        }
        EXPECT_LE(wrappedLineCount(fitted, font, width), 2) << fitted.toStdString();
        ASSERT_TRUE(fitted.startsWith(c.before)) << fitted.toStdString();
        ASSERT_TRUE(fitted.endsWith(c.after)) << fitted.toStdString();
        const QString kept =
            fitted.mid(c.before.size(), fitted.size() - c.before.size() - c.after.size());
        EXPECT_TRUE(kept.endsWith(QChar(0x2026)));
        EXPECT_TRUE(c.title.startsWith(kept.chopped(1)));
        // One more character of the title would take a third line.
        const QString longer =
            c.before + c.title.left(kept.size()).trimmed() + QChar(0x2026) + c.after;
        EXPECT_GT(wrappedLineCount(longer, font, width), 2) << longer.toStdString();
        EXPECT_EQ(
            toastTextFitting(text, font, metrics.horizontalAdvance(text) + 1, 2).toStdString(),
            text.toStdString())
            << "on one line it stays whole";
    }
    // Too narrow for any title to help: the title keeps its first twelve characters.
    const QString text = QStringLiteral("Appointment \u201C") + longTitle +
                         QStringLiteral("\u201D on Tue, Mar 18 at 10:15 AM in Work.");
    const QString narrow = toastTextFitting(text, font, metrics.horizontalAdvance(text) / 8, 2);
    EXPECT_EQ(narrow.toStdString(),
              (QStringLiteral("Appointment \u201C") +
               longTitle.left(leastTitleCharacters).trimmed() + QChar(0x2026) +
               QStringLiteral("\u201D on Tue, Mar 18 at 10:15 AM in Work."))
                  .toStdString());
}

} // namespace
} // namespace norvalle
