/*
 * Paints a picture centred in the widget and keeps the last image made until the device size
 * changes. Painting and hasPicture both go through file(), which reads the disk on its first call
 * only.
 */
#include "app/presentation/gui/Illustration.hpp"

#include <QPainter>

namespace norvalle {

QImage Illustration::image(const std::filesystem::path& resourceFolder, const std::string& name,
                           int side) {
    return IllustrationFile::read(resourceFolder, name).image(QSize(side, side));
}

Illustration::Illustration(const std::filesystem::path& resourceFolder, const std::string& name,
                           QWidget* parent)
    : QWidget(parent), resourceFolder_(resourceFolder), name_(name) {
    setAccessibleName({});
}

const IllustrationFile& Illustration::file() const {
    // A missing picture is kept too, as a null one, so that later paints don't look for it again.
    if (!file_)
        file_ = IllustrationFile::read(resourceFolder_, name_);
    return *file_;
}

void Illustration::paintEvent(QPaintEvent*) {
    const IllustrationFile& picture = file();
    if (picture.isNull()) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // A 200 by 100 picture in a 100 by 100 widget becomes 100 by 50, placed 25 down.
    const QSizeF fitted = QSizeF(picture.size()).scaled(size(), Qt::KeepAspectRatio);
    const QRectF frame(QPointF((width() - fitted.width()) / 2, (height() - fitted.height()) / 2),
                       fitted);
    // The pixels the frame covers on the device: the screen's ratio, or that of an image
    // the widget is rendered into.
    const QSize pixels = painter.deviceTransform().mapRect(frame).size().toSize();
    // drawnFor_ starts as an invalid size, so the first paint gets its image here.
    if (pixels != drawnFor_) {
        drawn_ = picture.image(pixels);
        drawnFor_ = pixels;
    }
    painter.drawImage(frame, drawn_);
}

} // namespace norvalle
