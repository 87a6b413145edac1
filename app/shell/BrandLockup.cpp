#include "app/shell/BrandLockup.hpp"

#include "app/presentation/gui/Illustration.hpp"
#include "app/presentation/gui/LookFollowing.hpp"
#include "app/presentation/gui/PlainLabel.hpp"
#include "app/presentation/gui/ShellLook.hpp"
#include "app/presentation/gui/ViewEnvironment.hpp"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <cmath>

namespace norvalle {

namespace {

QLabel* wordPart(const QString& text, QWidget* parent) {
    auto* label = new PlainLabel(text, parent);
    return label;
}

QPixmap iconPicture(const std::filesystem::path& resourceFolder, int side, double ratio) {
    QImage icon = Illustration::image(resourceFolder, "AppIcon", int(side * ratio));
    QPixmap picture =
        icon.isNull()
            ? QApplication::windowIcon().pixmap(side, side)
            : QPixmap::fromImage(icon.scaled(QSize(side, side) * ratio, Qt::KeepAspectRatio,
                                             Qt::SmoothTransformation));
    picture.setDevicePixelRatio(ratio);
    return picture;
}

} // namespace

BrandLockup::BrandLockup(const ViewEnvironment& environment,
                         const std::filesystem::path& resourceFolder, QWidget* parent)
    : QWidget(parent) {
    auto* iconLabel = new QLabel(this);
    iconLabel->setScaledContents(true);
    auto* lead = wordPart(environment.text("app.wordmarkLead"), this);
    auto* tail = wordPart(environment.text("app.wordmarkTail"), this);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(iconLabel);
    auto* words = new QHBoxLayout;
    words->setSpacing(0);
    words->addWidget(lead);
    words->addWidget(tail);
    row->addLayout(words);
    row->addStretch(1);
    setAccessibleName(environment.text("app.name"));

    followLook(*this, environment, [=, this] {
        // 26 and 16 points scale with the headline style, as the body does.
        const int iconSide = static_cast<int>(std::lround(environment.type().scaled(26)));
        iconLabel->setPixmap(iconPicture(resourceFolder, iconSide, devicePixelRatioF()));
        iconLabel->setFixedSize(iconSide, iconSide);
        QFont font("Bricolage Grotesque");
        font.setPointSizeF(environment.type().scaled(16));
        font.setWeight(QFont::Black);
        lead->setFont(font);
        tail->setFont(font);
        setTextColor(*lead, environment.color(ColorTokens::coralText));
        setTextColor(*tail, environment.color(ColorTokens::petrolDeep));
    });
}

} // namespace norvalle
