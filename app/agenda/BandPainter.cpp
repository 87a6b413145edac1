// Painting a band.
#include "app/agenda/BandPainter.hpp"

#include "app/agenda/AgendaInk.hpp"
#include "app/presentation/gui/ContrastRatio.hpp"
#include "app/presentation/gui/NotebookShapes.hpp"
#include "app/presentation/gui/OnceMark.hpp"
#include "app/presentation/gui/Symbols.hpp"

#include <QPainterPath>
#include <algorithm>

namespace norvalle {
namespace {

// The least contrast of a band's words with its colour as drawn.
constexpr double leastBandContrast = 3;

} // namespace

// Draws a face into a rectangle in layers: the hover shadow, the category's colour, the parts that
// BandParts has laid out, then the chosen ring. The look picks the layout, while the motion's two
// amounts drive the opacity, scale, shadow and ring, so a still band is simply a motion at 0 or 1.
// The painter's state is saved on entry and restored at the end, so a host can paint band after
// band with the same painter. The environment is held by reference and must outlive this object.
BandPainter::BandPainter(const ViewEnvironment& environment)
    : environment_(environment), parts_(environment) {}

void BandPainter::paintSymbol(QPainter& painter, const QRectF& rect, std::string_view name,
                              const QColor& color) const {
    if (!environment_.symbols)
        return;
    // The image is made for the rectangle's height at the device's pixel ratio, then centred by
    // its size in logical units; using its pixel size would misplace it on a dense screen. Its
    // width follows the symbol, not the rectangle.
    const QImage image = environment_.symbols->image(name, color, rect.height(),
                                                     painter.device()->devicePixelRatioF());
    if (image.isNull())
        return;
    const QSizeF size = image.deviceIndependentSize();
    painter.drawImage(
        QPointF(rect.center().x() - size.width() / 2, rect.center().y() - size.height() / 2),
        image);
}

void BandPainter::paint(QPainter& painter, const QRectF& rect, const BandFace& face,
                        const BandLook& look) const {
    paint(painter, rect, face, look, BandMotion::still(look));
}

void BandPainter::paint(QPainter& painter, const QRectF& rect, const BandFace& face,
                        const BandLook& look, const BandMotion& motion) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Left unclamped, so that the scale follows a spring past 1; the opacity below clamps its own
    // use of it.
    const double chosen = motion.chosen;
    const double hovered = std::clamp(motion.hovered, 0.0, 1.0);
    // Between the four states, the opacity moves with each amount.
    const auto opacityAt = [&](bool isChosen) {
        // Interpolates twice, over hovered here and over chosen below. A soon band half hovered
        // and half chosen has 0.5 + 0.3 × 0.5 = 0.65 unchosen and 1 chosen, so it is drawn at 0.65
        // + 0.35 × 0.5 = 0.825.
        const double still = bandOpacity(face, isChosen, false);
        return still + (bandOpacity(face, isChosen, true) - still) * hovered;
    };
    const double unchosen = opacityAt(false);
    const double opacity = unchosen + (opacityAt(true) - unchosen) * std::clamp(chosen, 0.0, 1.0);
    // The opacity the host had set is multiplied in, not replaced, so a host fading the whole band
    // still fades its words and ring.
    const double drawnOpacity = painter.opacity();
    if (chosen != 0) {
        const QPointF centre = rect.center();
        const double scale = 1 + 0.015 * chosen;
        // Moving the centre to the origin and back makes the band grow evenly on all sides: at 1 a
        // band 200 wide is drawn 203 wide.
        painter.translate(centre);
        painter.scale(scale, scale);
        painter.translate(-centre);
    }
    QPainterPath shape;
    shape.addRoundedRect(rect, cornerRadius, cornerRadius);
    // The band's colour fades; its words stay whole, in an ink that reads over the fade.
    painter.setOpacity(drawnOpacity * opacity);
    if (hovered > 0) {
        const QPainterPath shadow = shape.translated(0, 1.5);
        // Strokes of width 4 down to 1 lie over one another on the same outline, so the shadow is
        // darkest along it and thins outwards. Each has a quarter of the strength, scaled by the
        // hover amount. They come before the fill, which goes over their inner side.
        for (int spread = 4; spread >= 1; --spread) {
            QPen pen(environment_.color(ColorTokens::petrolDeep, 0.22 / 4 * hovered), spread);
            painter.strokePath(shadow, pen);
        }
    }
    const QColor categoryColor = environment_.categoryColor(face.category);
    painter.fillPath(shape, categoryColor);
    painter.setOpacity(drawnOpacity);
    painter.save();
    // Intersecting keeps any clip the host has set. The inner save and restore lift this clip
    // again before the ring, which lies outside the shape and would otherwise be cut away.
    painter.setClipPath(shape, Qt::IntersectClip);
    paintContent(painter, parts_.layout(face, look.mode, rect), face,
                 inkOver(categoryColor, opacity));
    painter.restore();
    if (chosen > 0) {
        // The ring's outline lies 2 beyond the band; its line, 2 wide once chosen, inside
        // that outline.
        const double width = 2 * chosen;
        // Keeps the ring's outer edge at 2 while its line thickens inwards: at 0.5 the line is 1
        // wide and centred 1.5 out, covering 1 to 2; at 1 it is 2 wide and centred 1 out, covering
        // 0 to 2. The corner radius grows by the same inset, so the ring stays parallel to the
        // band.
        const double inset = 2 - width / 2;
        QPainterPath ring;
        ring.addRoundedRect(rect.adjusted(-inset, -inset, inset, inset), cornerRadius + inset,
                            cornerRadius + inset);
        painter.strokePath(ring, QPen(environment_.color(ColorTokens::petrolDeep), width));
    }
    painter.restore();
}

QColor BandPainter::inkOver(const QColor& categoryColor, double opacity) const {
    // Computes the opaque colour that the faded fill gives over the paper, since the contrast has
    // to be measured against what is seen. A channel of 0.2 at opacity 0.3 over a paper channel of
    // 1 becomes 0.06 + 0.7 = 0.76.
    const double amount = std::clamp(opacity, 0.0, 1.0);
    const QColor paper = environment_.color(ColorTokens::paper);
    const auto mixed = [&](double band, double ground) {
        return band * amount + ground * (1 - amount);
    };
    const QColor fill =
        QColor::fromRgbF(static_cast<float>(mixed(categoryColor.redF(), paper.redF())),
                         static_cast<float>(mixed(categoryColor.greenF(), paper.greenF())),
                         static_cast<float>(mixed(categoryColor.blueF(), paper.blueF())));
    const QColor onColor = environment_.color(ColorTokens::onColor);
    if (contrastRatio(onColor, fill) >= leastBandContrast)
        return onColor;
    return primaryInk(environment_);
}

void BandPainter::paintContent(QPainter& painter, const BandLayout& layout, const BandFace& face,
                               const QColor& ink) const {
    for (const BandPart& part : layout.parts) {
        switch (part.kind) {
        case BandPart::Kind::chevronLeft:
            paintSymbol(painter, part.rect, "chevron.left", ink);
            break;
        case BandPart::Kind::chevronRight:
            paintSymbol(painter, part.rect, "chevron.right", ink);
            break;
        case BandPart::Kind::lateIcon: {
            painter.setPen(Qt::NoPen);
            // The paper disc gives the coral clock a ground of its own on whatever category colour
            // lies beneath, so the ink isn't used here. The layout made this part wider and taller
            // by the halo on both sides, which the inset takes off again.
            painter.setBrush(environment_.color(ColorTokens::paper));
            painter.drawEllipse(part.rect);
            paintSymbol(painter,
                        part.rect.adjusted(BandParts::lateHalo, BandParts::lateHalo,
                                           -BandParts::lateHalo, -BandParts::lateHalo),
                        "clock.fill", environment_.color(ColorTokens::coral));
            break;
        }
        case BandPart::Kind::categoryIcon:
            paintSymbol(painter, part.rect, face.symbol, ink);
            break;
        case BandPart::Kind::phone:
            paintSymbol(painter, part.rect, "phone.fill", ink);
            break;
        case BandPart::Kind::title:
            // The font comes from the layout because a narrow band may have been given a smaller
            // one; the text has already been shortened to fit it.
            painter.setFont(layout.titleFont);
            painter.setPen(ink);
            painter.drawText(part.rect, Qt::AlignLeft | Qt::AlignVCenter, layout.title);
            break;
        case BandPart::Kind::once: {
            const QFont font = OnceMark::font(environment_.type());
            // The part is as tall as a title line, so the pill takes its height from its own font
            // and is centred on the part.
            const double height = QFontMetricsF(font).height() + 2 * OnceMark::verticalPadding;
            const QRectF pill(part.rect.left(), part.rect.center().y() - height / 2,
                              part.rect.width(), height);
            OnceMark::paint(painter, pill, environment_.text("rhythm.onceShort"), font,
                            environment_.categoryColor(face.category), ink, true);
            break;
        }
        case BandPart::Kind::forWhom:
            painter.setFont(parts_.nameFont());
            painter.setPen(ink);
            painter.drawText(
                part.rect, Qt::AlignLeft | Qt::AlignVCenter,
                QFontMetricsF(parts_.nameFont())
                    .elidedText(parts_.forWhomText(face), Qt::ElideRight, part.rect.width()));
            break;
        case BandPart::Kind::ribbon: {
            const QPainterPath ribbon = ribbonPath(part.rect);
            painter.fillPath(ribbon, environment_.color(ColorTokens::coral));
            painter.strokePath(ribbon, QPen(environment_.color(ColorTokens::paper), 1));
            break;
        }
        }
    }
}

} // namespace norvalle
