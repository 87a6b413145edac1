/*
 * Scales the icon to physical pixels, then marks the pixmap with the ratio so it draws at its
 * logical size.
 */
#include "app/shell/AppIconPicture.hpp"

#include "app/presentation/gui/Illustration.hpp"

#include <QApplication>
#include <QIcon>

namespace norvalle {

QPixmap appIconPicture(const std::filesystem::path& resourceFolder, int side, double ratio) {
    const QImage icon = Illustration::image(resourceFolder, "AppIcon", int(side * ratio));
    QPixmap picture =
        icon.isNull()
            ? QApplication::windowIcon().pixmap(side, side)
            : QPixmap::fromImage(icon.scaled(QSize(side, side) * ratio, Qt::KeepAspectRatio,
                                             Qt::SmoothTransformation));
    // A square icon with side 64 and ratio 2 holds 128 pixels across and draws 64 wide.
    picture.setDevicePixelRatio(ratio);
    return picture;
}

} // namespace norvalle
