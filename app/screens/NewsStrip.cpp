/*
 * Builds a row of symbol, wrapping sentence and buttons once, in the constructor, from a content
 * value the strip then keeps, and paints the rounded card behind them. Other content therefore
 * needs a new strip. Callbacks registered during construction redraw the symbol and repaint the
 * card when the look changes, and clicks are passed on to the model.
 */
#include "app/screens/NewsStrip.hpp"

#include "app/model/AppModel.hpp"
#include "app/model/session/AppSession.hpp"
#include "app/presentation/gui/LookFollowing.hpp"
#include "app/presentation/gui/PlainLabel.hpp"
#include "app/presentation/gui/PlainMenuText.hpp"
#include "app/presentation/gui/ProminentButton.hpp"
#include "app/presentation/gui/ShellLook.hpp"
#include "app/presentation/gui/SymbolLabel.hpp"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

namespace norvalle {

NewsStrip::NewsStrip(AppModel& model, const ViewEnvironment& environment, NewsStripContent content,
                     QWidget* parent)
    : QWidget(parent), model_(model), environment_(environment), content_(std::move(content)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 16, 16, 16);
    row->setSpacing(14);
    // Functions rather than values, so that each look change computes size and colour afresh. They
    // read the member environment_, since the constructor's parameter may be gone by then.
    const auto side = [this] { return symbolSideFor(environment_.type().font(TextStyle::title)); };
    const auto petrol = [this] { return environment_.color(ColorTokens::petrol); };
    auto* symbol = new SymbolLabel(environment_, content_.symbol, petrol(), side(), this);
    whenLookChanges(*symbol, environment_,
                    [symbol, side, petrol] { symbol->draw(petrol(), side()); });
    row->addWidget(symbol);
    auto* text = PlainLabel::wrapped(QString::fromStdString(content_.text), this);
    followFont(*text, environment_, TextStyle::headline);
    // The stretch of 1 hands the spare width to the sentence.
    row->addWidget(text, 1);
    for (const NewsStripContent::Button& button : content_.buttons) {
        const QString title = QString::fromStdString(button.title);
        QPushButton* made = button.prominent ? prominentButton(environment_, title, this)
                                             : new QPushButton(plainMenuText(title), this);
        followFont(*made, environment_, TextStyle::body);
        // The button is captured by copy, so a click long after the loop still has its action and
        // region.
        connect(made, &QPushButton::clicked, this, [this, button] {
            if (button.action == NewsStripContent::Button::Action::openProfile) {
                model_.session().openSettings(SettingsTab::profile);
                return;
            }
            // Only the country changes; the rest of the profile stays as it is.
            ReaderProfile profile = model_.state().readerProfile();
            // Reached only by setCountry buttons; openProfile ones, which carry no region, have
            // returned above.
            profile.country = button.region;
            model_.setReaderProfile(profile);
        });
        row->addWidget(made);
        buttons_.push_back(made);
    }
    whenLookChanges(*this, environment_, [this] { update(); });
}

void NewsStrip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    // A pen 1 wide is centred on its path, so the half-pixel inset keeps the whole border inside
    // the widget; without it the outer half would be clipped.
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
    painter.fillPath(shape, environment_.color(ColorTokens::paper));
    painter.setPen(QPen(environment_.color(ColorTokens::creamDeep), 1));
    painter.drawPath(shape);
}

} // namespace norvalle
