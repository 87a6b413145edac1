/*
 * Exercises a picture store with a byte budget: pictures go in under string keys and come back as
 * pointers, null when nothing is kept under the key. Each small picture takes 400 bytes of a
 * budget of 1000, so two fit and a third forces one out.
 */
#include "app/presentation/gui/KeptPictures.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

// A picture of 10 × 10 pixels: 400 bytes.
QImage square(QColor color) {
    QImage image(10, 10, QImage::Format_ARGB32_Premultiplied);
    image.fill(color);
    return image;
}

TEST(KeptPicturesTest, FindsWhatItKeptByItsKeyAndCountsItsBytes) {
    KeptPictures kept(1000);
    EXPECT_EQ(kept.find("red"), nullptr);
    kept.keep("red", square(Qt::red));
    ASSERT_NE(kept.find("red"), nullptr);
    EXPECT_EQ(kept.find("red")->pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(kept.bytes(), 400u);
    // Keeping under a key already in use must first take off the old picture's 400 bytes, or the
    // total would read 800 for one picture.
    kept.keep("red", square(Qt::darkRed));
    EXPECT_EQ(kept.find("red")->pixelColor(0, 0), QColor(Qt::darkRed)) << "replaced";
    EXPECT_EQ(kept.count(), 1u);
    EXPECT_EQ(kept.bytes(), 400u);
    kept.clear();
    EXPECT_EQ(kept.find("red"), nullptr);
    EXPECT_EQ(kept.bytes(), 0u);
}

TEST(KeptPicturesTest, BeyondTheBudgetTheLeastRecentlyUsedGoFirst) {
    KeptPictures kept(1000);
    kept.keep("a", square(Qt::red));
    kept.keep("b", square(Qt::green));
    // This lookup counts as a use and leaves b as the oldest.
    ASSERT_NE(kept.find("a"), nullptr);
    kept.keep("c", square(Qt::blue));
    EXPECT_NE(kept.find("a"), nullptr) << "used after b";
    EXPECT_EQ(kept.find("b"), nullptr);
    EXPECT_NE(kept.find("c"), nullptr);
    EXPECT_EQ(kept.bytes(), 800u);

    // 100 × 100 pixels of 4 bytes make 40000, so dropping a and c would not make room either.
    kept.keep("huge", QImage(100, 100, QImage::Format_ARGB32_Premultiplied));
    EXPECT_EQ(kept.find("huge"), nullptr) << "larger than the whole budget";
    EXPECT_EQ(kept.count(), 2u) << "and drops nothing";
}

} // namespace
} // namespace norvalle
