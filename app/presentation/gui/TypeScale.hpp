#pragma once

#include <QFont>
#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

// The text sizes a user can choose and the font of every text style at a size: our own
// type scale, since Linux desktops offer one font size and no dynamic text sizes.
namespace norvalle {

// Twelve sizes, smallest first. From accessibility1 on they are the accessibility
// sizes, at which rows become columns and chips may wrap.
enum class TextSize {
    xSmall,
    small,
    medium,
    large,
    xLarge,
    xxLarge,
    xxxLarge,
    accessibility1,
    accessibility2,
    accessibility3,
    accessibility4,
    accessibility5
};

inline constexpr std::array<std::string_view, 12> textSizeNames{
    "xSmall",         "small",          "medium",         "large",
    "xLarge",         "xxLarge",        "xxxLarge",       "accessibility1",
    "accessibility2", "accessibility3", "accessibility4", "accessibility5"};

constexpr bool isAccessibilitySize(TextSize size) {
    return size >= TextSize::accessibility1;
}

// The size named exactly as in textSizeNames ("large", "accessibility1"); none otherwise.
std::optional<TextSize> textSizeFromName(std::string_view name);

// The roles a text plays, largest first.
enum class TextStyle {
    largeTitle,
    title,
    title2,
    title3,
    headline,
    body,
    callout,
    subheadline,
    footnote,
    caption,
    caption2
};

// The fonts of the text styles at one text size. The body style at the `large` size is
// the base font (the desktop's, or one given to override it); every other style keeps
// its proportion to the body, and every size scales all styles alike.
class TypeScale {
public:
    TypeScale(QFont base, TextSize size);
    // The application's font (the desktop's) at the given size.
    static TypeScale fromDesktop(TextSize size = TextSize::large);
    // The body size of a text size relative to `large` (1 at `large`, larger after it).
    static double sizeFactor(TextSize size);

    TextSize size() const { return size_; }
    bool isAccessibility() const { return isAccessibilitySize(size_); }
    // The same base font at this size or `largest`, whichever is smaller.
    TypeScale atMost(TextSize largest) const { return {base_, std::min(size_, largest)}; }

    // The style's size in points.
    double pointSize(TextStyle style) const;
    // The base family at the style's size, in the style's weight (headline semibold)
    // unless one is given.
    QFont font(TextStyle style, std::optional<QFont::Weight> weight = std::nullopt) const;
    // A length given for the `large` size, scaled with the text ("30 points, scaled
    // relative to the body"): every style grows by the same factor between sizes.
    double scaled(double length) const;

    bool operator==(const TypeScale& other) const {
        return size_ == other.size_ && base_ == other.base_;
    }

private:
    QFont base_;
    TextSize size_;
};

} // namespace norvalle
