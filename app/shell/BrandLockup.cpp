#include "app/shell/BrandLockup.hpp"

#include "app/presentation/gui/LookFollowing.hpp"
#include "app/presentation/gui/PlainLabel.hpp"
#include "app/presentation/gui/ShellLook.hpp"
#include "app/presentation/gui/ViewEnvironment.hpp"
#include "app/shell/AppIconPicture.hpp"

#include <QHBoxLayout>
#include <QLabel>
#include <cmath>

namespace norvalle {

namespace {

QLabel* wordPart(const QString& text, QWidget* parent) {
    auto* label = new PlainLabel(text, parent);
    return label;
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
        iconLabel->setPixmap(appIconPicture(resourceFolder, iconSide, devicePixelRatioF()));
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
