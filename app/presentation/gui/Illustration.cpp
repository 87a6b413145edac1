#include "app/presentation/gui/Illustration.hpp"

#include <QPainter>
#include <QSvgRenderer>

namespace norvalle {

QImage Illustration::image(const std::filesystem::path& resourceFolder, const std::string& name,
                           int side) {
    const auto folder = resourceFolder / "illustrations";
    for (const char* extension : {".webp", ".png"}) {
        const auto file = folder / (name + extension);
        if (std::filesystem::is_regular_file(file)) {
            return QImage(QString::fromStdString(file.string()));
        }
    }
    const auto svg = folder / (name + ".svg");
    if (!std::filesystem::is_regular_file(svg)) {
        return {};
    }
    QSvgRenderer renderer(QString::fromStdString(svg.string()));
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
