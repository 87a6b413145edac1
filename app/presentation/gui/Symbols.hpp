#pragma once

#include <QColor>
#include <QImage>
#include <QSizeF>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <tuple>

// The project's SVG symbols by the platform symbol names the screens use, coloured
// when drawn.
namespace norvalle {

// Reads symbols/symbols.json of the resource folder once (platform name -> SVG file).
// A symbol's picture is its SVG with `currentColor` replaced by the asked colour,
// rendered at the asked size and device pixel ratio and kept (one entry per name,
// colour, size and ratio met). An unknown name or a file that does not render gives
// a null image: the view then shows no symbol. Interface thread.
class Symbols {
public:
    explicit Symbols(const std::filesystem::path& resourceFolder);

    bool knows(std::string_view name) const { return files_.contains(std::string(name)); }
    // The symbol fitted into a square of `side` points, its aspect kept.
    QImage image(std::string_view name, const QColor& color, double side,
                 double devicePixelRatio) const;
    std::size_t keptCount() const { return kept_.size(); }

private:
    using Key = std::tuple<std::string, QRgb, double, double>;

    std::filesystem::path folder_;
    std::map<std::string, std::string, std::less<>> files_;
    mutable std::map<Key, QImage> kept_;
};

} // namespace norvalle
