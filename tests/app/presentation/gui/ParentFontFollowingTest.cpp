// A widget with a style sheet of its own follows its parent's font as a widget without one
// does: on a page never shown, and after it moves to another parent.
#include "app/presentation/gui/ParentFontFollowing.hpp"

#include "tests/app/presentation/TestApplication.hpp"

#include <QPushButton>
#include <gtest/gtest.h>

namespace norvalle::testing {
namespace {

QPushButton* sheetButton(QWidget* parent) {
    auto* button = new QPushButton("Turn on", parent);
    button->setStyleSheet("QPushButton { border: none; padding: 5px 14px; }");
    return button;
}

QFont scaledFont(const QFont& font, double factor) {
    QFont scaled = font;
    scaled.setPointSizeF(font.pointSizeF() * factor);
    return scaled;
}

TEST(ParentFontFollowing, AStyledWidgetOnAPageNeverShownTakesItsParentsNewFont) {
    application();
    QWidget window;
    auto* page = new QWidget(&window);
    page->hide();
    QPushButton* following = sheetButton(page);
    followParentFont(*following);
    // Qt leaves the one that does not follow in the font it was made with.
    QPushButton* left = sheetButton(page);
    const QFont made = left->font();

    const QFont larger = scaledFont(window.font(), 2);
    window.setFont(larger);
    EXPECT_EQ(page->font().pointSizeF(), larger.pointSizeF());
    EXPECT_EQ(following->font().pointSizeF(), larger.pointSizeF());
    EXPECT_EQ(left->font().pointSizeF(), made.pointSizeF());

    auto* other = new QWidget(&window);
    other->setFont(scaledFont(larger, 1.5));
    following->setParent(other);
    EXPECT_EQ(following->font().pointSizeF(), other->font().pointSizeF()) << "its new parent's";
    page->setFont(scaledFont(larger, 0.5));
    EXPECT_EQ(following->font().pointSizeF(), other->font().pointSizeF()) << "not its old one's";
}

} // namespace
} // namespace norvalle::testing
