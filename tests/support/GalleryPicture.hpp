#pragma once

// Gallery pictures: a widget drawn at twice its size, saved as a PNG file in a folder of
// the build tree.

#include "app/presentation/ColorTokens.hpp"

#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>
#include <QWidget>
#include <filesystem>
#include <string>

namespace norvalle {

// The widget drawn at twice its size over `background`, with Qt's render flags unless
// others are given.
inline QImage galleryPicture(QWidget& widget, const QColor& background = QColor(Qt::transparent),
                             QWidget::RenderFlags flags = QWidget::DrawWindowBackground |
                                                          QWidget::DrawChildren) {
    QImage image(widget.size() * 2, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    image.fill(background);
    widget.render(&image, QPoint(), QRegion(), flags);
    return image;
}

// Where `widget` lies in a gallery picture of `window`, one of its ancestors.
inline QRect galleryArea(const QWidget& widget, const QWidget& window) {
    return QRect(widget.mapTo(&window, QPoint(0, 0)) * 2, widget.size() * 2);
}

// The agenda screens' canvas in a colour scheme, behind their pictures.
inline QColor agendaCanvas(ColorScheme scheme) {
    return scheme == ColorScheme::dark ? QColor(0x1e, 0x2a, 0x2c) : QColor(0xf2, 0xf0, 0xeb);
}

// Writes `folder`/`name`.png, making the folder; whether the file was written.
inline bool saveGalleryPicture(const QImage& image, const std::filesystem::path& folder,
                               const std::string& name) {
    std::filesystem::create_directories(folder);
    return image.save(QString::fromStdString((folder / (name + ".png")).string()));
}

} // namespace norvalle
