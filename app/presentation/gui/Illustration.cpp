#include "app/presentation/gui/Illustration.hpp"

#include "app/presentation/BrokenResource.hpp"
#include "app/presentation/ResourceFile.hpp"

#include <QPainter>
#include <QSvgRenderer>

namespace norvalle {
namespace {

// The file's bytes; none when it is missing or does not read.
std::optional<QByteArray> bytes(const std::filesystem::path& file) {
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

QImage Illustration::image(const std::filesystem::path& resourceFolder, const std::string& name,
                           int side) {
    const auto folder = resourceFolder / "illustrations";
    for (const char* extension : {".webp", ".png"}) {
        if (const auto picture = bytes(folder / (name + extension))) {
            return QImage::fromData(*picture);
        }
    }
    const auto svg = bytes(folder / (name + ".svg"));
    if (!svg) {
        return {};
    }
    QSvgRenderer renderer(*svg);
    if (!renderer.isValid()) {
        return {};
    }
    const QSize size = renderer.defaultSize().scaled(side, side, Qt::KeepAspectRatio);
    QImage picture(size, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    renderer.render(&painter);
    return picture;
}

Illustration::Illustration(const std::filesystem::path& resourceFolder, const std::string& name,
                           QWidget* parent)
    : QWidget(parent), image_(image(resourceFolder, name)) {
    setAccessibleName({});
}

void Illustration::paintEvent(QPaintEvent*) {
    if (image_.isNull()) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QSizeF fitted = QSizeF(image_.size()).scaled(size(), Qt::KeepAspectRatio);
    painter.drawImage(
        QRectF(QPointF((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted),
        image_);
}

} // namespace norvalle
