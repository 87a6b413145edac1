// The more-bands button.
#include "app/agenda/MoreBandsView.hpp"

#include "app/agenda/AgendaInk.hpp"
#include "app/agenda/HiddenEventsMark.hpp"
#include "app/model/AppModel.hpp"
#include "app/model/session/AppSession.hpp"

#include <QFontMetricsF>
#include <QHelpEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTextDocument>
#include <QToolTip>
#include <cmath>
#include <string>

namespace norvalle {
namespace {

// Draws a button that stands in for a list of hidden bands and, when pressed, chooses the first
// one's tracker in the session. setBands stores the list and derives the text, the accessible name
// and the description from it; the size hint, the tooltip and the painting read that state
// afterwards. The hint is measured in the full caption font, while painting goes through
// shownFont, which shrinks that font to the height the layout really gave.
QFont labelFont(const ViewEnvironment& environment) {
    return environment.type().font(TextStyle::caption, QFont::DemiBold);
}

} // namespace

QFont MoreBandsView::shownFont() const {
    QFont font = labelFont(environment_);
    // A button lower than its text's line, as at the foot of a short week row, draws it
    // smaller so that it stays whole.
    const double room = height();
    // A font's line does not shrink exactly in step with its size, so each pass measures again, up
    // to eight times. With a pixel size of 12, a line of 15 and room for 10, the first pass gives
    // floor(12 * 10 / 15) = 8. A button without height keeps the full font.
    for (int step = 0; step < 8 && room > 0; ++step) {
        const double line = QFontMetricsF(font).height();
        if (line <= room)
            break;
        // QFont reports a pixel size of -1 when it was set in points, so the two units are scaled
        // apart. Pixels are whole and stay at 1 or more; points are cut by a further 2% so that
        // rounding does not hold the line just above the room.
        if (font.pixelSize() > 0)
            font.setPixelSize(
                std::max(1, static_cast<int>(std::floor(font.pixelSize() * room / line))));
        else
            font.setPointSizeF(font.pointSizeF() * room / line * 0.98);
    }
    return font;
}

double moreBandsWidth(const ViewEnvironment& environment) {
    const QString widest = leftOutCountText(environment, 99, true);
    return QFontMetricsF(labelFont(environment)).horizontalAdvance(widest) +
           2 * MoreBandsView::padding;
}

MoreBandsView::MoreBandsView(AppModel& model, const ViewEnvironment& environment, QWidget* parent)
    : QAbstractButton(parent), model_(model), environment_(environment) {
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QAbstractButton::clicked, this, [this] { choose(); });
}

void MoreBandsView::setBands(std::vector<GridBand> hidden, std::optional<QString> label) {
    hidden_ = std::move(hidden);
    setText(label ? *label : leftOutCountText(environment_, hidden_.size(), true));
    setAccessibleName(QString::fromStdString(environment_.phrases().countPhrase(
        "agenda.moreFloating", static_cast<std::int64_t>(hidden_.size()))));
    setAccessibleDescription(titles());
    // The size hint follows the text, so the layout has to ask for it again.
    updateGeometry();
    update();
}

QString MoreBandsView::titles() const {
    // Joined in UTF-8 and converted once: a week may hide thousands of late things.
    std::string titles;
    for (const GridBand& band : hidden_) {
        // Compares addresses rather than titles, so a later band titled like the first still gets
        // its separator.
        if (&band != &hidden_.front())
            titles += ", ";
        titles += band.tracker().title;
    }
    return QString::fromStdString(titles);
}

void MoreBandsView::choose() {
    // front() on an empty vector is undefined, and a click may come before any bands are set.
    if (hidden_.empty())
        return;
    model_.session().setChosenTrackerId(hidden_.front().tracker().id);
}

QSize MoreBandsView::sizeHint() const {
    const QFontMetricsF metrics(labelFont(environment_));
    return {static_cast<int>(std::ceil(metrics.horizontalAdvance(text()) + 2 * padding)),
            static_cast<int>(std::ceil(metrics.height()))};
}

void MoreBandsView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), 6, 6);
    painter.fillPath(shape, secondaryInk(environment_, 0.1 + 0.1 * hover_.amount()));
    // As in Qt's styles, the ring shows when the keyboard moved the focus.
    if (hasFocus() && window()->testAttribute(Qt::WA_KeyboardFocusChange)) {
        painter.setPen(QPen(environment_.color(ColorTokens::petrol), 1.5));
        painter.drawPath(shape);
    }
    painter.setFont(shownFont());
    painter.setPen(secondaryInk(environment_));
    painter.drawText(QRectF(rect()).adjusted(padding, 0, -padding, 0), Qt::AlignCenter, text());
}

void MoreBandsView::enterEvent(QEnterEvent*) {
    hover_.setHovered(true);
}

void MoreBandsView::leaveEvent(QEvent*) {
    hover_.setHovered(false);
}

bool MoreBandsView::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        // The conversion escapes markup characters in the titles and lets a long list wrap.
        QToolTip::showText(help->globalPos(),
                           Qt::convertFromPlainText(titles(), Qt::WhiteSpaceNormal), this);
        return true;
    }
    return QAbstractButton::event(event);
}

} // namespace norvalle
