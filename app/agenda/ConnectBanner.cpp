// The calendar-access banner.
#include "app/agenda/ConnectBanner.hpp"

#include "app/agenda/AgendaInk.hpp"
#include "app/model/AppModel.hpp"
#include "app/presentation/gui/LookFollowing.hpp"
#include "app/presentation/gui/PlainLabel.hpp"
#include "app/presentation/gui/ProminentButton.hpp"
#include "app/presentation/gui/Symbols.hpp"

#include <QGridLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>

namespace norvalle {
namespace {

// Builds the banner from an icon, two wrapped labels and a button in one grid, and moves those
// same widgets between a row and a column. refresh() sets the words and what is visible from the
// model's access, applyLook() sets fonts, colours and the icon, and arrange() places the parts.
// Each resize picks the form by comparing the width with wideWidth(). A press on the button asks
// the calendar service for access, and its answer refreshes the agenda through the model.
constexpr int padX = 14;
constexpr int padY = 10;
constexpr int wideSpacing = 14;
constexpr int textMinimum = 300;

} // namespace

ConnectBanner::ConnectBanner(AppModel& model, CalendarService& calendar,
                             const ViewEnvironment& environment, QWidget* parent)
    : QWidget(parent), model_(model), calendar_(calendar), environment_(environment) {
    setObjectName("connectBanner");
    icon_ = new QLabel(this);
    title_ = PlainLabel::wrapped({}, this);
    body_ = PlainLabel::wrapped({}, this);
    button_ = prominentButton(environment_, environment_.text("agenda.connectButton"), this);
    grid_ = new QGridLayout(this);
    grid_->setContentsMargins(padX, padY, padX, padY);
    // The row's width is no minimum: narrower, the banner turns into a column.
    grid_->setSizeConstraint(QLayout::SetNoConstraint);
    connect(button_, &QPushButton::clicked, this, [this] {
        // The answer may come after the model is gone: the QPointer is null by then and nothing is
        // refreshed. The callback doesn't capture the banner, so it doesn't need the banner to be
        // alive either.
        QPointer<AppModel> model(&model_);
        calendar_.requestAccess([model] {
            if (model)
                model->refreshAgenda();
        });
    });
    followLook(*this, environment_, [this] { applyLook(); });
    refresh();
    // The banner starts as a row; resizeEvent() then settles the form by the real width.
    arrange(true);
}

void ConnectBanner::refresh() {
    const bool denied = model_.agendaAccess() == CalendarService::Access::denied;
    title_->setText(environment_.text(denied ? "agenda.denied" : "agenda.connectTitle"));
    QString body = environment_.text("agenda.connectBody");
    if (model_.showsDemoAgenda())
        body += " " + environment_.text("agenda.demoNote");
    body_->setText(body);
    body_->setVisible(!denied);
    // The desktop offers no settings page for calendar access: a denied banner says so
    // and offers nothing to press.
    button_->setVisible(!denied);
    // New words or a hidden button change the size the banner needs, so the layout around it has
    // to ask for its size hints again.
    updateGeometry();
}

void ConnectBanner::applyLook() {
    const TypeScale type = environment_.type();
    // The button takes the banner's font, which follows the text size.
    setFont(type.font(TextStyle::body));
    title_->setFont(type.font(TextStyle::headline));
    QPalette titlePalette = title_->palette();
    titlePalette.setColor(QPalette::WindowText, primaryInk(environment_));
    title_->setPalette(titlePalette);
    body_->setFont(type.font(TextStyle::callout));
    QPalette bodyPalette = body_->palette();
    bodyPalette.setColor(QPalette::WindowText, secondaryInk(environment_));
    body_->setPalette(bodyPalette);
    const double side = type.pointSize(TextStyle::title2) * 1.3;
    const double ratio = devicePixelRatioF();
    QPixmap icon = QPixmap::fromImage(environment_.symbols->image(
        "calendar.badge.checkmark", environment_.color(ColorTokens::petrol), side, ratio));
    icon_->setPixmap(icon);
    // arrange() returns early when the form stays the same; clearing the flag makes it place the
    // parts again in the new fonts and icon size.
    arranged_ = false;
    arrange(wide_);
    update();
}

// With an icon 30 wide and no button the row needs 28 + 30 + 14 + 300 = 372; a button 120 wide
// adds 14 + 120, which makes 506. isHidden() tells whether the button itself was hidden, so the
// sum also holds before the banner is on screen, when isVisible() would still be false.
int ConnectBanner::wideWidth() const {
    return padX * 2 + icon_->sizeHint().width() + wideSpacing + textMinimum +
           (button_->isHidden() ? 0 : wideSpacing + button_->sizeHint().width());
}

// A minimum width of 0 lets the parent make the banner narrower than its row, which is what brings
// on the column; the height keeps its usual minimum.
QSize ConnectBanner::minimumSizeHint() const {
    return {0, QWidget::minimumSizeHint().height()};
}

void ConnectBanner::arrange(bool wide) {
    if (arranged_ && wide == wide_)
        return;
    arranged_ = true;
    wide_ = wide;
    // removeWidget() takes a part out of the grid without deleting it or changing its parent.
    // Without it, adding the part again would leave it in the grid twice.
    for (QWidget* part : {static_cast<QWidget*>(icon_), static_cast<QWidget*>(title_),
                          static_cast<QWidget*>(body_), static_cast<QWidget*>(button_)})
        grid_->removeWidget(part);
    // The row stretches column 1 and the column form stretches column 2, so a stretch left from
    // the other form would share out the spare width wrongly.
    for (int column = 0; column < 4; ++column)
        grid_->setColumnStretch(column, 0);
    if (wide) {
        grid_->setHorizontalSpacing(wideSpacing);
        grid_->setVerticalSpacing(2);
        grid_->addWidget(icon_, 0, 0, 2, 1, Qt::AlignVCenter);
        grid_->addWidget(title_, 0, 1, Qt::AlignBottom);
        grid_->addWidget(body_, 1, 1, Qt::AlignTop);
        grid_->addWidget(button_, 0, 2, 2, 1, Qt::AlignVCenter);
        grid_->setColumnStretch(1, 1);
    } else {
        grid_->setHorizontalSpacing(10);
        grid_->setVerticalSpacing(8);
        grid_->addWidget(icon_, 0, 0, Qt::AlignVCenter);
        grid_->addWidget(title_, 0, 1, 1, 2, Qt::AlignVCenter);
        grid_->addWidget(body_, 1, 0, 1, 3);
        grid_->addWidget(button_, 2, 0, 1, 3, Qt::AlignLeft);
        grid_->setColumnStretch(2, 1);
    }
}

void ConnectBanner::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A width of exactly wideWidth() still gets the row.
    arrange(width() >= wideWidth());
}

void ConnectBanner::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), 12, 12);
    painter.fillPath(shape, environment_.color(ColorTokens::petrol, 0.08));
}

} // namespace norvalle
