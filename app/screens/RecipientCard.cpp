/*
 * Draws one recipient as a card and turns input on it into session changes. The constructor builds
 * the head and then one row per listed thing from a content value that is not changed afterwards,
 * so new content needs a new card. What depends on the look is set in callbacks that run again
 * when the look changes. Choosing goes through the callback given by the owner, who marks the card
 * with setChosen(); the edit button, a double click and the context menu all meet in open().
 */
#include "app/screens/RecipientCard.hpp"

#include "app/model/AppModel.hpp"
#include "app/model/session/AppSession.hpp"
#include "app/presentation/StatusTexts.hpp"
#include "app/presentation/gui/CategorySymbol.hpp"
#include "app/presentation/gui/FlowLayout.hpp"
#include "app/presentation/gui/LookFollowing.hpp"
#include "app/presentation/gui/PlainLabel.hpp"
#include "app/presentation/gui/PlainMenuText.hpp"
#include "app/presentation/gui/ShellLook.hpp"
#include "app/presentation/gui/SymbolLabel.hpp"
#include "app/presentation/gui/Symbols.hpp"
#include "app/presentation/gui/ThingTitle.hpp"
#include "app/screens/CapsuleLabel.hpp"

#include <QAccessible>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace norvalle {
namespace {

constexpr double recipientCornerRadius = 14;
constexpr int recipientPadding = 14;

// 34 points at the body size, scaled with it.
double badgeSide(const ViewEnvironment& environment) {
    return environment.type().scaled(34);
}

// The round petrol badge with the card's symbol.
class Badge final : public QWidget {
public:
    Badge(const ViewEnvironment& environment, std::string symbol, QWidget* parent)
        : QWidget(parent), environment_(environment), symbol_(std::move(symbol)) {
        // The badge's size is set nowhere but in this callback, so it keeps pace with the type
        // size.
        followLook(*this, environment_, [this] {
            const int side = int(badgeSide(environment_));
            setFixedSize(side, side);
            update();
        });
    }

protected:
    // The circle fills the whole widget, and the symbol is asked for at half its width: a badge of
    // 34 gives a symbol side of 17. Without a symbol source the plain circle remains.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(environment_.color(ColorTokens::petrol));
        painter.drawEllipse(rect());
        if (!environment_.symbols)
            return;
        const double side = width() * 0.5;
        const QImage image = environment_.symbols->image(
            symbol_, environment_.color(ColorTokens::onColor), side, devicePixelRatioF());
        // The image may hold more pixels than it covers on a dense screen. Centring needs its size
        // in the painter's units, or the symbol would sit too far up and to the left.
        const QSizeF size = image.deviceIndependentSize();
        painter.drawImage(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2),
                          image);
    }

private:
    ViewEnvironment environment_;
    std::string symbol_;
};

QPushButton* labelledButton(const ViewEnvironment& environment, const char* key,
                            const std::string& symbol, QWidget* parent) {
    auto* button = new QPushButton(plainMenuText(environment.text(key)), parent);
    followFont(*button, environment, TextStyle::body);
    // The environment and the symbol are captured as copies because the callback outlives this
    // call. The icon is an image in a fixed colour, so a new look needs a new one.
    followLook(*button, environment, [button, environment, symbol] {
        if (!environment.symbols)
            return;
        const double side = symbolSideFor(environment.type().font(TextStyle::body));
        button->setIconSize(QSize(int(side), int(side)));
        button->setIcon(QPixmap::fromImage(environment.symbols->image(
            symbol, primaryTextColor(environment), side, button->devicePixelRatioF())));
    });
    return button;
}

} // namespace

RecipientCard::RecipientCard(AppModel& model, const ViewEnvironment& environment,
                             RecipientCardContent content, std::function<void()> choose,
                             QWidget* parent)
    : QWidget(parent), model_(model), environment_(environment), content_(std::move(content)),
      choose_(std::move(choose)) {
    installChosenCardAccessible();
    setAttribute(Qt::WA_Hover);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(recipientPadding, recipientPadding, recipientPadding,
                               recipientPadding);
    column->setSpacing(10);
    column->addWidget(head());

    auto* things = new QWidget(this);
    auto* thingColumn = new QVBoxLayout(things);
    thingColumn->setSpacing(6);
    // The indent is the badge's side plus the 12 of spacing in head(), which lines the things up
    // under the name: 34 + 12 = 46 at the body size. A change to that spacing has to be made here
    // too.
    followLook(*things, environment_, [this, thingColumn] {
        thingColumn->setContentsMargins(int(badgeSide(environment_)) + 12, 0, 0, 0);
    });
    const auto secondaryLine = [this, things](const std::string& text) {
        auto* line = PlainLabel::wrapped(QString::fromStdString(text), things);
        followFont(*line, environment_, TextStyle::callout);
        followTextColor(*line, environment_, secondaryTextColor);
        return line;
    };
    // A card with nothing to list says so in one line, rather than ending in an empty column.
    if (content_.things.empty())
        thingColumn->addWidget(secondaryLine(environment_.phrases().text("contacts.noThing")));
    for (const Entry& entry : content_.things)
        thingColumn->addWidget(thingRow(entry, things));
    if (content_.moreText)
        thingColumn->addWidget(secondaryLine(*content_.moreText));
    column->addWidget(things);
}

// Builds the top row and sets edit_ and add_, which stay null until this has run. It reads
// content_, so that has to be filled first.
QWidget* RecipientCard::head() {
    auto* head = new QWidget(this);
    auto* row = new QHBoxLayout(head);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    row->addWidget(new Badge(environment_, content_.symbol, head), 0, Qt::AlignTop);

    auto* names = new QVBoxLayout;
    names->setSpacing(3);
    auto* name = PlainLabel::wrapped(QString::fromStdString(content_.name), head);
    followFont(*name, environment_, TextStyle::headline);
    names->addWidget(name);
    if (content_.detail) {
        auto* detail = PlainLabel::wrapped(QString::fromStdString(*content_.detail), head);
        followFont(*detail, environment_, TextStyle::callout);
        followTextColor(*detail, environment_, secondaryTextColor);
        names->addWidget(detail);
    }
    // The tag area is made only when there are tags; an empty one would still add the column's
    // spacing under the name.
    if (!content_.tags.empty()) {
        auto* tags = new QWidget(head);
        auto* flow = new FlowLayout(6, tags);
        flow->setContentsMargins(0, 0, 0, 0);
        for (const std::string& tag : content_.tags)
            flow->addWidget(new CapsuleLabel(environment_, QString::fromStdString(tag),
                                             {{7, 1, 7, 1},
                                              TextStyle::caption,
                                              std::nullopt,
                                              ColorTokens::petrol,
                                              0.12,
                                              std::nullopt},
                                             tags));
        names->addWidget(tags);
    }
    row->addLayout(names, 1);
    row->addSpacing(8);

    edit_ = labelledButton(environment_, "edit.menu", "pencil", head);
    connect(edit_, &QPushButton::clicked, this, [this] { open(model_, content_.recipient); });
    add_ = labelledButton(environment_, "contacts.addThing", "plus", head);
    const QString addFor = QString::fromStdString(content_.addForText);
    // Qt shows a tool tip that looks like markup as rich text, so a name with tags in it is
    // escaped. The accessible name is plain text and takes the sentence as it is.
    add_->setToolTip(addFor.toHtmlEscaped());
    add_->setAccessibleName(addFor);
    connect(add_, &QPushButton::clicked, this, [this] {
        // The recipient is set before the adding state, so that whatever reacts to the latter
        // already finds whom the thing is for.
        model_.session().setAddingFor(content_.recipient);
        model_.session().setIsAdding(true);
    });
    row->addWidget(edit_, 0, Qt::AlignVCenter);
    row->addWidget(add_, 0, Qt::AlignVCenter);
    return head;
}

// Makes a flat button that carries its own layout of symbol, title and status, and adds it to
// things_. The constructor calls this in the order of content_.things, which keeps the two lists
// in step.
QWidget* RecipientCard::thingRow(const Entry& entry, QWidget* parent) {
    auto* button = new QPushButton(parent);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    auto* row = new QHBoxLayout(button);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    const std::string& category = entry.tracker().category;
    // Capturing the reference by value copies the string, so the callback does not depend on the
    // entry.
    const auto symbolColor = [this, category] { return environment_.categoryColor(category); };
    const auto symbolSide = [this] {
        return symbolSideFor(environment_.type().font(TextStyle::callout));
    };
    // Without styles the category can't be looked up, and the "tag" symbol stands in for it.
    auto* symbol = new SymbolLabel(
        environment_,
        environment_.styles ? categorySymbol(*environment_.styles, category) : std::string("tag"),
        symbolColor(), symbolSide(), button);
    // One width for all symbols makes the titles of the rows start at the same place.
    symbol->setFixedWidth(18);
    whenLookChanges(*symbol, environment_, [symbol, symbolColor, symbolSide] {
        symbol->draw(symbolColor(), symbolSide());
    });
    row->addWidget(symbol);
    auto* title = new ThingTitle(environment_, entry.tracker(), button);
    title->setTitleFont(TextStyle::callout);
    row->addWidget(title);
    // The cycle is read once, and both the wording and the lateness come from it.
    // environment_.texts is used unchecked below, so it must be set for any card that lists a
    // thing.
    const Cycle cycle = entry.cycle();
    auto* status = new PlainLabel(
        QString::fromStdString(statusText(*environment_.texts, cycle, entry.tracker().rule)),
        button);
    followFont(*status, environment_, TextStyle::callout);
    // Late and not snoozed reads in coral.
    const bool late = cycle.status == Status::overdue && !cycle.snoozed;
    // Only the colour follows the look; `late` keeps the value from when the row was built. An
    // overdue thing that is snoozed gets the secondary colour.
    followLook(*status, environment_, [this, status, late] {
        // Inside a button a label's text takes the button's text role.
        const QColor color =
            late ? environment_.color(ColorTokens::coralText) : secondaryTextColor(environment_);
        QPalette palette = status->palette();
        palette.setColor(QPalette::WindowText, color);
        palette.setColor(QPalette::ButtonText, color);
        status->setPalette(palette);
    });
    row->addWidget(status);
    row->addStretch(1);
    // The labels cover most of the button, so they let the mouse through and a press on the text
    // counts as a press on the button.
    for (QWidget* child : {static_cast<QWidget*>(symbol), static_cast<QWidget*>(title),
                           static_cast<QWidget*>(status)})
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
    // A push button's size hint comes from its own text and icon, not from a layout inside it.
    // This one has neither, so without the minimum height the row could be cut off.
    followLook(*button, environment_,
               [button, row] { button->setMinimumHeight(row->sizeHint().height()); });
    const std::string id = entry.tracker().id;
    connect(button, &QPushButton::clicked, this,
            [this, id] { model_.session().setSelectedTrackerId(id); });
    things_.push_back(button);
    return button;
}

// Static, with the model and recipient passed in, so an editor can be opened without a card. A
// recipient of the user kind has no editor here and nothing happens.
void RecipientCard::open(AppModel& model, const Recipient& recipient) {
    switch (recipient.kind) {
    case Recipient::Kind::contact:
        model.session().setContactSheet(ContactSheet{ContactSheet::Edit{recipient.id}});
        break;
    case Recipient::Kind::group:
        model.session().setGroupSheet(GroupSheet{GroupSheet::Edit{recipient.id}});
        break;
    case Recipient::Kind::user:
        break;
    }
}

void RecipientCard::setChosen(bool chosen) {
    // An unchanged state causes no repaint and no notice to screen readers, so the owner can call
    // this on every card.
    if (chosen_ == chosen)
        return;
    chosen_ = chosen;
    update();
    QAccessible::State changed;
    // This names the state that changed, not its new value, so it is true when the card loses the
    // choice as well. chosen_ has to be set before the event goes out.
    changed.selected = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
}

void RecipientCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double line = chosen_ ? 2 : 1;
    // A pen draws half its width on either side of the path. Moving the box in by half the line, 1
    // when chosen and 0.5 otherwise, keeps the whole border inside the widget.
    const QRectF box = QRectF(rect()).adjusted(line / 2, line / 2, -line / 2, -line / 2);
    QPainterPath shape;
    shape.addRoundedRect(box, recipientCornerRadius, recipientCornerRadius);
    painter.fillPath(shape, environment_.color(ColorTokens::paper));
    painter.setPen(QPen(chosen_ ? environment_.color(ColorTokens::petrol)
                                : secondaryTextColor(environment_).lighter(150),
                        line));
    painter.drawPath(shape);
}

// Chooses on the press, not on the release. The callback may be empty, and the press is accepted
// even then; other buttons get the default handling.
void RecipientCard::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    if (choose_)
        choose_();
    event->accept();
}

// Takes the release that belongs to an accepted left press and lets those of other buttons pass to
// the parent.
void RecipientCard::mouseReleaseEvent(QMouseEvent* event) {
    event->setAccepted(event->button() == Qt::LeftButton);
}

// Qt sends an ordinary press before the double click, so choose_ runs twice in a row and has to
// bear being repeated.
void RecipientCard::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return QWidget::mouseDoubleClickEvent(event);
    if (choose_)
        choose_();
    open(model_, content_.recipient);
}

void RecipientCard::contextMenuEvent(QContextMenuEvent* event) {
    // popup() returns at once, so the menu has to outlive this call. It deletes itself on closing;
    // otherwise each right click would leave another menu as a child of the card.
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(plainMenuText(environment_.text("edit.menu")), this,
                    [this] { open(model_, content_.recipient); });
    menu->popup(event->globalPos());
}

} // namespace norvalle
