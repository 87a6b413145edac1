/*
 * Shows a tracker's title as one text document, replaced as a whole when the tracker, the font,
 * the look or the ratio of the device painted on changes. rebuild() alone makes the document, and
 * sets the tooltip and accessible name with it. The size functions borrow that same document for
 * measuring by changing its text width, and put the widget's width back before they return,
 * because painting relies on it.
 */
#include "app/presentation/gui/ThingTitle.hpp"

#include "app/presentation/RhythmTexts.hpp"
#include "app/presentation/gui/LookFollowing.hpp"
#include "app/presentation/gui/PaintRatio.hpp"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <cmath>

namespace norvalle {

ThingTitle::ThingTitle(ViewEnvironment environment, const Tracker& tracker, QWidget* parent)
    : QWidget(parent), environment_(std::move(environment)),
      font_([](const ViewEnvironment& look) { return look.type().font(TextStyle::body); }) {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // Builds the first document, so it needs font_ and environment_ already set. Until then
    // document_ is null, and the size and paint functions use it unchecked.
    setTracker(tracker);
    whenLookChanges(*this, environment_, [this] { rebuild(); });
}

void ThingTitle::setTracker(const Tracker& tracker) {
    content_ = {tracker.title, tracker.category, !repeats(tracker.rule.schedule)};
    rebuild();
}

void ThingTitle::setTitleFont(TextStyle style, std::optional<QFont::Weight> weight) {
    setTitleFont(
        [style, weight](const ViewEnvironment& look) { return look.type().font(style, weight); });
}

void ThingTitle::setTitleFont(FontMaker font) {
    font_ = std::move(font);
    rebuild();
}

// The reference holds only until the next rebuild(), which destroys this document.
const QTextDocument& ThingTitle::document() const {
    return *document_;
}

void ThingTitle::rebuild(std::optional<double> ratio) {
    builtAtRatio_ = ratio.value_or(devicePixelRatioF());
    document_ = makeTitleDocument(content_, environment_, font_(environment_),
                                  environment_.color(ColorTokens::petrolDeep), builtAtRatio_);
    // A text width of -1 means no wrapping, used while the widget has no width yet.
    document_->setTextWidth(width() > 0 ? width() : -1);
    const QString once = content_.showsOnce ? environment_.text("rhythm.once") : QString();
    setToolTip(once);
    setAccessibleName(once.isEmpty() ? QString::fromStdString(content_.title)
                                     : QString::fromStdString(content_.title) + ", " + once);
    // A new title or font changes the size hints, so the parent's layout has to ask for them
    // again.
    updateGeometry();
    update();
}

int ThingTitle::heightForWidth(int width) const {
    document_->setTextWidth(width);
    // Rounded up so that the last line is not cut: 30.4 gives 31.
    const int height = static_cast<int>(std::ceil(document_->size().height()));
    document_->setTextWidth(this->width() > 0 ? this->width() : -1);
    return height;
}

QSize ThingTitle::sizeHint() const {
    document_->setTextWidth(-1);
    const QSizeF ideal = document_->size();
    document_->setTextWidth(width() > 0 ? width() : -1);
    return {static_cast<int>(std::ceil(ideal.width())),
            static_cast<int>(std::ceil(ideal.height()))};
}

QSize ThingTitle::minimumSizeHint() const {
    // No least width, so a layout may narrow the title freely; the height is one line of the
    // title's font.
    return {0, static_cast<int>(std::ceil(QFontMetricsF(document_->defaultFont()).height()))};
}

void ThingTitle::resizeEvent(QResizeEvent*) {
    document_->setTextWidth(width());
}

void ThingTitle::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The pill is drawn at the ratio of the device painted on: the screen's, or an
    // image's when the title is rendered into one.
    const double ratio = paintRatio(painter);
    // rebuild() records the ratio and asks for another paint. The comparison stops that from going
    // on: the next paint on the same device finds the ratio unchanged.
    if (ratio != builtAtRatio_) {
        rebuild(ratio);
    }
    document_->drawContents(&painter);
}

} // namespace norvalle
