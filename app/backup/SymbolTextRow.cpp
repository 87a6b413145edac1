/*
 * Lays out a symbol and a wrapped label side by side and paints both from one colour function. The
 * row keeps that function rather than a colour, so redraw() can ask it again when the look
 * changes; the label's font follows the look separately.
 */
#include "app/backup/SymbolTextRow.hpp"

#include "app/presentation/gui/LookFollowing.hpp"
#include "app/presentation/gui/PlainLabel.hpp"
#include "app/presentation/gui/ShellLook.hpp"
#include "app/presentation/gui/SymbolLabel.hpp"

#include <QHBoxLayout>

namespace norvalle {

QColor coralTextColor(const ViewEnvironment& environment) {
    return environment.color(ColorTokens::coralText);
}

QColor secondaryColor(const ViewEnvironment& environment) {
    return secondaryTextColor(environment);
}

SymbolTextRow::SymbolTextRow(const ViewEnvironment& environment, std::string symbol, ColorOf color,
                             QWidget* parent, TextStyle style)
    : QWidget(parent), environment_(environment), color_(color), style_(style) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    symbol_ = new SymbolLabel(environment_, std::move(symbol), color_(environment_),
                              symbolSideFor(environment_.type().font(style_)), this);
    row->addWidget(symbol_, 0, Qt::AlignTop);
    label_ = PlainLabel::wrapped({}, this);
    // With a vertical policy of Minimum the label may grow but is not squeezed below its size
    // hint, which would cut wrapped lines.
    label_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    row->addWidget(label_, 1);
    followFont(*label_, environment_, style_);
    whenLookChanges(*this, environment_, [this] { redraw(); });
    // The label gets its text colour from this first call, which needs symbol_ and label_ both
    // set.
    redraw();
}

void SymbolTextRow::setText(const QString& text) {
    label_->setText(text);
}

QString SymbolTextRow::text() const {
    return label_->text();
}

const std::string& SymbolTextRow::symbolName() const {
    return symbol_->symbolName();
}

void SymbolTextRow::redraw() {
    const QColor color = color_(environment_);
    // The symbol's side is worked out from the font again at each redraw, so it keeps step with
    // the text size.
    symbol_->draw(color, symbolSideFor(environment_.type().font(style_)));
    setTextColor(*label_, color);
}

} // namespace norvalle
