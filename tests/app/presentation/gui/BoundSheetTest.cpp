// The sheet bound to a piece of state: it follows the state, waits while it may not
// open, and writes the closed state back however it closes.
#include "app/presentation/gui/BoundSheet.hpp"

#include "tests/app/presentation/TestApplication.hpp"
#include "tests/support/InkRows.hpp"

#include <QDialog>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>

namespace norvalle::testing {
namespace {

class BoundSheetTest : public ::testing::Test {
protected:
    std::optional<std::string> state;
    bool mayOpen = true;
    int made = 0;
    int cleared = 0;
    // The sheet's anchor lies inside the window the sheet opens over.
    std::unique_ptr<QWidget> window;
    QWidget* anchor = nullptr;

    void SetUp() override {
        application();
        window = std::make_unique<QWidget>();
        anchor = new QWidget(window.get());
    }

    BoundSheet::Binding binding(bool withContent = true, bool gated = false) {
        BoundSheet::Binding result;
        result.identity = [this] { return state; };
        if (withContent)
            result.content = [this](QWidget* parent) {
                ++made;
                return new QLabel(QString::fromStdString(*state), parent);
            };
        result.clear = [this] {
            ++cleared;
            state.reset();
        };
        if (gated)
            result.mayOpen = [this] { return mayOpen; };
        result.fixedSize = true;
        return result;
    }

    static QString shownText(const BoundSheet& sheet) {
        return static_cast<QLabel*>(sheet.content())->text();
    }
};

TEST_F(BoundSheetTest, FollowsTheStateOverTheAnchorsWindow) {
    BoundSheet sheet(*anchor, binding(), nullptr);
    sheet.follow();
    EXPECT_EQ(sheet.dialog(), nullptr);

    state = "first";
    sheet.follow();
    ASSERT_NE(sheet.dialog(), nullptr);
    EXPECT_EQ(sheet.dialog()->parentWidget(), window.get());
    EXPECT_EQ(sheet.content()->parentWidget(), sheet.dialog());
    EXPECT_EQ(sheet.dialog()->layout()->sizeConstraint(), QLayout::SetFixedSize);
    EXPECT_EQ(shownText(sheet), "first");
    EXPECT_EQ(sheet.shownIdentity(), "first");

    // The same state makes nothing anew; another makes a new sheet.
    sheet.follow();
    EXPECT_EQ(made, 1);
    state = "second";
    sheet.follow();
    EXPECT_EQ(made, 2);
    EXPECT_EQ(shownText(sheet), "second");

    state.reset();
    sheet.follow();
    EXPECT_EQ(sheet.dialog(), nullptr);
    EXPECT_EQ(sheet.content(), nullptr);
    EXPECT_EQ(cleared, 0);
}

TEST_F(BoundSheetTest, ClosingTheSheetWritesTheClosedStateBack) {
    BoundSheet sheet(*anchor, binding(), nullptr);
    state = "open";
    sheet.follow();
    ASSERT_NE(sheet.dialog(), nullptr);
    sheet.dialog()->reject();
    EXPECT_EQ(cleared, 1);
    EXPECT_FALSE(state);
    EXPECT_EQ(sheet.dialog(), nullptr);
    EXPECT_FALSE(sheet.shownIdentity());
}

TEST_F(BoundSheetTest, ASheetWithoutContentClearsItsStateAtOnce) {
    BoundSheet sheet(*anchor, binding(false), nullptr);
    state = "nothing to show";
    sheet.follow();
    EXPECT_EQ(sheet.dialog(), nullptr);
    EXPECT_EQ(cleared, 1);
    EXPECT_FALSE(state);
}

TEST_F(BoundSheetTest, ASheetThatMayNotOpenKeepsItsStateAndOpensOnceItMay) {
    BoundSheet sheet(*anchor, binding(true, true), nullptr);
    mayOpen = false;
    state = "waiting";
    sheet.follow();
    EXPECT_EQ(sheet.dialog(), nullptr);
    EXPECT_EQ(state, "waiting");
    EXPECT_EQ(cleared, 0);

    mayOpen = true;
    sheet.follow();
    ASSERT_NE(sheet.dialog(), nullptr);
    EXPECT_EQ(shownText(sheet), "waiting");
}

// A sheet as tall as its content grows when its content grows while it is open, as with a
// larger text size: its fields, under a text that wraps, are not squeezed and their text
// cut.
TEST_F(BoundSheetTest, ASheetAsTallAsItsContentGrowsWithIt) {
    window->resize(800, 600);
    window->show();
    std::vector<QLineEdit*> fields;
    BoundSheet::Binding grows = binding();
    grows.asTallAsContent = true;
    grows.content = [&fields](QWidget* parent) {
        auto* column = new QWidget(parent);
        column->setFixedWidth(300);
        auto* layout = new QVBoxLayout(column);
        // A text that wraps: the window's least height does not count its lines.
        auto* note = new QLabel(QString("A note that takes several lines. ").repeated(6), column);
        note->setWordWrap(true);
        layout->addWidget(note);
        for (int row = 0; row < 6; ++row) {
            fields.push_back(new QLineEdit(QStringLiteral("Ågpjlé Þyq"), column));
            layout->addWidget(fields.back());
        }
        return column;
    };
    BoundSheet sheet(*anchor, std::move(grows), nullptr);
    state = "a";
    sheet.follow();
    ASSERT_TRUE(waitUntil([&] { return sheet.dialog() && sheet.dialog()->isVisible(); }));
    const int usual = sheet.dialog()->height();

    QFont larger = sheet.content()->font();
    larger.setPointSizeF(larger.pointSizeF() * 2.5);
    sheet.content()->setFont(larger);
    ASSERT_TRUE(waitUntil([&] { return sheet.dialog()->height() > usual; }));
    waitUntil([] { return false; }, 50);
    QLineEdit alone(fields.back()->text());
    alone.setFont(larger);
    alone.resize(fields.back()->width(), alone.sizeHint().height());
    const auto [wholeTop, wholeBottom] = darkInkRows(alone.grab().toImage());
    for (QLineEdit* field : fields) {
        field->clearFocus();
        const auto [top, bottom] = darkInkRows(field->grab().toImage());
        EXPECT_NEAR(bottom - top, wholeBottom - wholeTop, 1) << "a field's text is cut";
    }
}

} // namespace
} // namespace norvalle::testing
