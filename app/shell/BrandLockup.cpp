#include "app/shell/BrandLockup.hpp"

#include "app/presentation/gui/Illustration.hpp"
#include "app/presentation/gui/PlainLabel.hpp"
#include "app/presentation/gui/ViewEnvironment.hpp"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <cmath>

namespace norvalle {

namespace {

QLabel* wordPart(const QString& text, const QFont& font, const QColor& color, QWidget* parent) {
    auto* label = new PlainLabel(text, parent);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    return label;
}

} // namespace

BrandLockup::BrandLockup(const ViewEnvironment& environment,
                         const std::filesystem::path& resourceFolder, QWidget* parent)
    : QWidget(parent) {
    // 26 and 16 points scale with the headline style, as the body does.
    const int iconSide = static_cast<int>(std::lround(environment.type.scaled(26)));
    const double ratio = devicePixelRatioF();
    QImage icon = Illustration::image(resourceFolder, "AppIcon", int(iconSide * ratio));
    QPixmap picture =
        icon.isNull()
            ? QApplication::windowIcon().pixmap(iconSide, iconSide)
            : QPixmap::fromImage(icon.scaled(QSize(iconSide, iconSide) * ratio, Qt::KeepAspectRatio,
                                             Qt::SmoothTransformation));
    picture.setDevicePixelRatio(ratio);
    auto* iconLabel = new QLabel(this);
    iconLabel->setPixmap(picture);
    iconLabel->setFixedSize(iconSide, iconSide);
    iconLabel->setScaledContents(true);

    QFont font("Bricolage Grotesque");
    font.setPointSizeF(environment.type.scaled(16));
    font.setWeight(QFont::Black);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(iconLabel);
    auto* words = new QHBoxLayout;
    words->setSpacing(0);
    words->addWidget(wordPart(environment.text("app.wordmarkLead"), font,
                              environment.color(ColorTokens::coralText), this));
    words->addWidget(wordPart(environment.text("app.wordmarkTail"), font,
                              environment.color(ColorTokens::petrolDeep), this));
    row->addLayout(words);
    row->addStretch(1);
    setAccessibleName(environment.text("app.name"));
}

} // namespace norvalle
