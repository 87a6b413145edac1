/*
 * Turns a symbol's name into a coloured picture. The constructor reads the list of names and files
 * once; image() then looks the name up, hands back a kept picture if the same request was met
 * before, and otherwise reads the SVG, puts the colour in and renders it. Failures are not kept,
 * so asking again reads the file again.
 */
#include "app/presentation/gui/Symbols.hpp"

#include "app/presentation/BrokenResource.hpp"
#include "app/presentation/ResourceFile.hpp"
#include "core/base/Diagnostics.hpp"

#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QSvgRenderer>
#include <cmath>

namespace norvalle {
namespace {

// A symbol's drawing; none when it is missing or does not read, and the symbol is
// then not drawn.
std::optional<std::string> drawing(const std::filesystem::path& file, const std::string& name) {
    try {
        return ResourceFile::read(file, name);
    } catch (const BrokenResource&) {
        return std::nullopt;
    }
}

} // namespace

Symbols::Symbols(const std::filesystem::path& resourceFolder)
    : folder_(resourceFolder / "symbols") {
    std::optional<std::string> list;
    try {
        list = ResourceFile::read(folder_ / "symbols.json", "symbols.json");
    } catch (const BrokenResource& broken) {
        Diagnostics::report("Symbols", std::string(broken.what()) + "; no symbols are drawn");
        return;
    }
    if (!list) {
        Diagnostics::report("Symbols", "symbols.json does not open; no symbols are drawn");
        return;
    }
    // Text that is not JSON, or has no "symbols" object, ends up as an empty object, and every
    // name is then unknown.
    const QJsonObject symbols =
        QJsonDocument::fromJson(QByteArray::fromStdString(*list))["symbols"].toObject();
    for (auto it = symbols.begin(); it != symbols.end(); ++it) {
        if (it.value().isString()) {
            files_.emplace(it.key().toStdString(), it.value().toString().toStdString());
        }
    }
}

QImage Symbols::image(std::string_view name, const QColor& color, double side,
                      double devicePixelRatio) const {
    const auto file = files_.find(name);
    // Written as negated comparisons so that a NaN is turned away too; `side <= 0` would let it
    // through.
    if (file == files_.end() || !(side > 0) || !(devicePixelRatio > 0)) {
        return {};
    }
    // rgba() includes the alpha, so one colour at two opacities makes two entries.
    Key key{std::string(name), color.rgba(), side, devicePixelRatio};
    if (const auto found = kept_.find(key); found != kept_.end()) {
        return found->second;
    }
    const std::optional<std::string> svg = drawing(folder_ / file->second, file->second);
    if (!svg) {
        return {};
    }
    QByteArray bytes = QByteArray::fromStdString(*svg);
    // The SVG gets the colour as #rrggbb, without its alpha; the painter's opacity below brings
    // that back for the whole drawing.
    bytes.replace("currentColor", color.name(QColor::HexRgb).toLatin1());
    QSvgRenderer renderer(bytes);
    if (!renderer.isValid()) {
        return {};
    }
    const int pixels = static_cast<int>(std::ceil(side * devicePixelRatio));
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        // The block ends the painter before the image is copied into kept_. The pixel ratio is set
        // only afterwards, so the drawing here is measured in device pixels.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setOpacity(color.alphaF());
        // A 10 by 20 drawing in 40 pixels becomes 20 by 40, with 10 pixels free on the left and
        // right.
        QSizeF box = renderer.defaultSize().scaled(pixels, pixels, Qt::KeepAspectRatio);
        renderer.render(
            &painter,
            QRectF(QPointF((pixels - box.width()) / 2, (pixels - box.height()) / 2), box));
    }
    image.setDevicePixelRatio(devicePixelRatio);
    kept_.emplace(std::move(key), image);
    return image;
}

} // namespace norvalle
