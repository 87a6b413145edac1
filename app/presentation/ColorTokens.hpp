#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace norvalle {

// Light or dark, as the desktop asks for it.
enum class ColorScheme { light, dark };

// An sRGB colour as fractions 0 ... 1 (alpha 1), used exactly as written here.
struct SRGB {
    double red = 0;
    double green = 0;
    double blue = 0;
    bool operator==(const SRGB&) const = default;
};

// A named colour with one value for each scheme.
struct ColorToken {
    std::string_view name;
    SRGB light;
    SRGB dark;

    // The dark value in the dark scheme, the light one otherwise.
    constexpr SRGB in(ColorScheme scheme) const {
        return scheme == ColorScheme::dark ? dark : light;
    }
    bool operator==(const ColorToken&) const = default;
};

// The design tokens every view draws with, by name.
namespace ColorTokens {

inline constexpr ColorToken petrol{"petrol", {0.1059, 0.4, 0.4392}, {0.3412, 0.6706, 0.7098}};
inline constexpr ColorToken accentFill{
    "accentFill", {0.1059, 0.4, 0.4392}, {0.1647, 0.4784, 0.5176}};
inline constexpr ColorToken onAccentFill{"onAccentFill", {1.0, 1.0, 1.0}, {1.0, 1.0, 1.0}};
inline constexpr ColorToken petrolDeep{
    "petrolDeep", {0.0549, 0.2314, 0.2549}, {0.6235, 0.8157, 0.8392}};
inline constexpr ColorToken coral{"coral", {1.0, 0.4196, 0.2902}, {1.0, 0.5412, 0.4314}};
inline constexpr ColorToken coralText{"coralText", {0.7216, 0.2275, 0.1412}, {1.0, 0.5412, 0.4314}};
inline constexpr ColorToken canvas{"canvas", {1.0, 1.0, 1.0}, {0.0314, 0.1647, 0.1843}};
inline constexpr ColorToken cream{"cream", {0.9569, 0.9255, 0.8627}, {0.0431, 0.1843, 0.2039}};
inline constexpr ColorToken creamDeep{
    "creamDeep", {0.9176, 0.8745, 0.7882}, {0.0902, 0.2588, 0.2863}};
inline constexpr ColorToken paper{"paper", {1.0, 0.9922, 0.9725}, {0.0627, 0.2157, 0.2392}};
inline constexpr ColorToken agendaGrey{
    "agendaGrey", {0.9137, 0.9059, 0.8902}, {0.2039, 0.2784, 0.2902}};
inline constexpr ColorToken onColor{"onColor", {1.0, 1.0, 1.0}, {0.0314, 0.1647, 0.1843}};
inline constexpr ColorToken onCoral{"onCoral", {0.0627, 0.1608, 0.1765}, {0.0627, 0.1608, 0.1765}};
inline constexpr ColorToken notebookMargin{
    "notebookMargin", {0.9647, 0.7647, 0.7098}, {0.3608, 0.2275, 0.2078}};
inline constexpr ColorToken toast{"toast", {0.0549, 0.2314, 0.2549}, {0.0863, 0.2471, 0.2706}};
inline constexpr ColorToken onToast{"onToast", {1.0, 1.0, 1.0}, {0.9569, 0.9255, 0.8627}};
inline constexpr ColorToken toastAccent{
    "toastAccent", {1.0, 0.5412, 0.4314}, {1.0, 0.5412, 0.4314}};

// The palette from which categories take their colour; its key is the token's name.
inline constexpr ColorToken paletteTeal{
    "paletteTeal", {0.1647, 0.502, 0.4588}, {0.3608, 0.7608, 0.7098}};
inline constexpr ColorToken paletteOchre{
    "paletteOchre", {0.6039, 0.4157, 0.1216}, {0.9098, 0.6902, 0.3529}};
inline constexpr ColorToken paletteBlue{
    "paletteBlue", {0.2902, 0.4353, 0.6471}, {0.498, 0.6275, 0.8314}};
inline constexpr ColorToken paletteViolet{
    "paletteViolet", {0.4784, 0.3529, 0.651}, {0.702, 0.5961, 0.8627}};
inline constexpr ColorToken paletteRose{
    "paletteRose", {0.7294, 0.3137, 0.451}, {0.9098, 0.5412, 0.6627}};
inline constexpr ColorToken paletteSlate{
    "paletteSlate", {0.3922, 0.4588, 0.4784}, {0.6039, 0.6706, 0.6863}};
inline constexpr ColorToken paletteGreen{
    "paletteGreen", {0.2314, 0.4784, 0.2353}, {0.5176, 0.7686, 0.4941}};
inline constexpr ColorToken paletteIndigo{
    "paletteIndigo", {0.3098, 0.3529, 0.6588}, {0.6353, 0.6706, 0.9333}};
inline constexpr ColorToken palettePlum{
    "palettePlum", {0.5412, 0.2902, 0.5176}, {0.8353, 0.5922, 0.8118}};
inline constexpr ColorToken paletteOlive{
    "paletteOlive", {0.4, 0.3961, 0.1176}, {0.7765, 0.7608, 0.4235}};

// The named colours in the order above.
inline constexpr std::array<ColorToken, 17> named{
    petrol,  accentFill,     onAccentFill, petrolDeep, coral,      coralText,
    canvas,  cream,          creamDeep,    paper,      agendaGrey, onColor,
    onCoral, notebookMargin, toast,        onToast,    toastAccent};

// The palette in the order the types sheet offers it.
inline constexpr std::array<ColorToken, 10> palette{
    paletteTeal,  paletteOchre, paletteBlue,   paletteViolet, paletteRose,
    paletteSlate, paletteGreen, paletteIndigo, palettePlum,   paletteOlive};

} // namespace ColorTokens

// The palette colour whose key equals the text exactly (every character and its case);
// none for any other text, the named colours' names included. Callers draw
// ColorTokens::paletteSlate for none.
std::optional<ColorToken> paletteColor(std::string_view key);

// The palette colour of a category's stored key, paletteSlate when the key names none.
ColorToken categoryColor(std::string_view key);

} // namespace norvalle
