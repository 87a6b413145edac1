#pragma once

#include <QImage>
#include <QSize>
#include <filesystem>
#include <memory>
#include <string>

class QSvgRenderer;

// One of the notebook's pictures as its file holds it: a raster image as decoded, or a
// drawing, rendered at whatever size it is asked for.
namespace norvalle {

class IllustrationFile {
public:
    // The picture of that base name in the resource folder's illustrations/: the ".webp"
    // file when there is one, else the ".png", else the ".svg"; none when the first file
    // found does not decode (the next one is not tried), or when there is none.
    static IllustrationFile read(const std::filesystem::path& resourceFolder,
                                 const std::string& name);

    bool isNull() const { return raster_.isNull() && !drawing_; }
    // The raster's pixels, or the drawing's own size.
    QSize size() const;
    // The picture within `box` pixels, its aspect kept: a drawing is rendered at that
    // size, a raster image is given as decoded.
    QImage image(QSize box) const;

private:
    QImage raster_;
    std::shared_ptr<QSvgRenderer> drawing_;
};

} // namespace norvalle
