/*
 * Builds an article's card from child labels in a column and paints the paper, shadow, category
 * bar and chosen border itself beneath them. The constructor fixes the content and the hero or
 * ordinary measures, and ties fonts and colours to the look. Afterwards only the chosen state
 * changes here, through setChosen, which repaints and tells assistive technology. Mouse events do
 * not set that state: they call the given actions, and the owner of the card decides what follows.
 */
#include "app/screens/ArticleCard.hpp"

#include "app/content/ArticleReasons.hpp"
#include "app/model/AppModel.hpp"
#include "app/presentation/Phrases.hpp"
#include "app/presentation/gui/LinesText.hpp"
#include "app/presentation/gui/LookFollowing.hpp"
#include "app/presentation/gui/PlainLabel.hpp"
#include "app/presentation/gui/ShellLook.hpp"
#include "app/screens/ArticleParts.hpp"
#include "app/screens/CapsuleLabel.hpp"

#include <QAccessible>
#include <QHBoxLayout>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace norvalle {
namespace {

constexpr double articleCornerRadius = 16;

QColor petrolDeep(const ViewEnvironment& environment) {
    return environment.color(ColorTokens::petrolDeep);
}

} // namespace

// The article is moved into article_ in the initialiser list, so the body must read the member and
// not the parameter.
ArticleCard::ArticleCard(const AppModel& model, const ViewEnvironment& environment,
                         const std::filesystem::path& resourceFolder, Article article, bool isHero,
                         bool isUnread, Actions actions, QWidget* parent)
    : QWidget(parent), environment_(environment), article_(std::move(article)), isHero_(isHero),
      actions_(std::move(actions)) {
    installChosenCardAccessible();
    const int padding = isHero_ ? 24 : 16;
    auto* column = new QVBoxLayout(this);
    // The left margin adds the width of the bar drawn in paintEvent, 6 for a hero and 4 otherwise,
    // giving 30 or 20. Change both together, or the text comes too close to the bar.
    column->setContentsMargins(padding + (isHero_ ? 6 : 4), padding, padding, padding);
    column->setSpacing(isHero_ ? 12 : 8);
    if (!isHero_)
        setMinimumHeight(210);

    auto* head = new QHBoxLayout;
    head->setSpacing(8);
    head->addWidget(
        articleBadge(model, environment_, resourceFolder, article_, isHero_ ? 30 : 24, this));
    auto* day = new PlainLabel(
        QString::fromStdString(environment_.texts->dates().shortDayMonthText(article_.publishedOn)),
        this);
    followFont(*day, environment_, TextStyle::caption);
    followTextColor(*day, environment_, secondaryTextColor);
    head->addWidget(day);
    head->addStretch(1);
    unread_ = new CapsuleLabel(environment_, environment_.text("news.unread"),
                               {{7, 2, 7, 2},
                                TextStyle::caption2,
                                QFont::Bold,
                                ColorTokens::coral,
                                1.0,
                                ColorTokens::onCoral},
                               this);
    unread_->setVisible(isUnread);
    head->addWidget(unread_);
    column->addLayout(head);

    auto* title = PlainLabel::wrapped(QString::fromStdString(article_.title), this);
    // A hero's title has its own family, so its size is scaled by hand: 20 points at `large`
    // become about 22.4 at xLarge, where the factor is 19/17. Other titles take the headline
    // style, with bold replacing its usual semibold.
    followLook(*title, environment_, [this, title] {
        QFont font = isHero_ ? QFont("Bricolage Grotesque")
                             : environment_.type().font(TextStyle::headline, QFont::Bold);
        if (isHero_) {
            font.setPointSizeF(environment_.type().scaled(20));
            font.setWeight(QFont::Black);
        }
        title->setFont(font);
    });
    followTextColor(*title, environment_, petrolDeep);
    column->addWidget(title);

    summary_ = new LinesText(QString::fromStdString(article_.summary), 3, this);
    followFont(*summary_, environment_, isHero_ ? TextStyle::title3 : TextStyle::callout);
    followTextColor(*summary_, environment_, secondaryTextColor);
    column->addWidget(summary_);
    column->addWidget(
        reasonChips(environment_, articleReasons(environment_.phrases(), article_), this));
    // Takes up the spare height of a card stretched to its minimum or beyond, which keeps the
    // source at the bottom edge.
    if (!isHero_)
        column->addStretch(1);
    if (article_.publisher) {
        auto* source = PlainLabel::wrapped(
            QString::fromStdString(sourceText(environment_, *article_.publisher)), this);
        followFont(*source, environment_, TextStyle::caption);
        followTextColor(*source, environment_, secondaryTextColor);
        column->addWidget(source);
    }
    // The labels follow the look by themselves, but the paper, bar and border are painted by the
    // card, so it needs its own repaint.
    whenLookChanges(*this, environment_, [this] { update(); });
}

bool ArticleCard::showsUnread() const {
    // isHidden reports the mark's own flag. isVisible would also be false while the card or a
    // parent is not yet shown.
    return !unread_->isHidden();
}

void ArticleCard::setChosen(bool chosen) {
    if (chosen_ == chosen)
        return;
    // Set before the event goes out, so that a screen reader asking in response gets the new
    // state.
    chosen_ = chosen;
    update();
    QAccessible::State changed;
    // In a state change event this flag names the state that changed, not its new value, so it is
    // true for deselecting as well.
    changed.selected = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
}

void ArticleCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The inset of 1 leaves room for the outer half of the 2 wide border. The 4 below hold the
    // shadow, which lies 3 lower: in a card 200 high the shape ends at 196 and the shadow at 199.
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -4);
    QPainterPath shape;
    shape.addRoundedRect(box, articleCornerRadius, articleCornerRadius);
    // A soft shadow below the card.
    painter.fillPath(shape.translated(0, 3), environment_.color(ColorTokens::petrolDeep, 0.08));
    painter.fillPath(shape, environment_.color(ColorTokens::paper));
    const QColor colour = environment_.categoryColor(article_.category);
    const double bar = isHero_ ? 6 : 4;
    QLinearGradient gradient(box.topLeft(), box.bottomLeft());
    gradient.setColorAt(0, colour);
    gradient.setColorAt(1, colour.lighter(130));
    painter.save();
    // The clip rounds the bar's corners with the card's. It must be lifted before the border is
    // drawn, or the outer half of that line would be cut off.
    painter.setClipPath(shape);
    painter.fillRect(QRectF(box.left(), box.top(), bar, box.height()), gradient);
    painter.restore();
    if (chosen_) {
        painter.setPen(QPen(environment_.color(ColorTokens::petrol), 2));
        painter.drawPath(shape);
    }
}

void ArticleCard::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    if (actions_.choose)
        actions_.choose();
    // Accepting keeps the press from travelling on to the parent widget.
    event->accept();
}

void ArticleCard::mouseReleaseEvent(QMouseEvent* event) {
    event->setAccepted(event->button() == Qt::LeftButton);
}

// Qt delivers an ordinary press before the double click, so choose has already run by the time
// open is called.
void ArticleCard::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return QWidget::mouseDoubleClickEvent(event);
    if (actions_.open)
        actions_.open();
}

} // namespace norvalle
