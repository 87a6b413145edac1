/*
 * Lays out a picture and a rich-text label in a row and paints the rounded box behind them. The
 * constructor chooses the picture once: an illustration when an image name is given, otherwise an
 * envelope symbol that is drawn again when the look changes. The caller's text stays in the
 * label's "note" property, and the callback given to followLook() makes the displayed markup from
 * it.
 */
#include "app/presentation/gui/SuggestionNote.hpp"

#include "app/presentation/gui/Illustration.hpp"
#include "app/presentation/gui/LanternsmithNote.hpp"
#include "app/presentation/gui/LookFollowing.hpp"
#include "app/presentation/gui/ShellLook.hpp"
#include "app/presentation/gui/SymbolLabel.hpp"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace norvalle {
namespace {

constexpr int illustrationSide = 36;
constexpr double cornerRadius = 10;

double envelopeSide(const ViewEnvironment& environment) {
    return symbolSideFor(environment.type().font(TextStyle::title3));
}

} // namespace

SuggestionNote::SuggestionNote(const ViewEnvironment& environment,
                               const std::filesystem::path& resourceFolder, const QString& text,
                               const std::optional<std::string>& image, QWidget* parent)
    : QWidget(parent), environment_(environment), picture_(nullptr), text_(new QLabel(this)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 12, 12, 12);
    row->setSpacing(10);
    if (image) {
        auto* illustration = new Illustration(resourceFolder, *image, this);
        illustration->setFixedSize(illustrationSide, illustrationSide);
        picture_ = illustration;
    } else {
        auto* envelope = new SymbolLabel(environment_, "envelope.open",
                                         environment_.color(ColorTokens::coralText),
                                         envelopeSide(environment_), this);
        envelope->setAccessibleName({});
        // Colour and side are asked for again inside the callback, since both depend on the look;
        // captured values would stay at the old one.
        whenLookChanges(*envelope, environment_, [this, envelope] {
            envelope->draw(environment_.color(ColorTokens::coralText), envelopeSide(environment_));
        });
        picture_ = envelope;
    }
    row->addWidget(picture_, 0, Qt::AlignTop);
    text_->setTextFormat(Qt::RichText);
    // The displayed text carries the link colour, so the original is kept here for making it anew
    // in another look.
    text_->setProperty("note", text);
    text_->setWordWrap(true);
    text_->setOpenExternalLinks(true);
    text_->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    text_->setAlignment(Qt::AlignLeading | Qt::AlignTop);
    followFont(*text_, environment_, TextStyle::callout);
    row->addWidget(text_, 1);
    followLook(*this, environment_, [this] {
        // The label's text is set nowhere else.
        text_->setText(lanternsmithNoteText(
            environment_.phrases(), text_->property("note").toString(), linkColor(environment_)));
        update();
    });
}

void SuggestionNote::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A pen one unit wide is centred on its path. Pulled in by half a unit, a box 100 wide runs
    // from 0.5 to 99.5, and its border fills 0 to 1 and 99 to 100 instead of being half cut off.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(box, cornerRadius, cornerRadius);
    painter.fillPath(shape, environment_.color(ColorTokens::coral, 0.08));
    painter.setPen(QPen(environment_.color(ColorTokens::coral, 0.5), 1));
    painter.drawPath(shape);
}

} // namespace norvalle
