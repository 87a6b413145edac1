/*
 * Lists the contacts and the groups as cards in two sections, with buttons to add either, filtered
 * by the session's search. The constructor builds the fixed parts, and refresh() makes the cards
 * again when the model's state, its listing or the search changes. The choice is kept in chosen_
 * as a recipient, not as a card, so it outlives the cards. cards_ holds the current cards in the
 * order shown, contacts before groups, and the arrow keys walk that same order. Clicks and arrow
 * keys both go through choose().
 */
#include "app/screens/ContactsView.hpp"

#include "app/model/AppModel.hpp"
#include "app/model/session/AppSession.hpp"
#include "app/presentation/Phrases.hpp"
#include "app/presentation/gui/ClearLayout.hpp"
#include "app/presentation/gui/CoalescedRefresh.hpp"
#include "app/presentation/gui/LookFollowing.hpp"
#include "app/presentation/gui/PlainLabel.hpp"
#include "app/presentation/gui/PlainMenuText.hpp"
#include "app/presentation/gui/ShellLook.hpp"
#include "app/presentation/gui/Symbols.hpp"
#include "app/screens/RecipientCard.hpp"
#include "app/screens/ScreenTitle.hpp"
#include "app/views/SearchNoResult.hpp"
#include "core/agenda/ListSearch.hpp"
#include "core/text/UnicodeText.hpp"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace norvalle {
namespace {

constexpr int contactsColumnWidth = 860;

QPushButton* headerButton(const ViewEnvironment& environment, const char* key,
                          const std::string& symbol, QWidget* parent) {
    auto* button = new QPushButton(plainMenuText(environment.text(key)), parent);
    followFont(*button, environment, TextStyle::body);
    // The environment is copied into the callback, which can run after this function has returned
    // and the reference is gone.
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

ContactsView::ContactsView(AppModel& model, const ViewEnvironment& environment, QWidget* parent)
    : QScrollArea(parent), model_(model), environment_(environment) {
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto* page = new QWidget(this);
    auto* outer = new QHBoxLayout(page);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* content = new QWidget(page);
    content->setMaximumWidth(contactsColumnWidth);
    // The column takes the width up to its maximum, at the leading edge.
    outer->addWidget(content, 1);
    outer->addStretch(0);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(22);
    column->addWidget(header(content));
    // section() sets contactCards_, so it has to run before the empty text is inserted there.
    contactsSection_ = section("contacts.all", content, contactCards_);
    emptyText_ = PlainLabel::wrapped(environment_.text("contacts.emptyBody"), contactsSection_);
    followFont(*emptyText_, environment_, TextStyle::body);
    followTextColor(*emptyText_, environment_, secondaryTextColor);
    contactCards_->insertWidget(0, emptyText_);
    column->addWidget(contactsSection_);
    groupsSection_ = section("groups.title", content, groupCards_);
    column->addWidget(groupsSection_);
    noResult_ = new SearchNoResult(model_, environment_, content);
    column->addSpacing(0);
    column->addWidget(noResult_);
    column->addStretch(1);
    setWidget(page);

    auto* refreshes = new CoalescedRefresh(*this, [this] { refresh(); });
    refreshes->follow(model_, &AppModel::stateChanged);
    refreshes->follow(model_, &AppModel::listingChanged);
    refreshes->follow(model_.session(), &AppSession::searchChanged);
    refresh();
}

QWidget* ContactsView::header(QWidget* parent) {
    auto* header = new QWidget(parent);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(4);
    auto* title = screenTitle(environment_, environment_.text("contacts.title"), header);
    titles->addWidget(title);
    auto* subtitle = PlainLabel::wrapped(environment_.text("contacts.subtitle"), header);
    followFont(*subtitle, environment_, TextStyle::body);
    followTextColor(*subtitle, environment_, secondaryTextColor);
    titles->addWidget(subtitle);
    row->addLayout(titles, 1);
    addContact_ = headerButton(environment_, "contacts.add", "person.badge.plus", header);
    connect(addContact_, &QPushButton::clicked, this,
            [this] { model_.session().setContactSheet(ContactSheet{ContactSheet::New{}}); });
    addGroup_ = headerButton(environment_, "groups.add", "person.3", header);
    connect(addGroup_, &QPushButton::clicked, this,
            [this] { model_.session().setGroupSheet(GroupSheet{GroupSheet::New{}}); });
    row->addWidget(addContact_, 0, Qt::AlignBottom);
    row->addWidget(addGroup_, 0, Qt::AlignBottom);
    return header;
}

// Returns the whole section and hands the inner layout for the cards back through the reference,
// so the title stays when refresh() clears the cards.
QWidget* ContactsView::section(const char* titleKey, QWidget* parent, QVBoxLayout*& cards) {
    auto* section = new QWidget(parent);
    auto* column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto* title = new PlainLabel(
        QString::fromStdString(text::uppercased(environment_.phrases().text(titleKey))), section);
    followFont(*title, environment_, TextStyle::caption, QFont::Bold);
    followTextColor(*title, environment_, secondaryTextColor);
    column->addWidget(title);
    cards = new QVBoxLayout;
    cards->setSpacing(8);
    column->addLayout(cards);
    return section;
}

void ContactsView::refresh() {
    const bool searching = !ListSearch::isEmptyQuery(model_.session().search());
    const std::vector<Contact> contacts = model_.contactsMatchingSearch();
    const std::vector<ContactGroup> groups = model_.groupsMatchingSearch();
    // The empty text stays; the cards are made again from the model.
    contactCards_->removeWidget(emptyText_);
    // The empty text was taken out first so that clearing does not reach it; it goes back in ahead
    // of the new cards.
    clearLayout(*contactCards_);
    clearLayout(*groupCards_);
    contactCards_->addWidget(emptyText_);
    cards_.clear();
    const auto add = [this](QVBoxLayout& layout, RecipientCardContent content) {
        // Copied before content is moved into the card, as the click handler needs it afterwards.
        const Recipient recipient = content.recipient;
        auto* card = new RecipientCard(model_, environment_, std::move(content), [this, recipient] {
            // A click on a card gives the focus to the view, so the arrow keys go on from that
            // card.
            setFocus(Qt::MouseFocusReason);
            choose(recipient);
        });
        // A recipient chosen before the refresh is marked again on its new card; with no choice
        // the comparison is false.
        card->setChosen(chosen_ == recipient);
        layout.addWidget(card);
        cards_.push_back(card);
    };
    for (const Contact& contact : contacts)
        add(*contactCards_, RecipientCardContent::of(model_, environment_.phrases(), contact));
    for (const ContactGroup& group : groups)
        add(*groupCards_, RecipientCardContent::of(model_, environment_.phrases(), group));
    // Judged by the model's full list, not the matches: a search that finds no contact does not
    // bring up the empty text.
    emptyText_->setVisible(model_.contacts().empty());
    // While searching, a section without matches is hidden. If a search matches no contact but two
    // groups, the groups stand alone and the no-result view stays hidden; without a search both
    // sections show, even empty.
    contactsSection_->setVisible(!searching || !contacts.empty());
    groupsSection_->setVisible(!searching || !groups.empty());
    noResult_->setVisible(searching && contacts.empty() && groups.empty());
}

std::vector<Recipient> ContactsView::keyboardOrder() const {
    std::vector<Recipient> order;
    for (const RecipientCard* card : cards_)
        order.push_back(card->content().recipient);
    return order;
}

// Goes through all the cards, so the previous one loses its mark in the same pass that marks and
// scrolls to the new one.
void ContactsView::choose(const Recipient& recipient) {
    chosen_ = recipient;
    for (RecipientCard* card : cards_) {
        const bool chosen = card->content().recipient == recipient;
        card->setChosen(chosen);
        if (chosen)
            ensureWidgetVisible(card, 0, 8);
    }
}

void ContactsView::keyPressEvent(QKeyEvent* event) {
    const std::vector<Recipient> order = keyboardOrder();
    const int key = event->key();
    if ((key == Qt::Key_Down || key == Qt::Key_Up) && !order.empty()) {
        // With contacts A and B and group G, Down goes from B to G and stays there, and Up stays
        // at A. With no choice, or one whose card is not listed, either key takes the first card.
        // The test against end() has to come first, because at + 1 is valid only for a found
        // position.
        const auto at = chosen_ ? std::find(order.begin(), order.end(), *chosen_) : order.end();
        if (at == order.end())
            choose(order.front());
        else if (key == Qt::Key_Down && at + 1 != order.end())
            choose(*(at + 1));
        else if (key == Qt::Key_Up && at != order.begin())
            choose(*(at - 1));
        event->accept();
        return;
    }
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && chosen_) {
        RecipientCard::open(model_, *chosen_);
        event->accept();
        return;
    }
    // Left, Right and the rest are not the screen's.
    event->ignore();
}

void ContactsView::mousePressEvent(QMouseEvent* event) {
    setFocus(Qt::MouseFocusReason);
    QScrollArea::mousePressEvent(event);
}

// isHidden() reports what refresh() set, whereas isVisible() would also be false while the window
// is not on screen.
bool ContactsView::showsContactsSection() const {
    return !contactsSection_->isHidden();
}

bool ContactsView::showsGroupsSection() const {
    return !groupsSection_->isHidden();
}

// The section is asked too, because a search in a model without contacts hides the section while
// the text itself is not marked hidden.
bool ContactsView::showsEmptyText() const {
    return showsContactsSection() && !emptyText_->isHidden();
}

bool ContactsView::showsNoResult() const {
    return !noResult_->isHidden();
}

} // namespace norvalle
