// The mark of a period whose calendar events are still being read.
#include "app/agenda/PeriodLoadingMark.hpp"

#include "app/agenda/AgendaInk.hpp"
#include "app/presentation/gui/LookFollowing.hpp"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace norvalle {
namespace {

// At the usual text size; they grow with the mark's font.
constexpr double loadingMarkPadding = 8;
// Added both above and below the line of text, so it counts twice in the height.
constexpr double loadingMarkLift = 2;
// Below the top of the area where nothing else sets its place.
constexpr double loadingMarkMargin = 6;

} // namespace

PeriodLoadingMark::PeriodLoadingMark(const ViewEnvironment& environment, QWidget& area)
    : QLabel(&area), environment_(environment), area_(area) {
    setObjectName("periodLoadingMark");
    setTextFormat(Qt::PlainText);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
    // The mark is no part of a layout in its area, so watching the area's resizes is what keeps it
    // centred.
    area_.installEventFilter(this);
    followLook(*this, environment_, [this] { applyLook(); });
}

void PeriodLoadingMark::setLoading(bool loading) {
    if (loading) {
        place();
        // Widgets added to the area later stand above the mark, so it is brought to the front each
        // time it is shown.
        raise();
    }
    setVisible(loading);
}

void PeriodLoadingMark::setTop(double top) {
    top_ = top;
    place();
}

void PeriodLoadingMark::applyLook() {
    setText(environment_.text("agenda.loading"));
    setAccessibleDescription(environment_.text("agenda.loadingHelp"));
    setFont(environment_.type().font(TextStyle::caption2, QFont::DemiBold));
    place();
    update();
}

QSize PeriodLoadingMark::sizeHint() const {
    const TypeScale type = environment_.type();
    const QFontMetricsF metrics(font());
    return {static_cast<int>(
                std::ceil(metrics.horizontalAdvance(text()) + 2 * type.scaled(loadingMarkPadding))),
            static_cast<int>(std::ceil(metrics.height() + 2 * type.scaled(loadingMarkLift)))};
}

void PeriodLoadingMark::place() {
    // Held to the area's size, so that a narrow area gives an x of 0 and not a negative one. A
    // mark 100 wide in an area 300 wide stands at x 100.
    const QSize size = sizeHint().boundedTo(area_.size());
    // Until setTop is called the margin is scaled afresh on each call and so follows the text
    // size; a top once set is used as given, 0 included.
    const double top = top_.value_or(environment_.type().scaled(loadingMarkMargin));
    setGeometry((area_.width() - size.width()) / 2, static_cast<int>(std::round(top)), size.width(),
                size.height());
}

bool PeriodLoadingMark::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &area_ && event->type() == QEvent::Resize)
        place();
    return QLabel::eventFilter(watched, event);
}

void PeriodLoadingMark::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath pill;
    pill.addRoundedRect(frame, frame.height() / 2, frame.height() / 2);
    // The tint above it is mostly transparent, so the paper goes first to keep the grid from
    // showing through the words.
    painter.fillPath(pill, environment_.color(ColorTokens::paper));
    painter.fillPath(pill, secondaryInk(environment_, 0.15));
    painter.setPen(secondaryInk(environment_));
    painter.drawText(frame, Qt::AlignCenter, text());
}

} // namespace norvalle
