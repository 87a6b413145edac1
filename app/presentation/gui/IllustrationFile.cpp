/*
 * Finds a picture's file and holds it as decoded pixels or as an SVG renderer, not both. read
 * settles which, and size and image then go by whether there is a renderer. Copies share that
 * renderer.
 */
#include "app/presentation/gui/IllustrationFile.hpp"

#include "app/presentation/BrokenResource.hpp"
#include "app/presentation/ResourceFile.hpp"

#include <QPainter>
#include <QSvgRenderer>

namespace norvalle {
namespace {

// The file's bytes; none when it is missing or does not read.
std::optional<QByteArray> illustrationBytes(const std::filesystem::path& file) {
    std::optional<std::string> read;
    try {
        read = ResourceFile::read(file, file.filename().string());
    } catch (const BrokenResource&) {
        return std::nullopt;
    }
    if (!read)
        return std::nullopt;
    return QByteArray::fromStdString(*read);
}

} // namespace

IllustrationFile IllustrationFile::read(const std::filesystem::path& resourceFolder,
                                        const std::string& name) {
    const auto folder = resourceFolder / "illustrations";
    IllustrationFile file;
    for (const char* extension : {".webp", ".png"}) {
        if (const auto picture = illustrationBytes(folder / (name + extension))) {
            file.raster_ = QImage::fromData(*picture);
            return file;
        }
    }
    const auto svg = illustrationBytes(folder / (name + ".svg"));
    if (!svg)
        return file;
    auto drawing = std::make_shared<QSvgRenderer>(*svg);
    // An invalid drawing is dropped here, so a drawing_ that is set can be rendered without
    // another check.
    if (drawing->isValid())
        file.drawing_ = std::move(drawing);
    return file;
}

QSize IllustrationFile::size() const {
    return drawing_ ? drawing_->defaultSize() : raster_.size();
}

QImage IllustrationFile::image(QSize box) const {
    if (!drawing_)
        return raster_;
    // A 100 by 50 drawing in a box of 512 by 512 gives an image of 512 by 256.
    QImage picture(drawing_->defaultSize().scaled(box, Qt::KeepAspectRatio),
                   QImage::Format_ARGB32_Premultiplied);
    // A box without area gives a null image, which can't be painted on.
    if (picture.isNull())
        return {};
    // The pixels of a new QImage are uninitialised, and a drawing need not cover them all.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    drawing_->render(&painter);
    return picture;
}

} // namespace norvalle
