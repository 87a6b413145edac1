#include "app/shell/BrandLockup.hpp"

#include "app/presentation/gui/LookFollowing.hpp"
#include "app/presentation/gui/ShellLook.hpp"
#include "app/presentation/gui/ViewEnvironment.hpp"
#include "app/shell/AppIconPicture.hpp"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <cmath>

namespace norvalle {

namespace {

// Below this share of its size the wordmark is not drawn and the icon stands alone.
constexpr double leastWordmarkShare = 0.6;

// The two-coloured wordmark, drawn at its size where the sidebar gives it room and smaller
// where it does not, down to a share of its size; narrower still it draws nothing. It asks
// for its whole width and takes what it is given.
class SidebarWordmark final : public QWidget {
public:
    SidebarWordmark(QString lead, QString tail, QWidget* parent)
        : QWidget(parent), lead_(std::move(lead)), tail_(std::move(tail)) {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

    void setLook(const QFont& font, QColor leadColor, QColor tailColor) {
        font_ = font;
        leadColor_ = std::move(leadColor);
        tailColor_ = std::move(tailColor);
        updateGeometry();
        update();
    }

    QSize sizeHint() const override {
        const QFontMetricsF metrics(font_);
        return {static_cast<int>(std::ceil(metrics.horizontalAdvance(lead_ + tail_))),
                static_cast<int>(std::ceil(metrics.height()))};
    }
    QSize minimumSizeHint() const override { return {0, sizeHint().height()}; }

protected:
    void paintEvent(QPaintEvent*) override {
        const double whole = QFontMetricsF(font_).horizontalAdvance(lead_ + tail_);
        const double share = whole > 0 ? std::min(1.0, width() / whole) : 1.0;
        if (share < leastWordmarkShare)
            return;
        QFont font = font_;
        // A hair under the share, so that rounding of the glyphs never overruns the width.
        font.setPointSizeF(font_.pointSizeF() * share * 0.98);
        const QFontMetricsF metrics(font);
        QPainter painter(this);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setFont(font);
        const double baseline = (height() - metrics.height()) / 2 + metrics.ascent();
        const bool leftToRight = layoutDirection() == Qt::LeftToRight;
        const double leadWidth = metrics.horizontalAdvance(lead_);
        const double tailWidth = metrics.horizontalAdvance(tail_);
        painter.setPen(leadColor_);
        painter.drawText(QPointF(leftToRight ? 0 : width() - leadWidth, baseline), lead_);
        painter.setPen(tailColor_);
        painter.drawText(
            QPointF(leftToRight ? leadWidth : width() - leadWidth - tailWidth, baseline), tail_);
    }

private:
    QString lead_;
    QString tail_;
    QFont font_;
    QColor leadColor_;
    QColor tailColor_;
};

} // namespace

BrandLockup::BrandLockup(const ViewEnvironment& environment,
                         const std::filesystem::path& resourceFolder, QWidget* parent)
    : QWidget(parent) {
    auto* iconLabel = new QLabel(this);
    iconLabel->setScaledContents(true);
    auto* words = new SidebarWordmark(environment.text("app.wordmarkLead"),
                                      environment.text("app.wordmarkTail"), this);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(iconLabel);
    row->addWidget(words, 1);
    setAccessibleName(environment.text("app.name"));

    followLook(*this, environment, [=, this] {
        // 26 and 16 points scale with the headline style, as the body does.
        const int iconSide = static_cast<int>(std::lround(environment.type().scaled(26)));
        iconLabel->setPixmap(appIconPicture(resourceFolder, iconSide, devicePixelRatioF()));
        iconLabel->setFixedSize(iconSide, iconSide);
        QFont font("Bricolage Grotesque");
        font.setPointSizeF(environment.type().scaled(16));
        font.setWeight(QFont::Black);
        words->setLook(font, environment.color(ColorTokens::coralText),
                       environment.color(ColorTokens::petrolDeep));
    });
}

} // namespace norvalle
