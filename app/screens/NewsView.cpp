/*
 * Builds the news page once, then refills it from the model: refresh() fetches the articles,
 * narrows them by the search, makes new strips and cards, and leaves the grid to placeGrid(). That
 * step also runs alone when a resize changes the column count, so the cards survive a resize but
 * not a refresh. The chosen article is kept as an id rather than a card, which lets the choice
 * carry over to the new cards. Clicks and keys both end in choose() or open(), and open() hands
 * the id to the session.
 */
#include "app/screens/NewsView.hpp"

#include "app/model/AppModel.hpp"
#include "app/model/session/AppSession.hpp"
#include "app/presentation/gui/ClearLayout.hpp"
#include "app/presentation/gui/CoalescedRefresh.hpp"
#include "app/presentation/gui/LookFollowing.hpp"
#include "app/presentation/gui/PlainLabel.hpp"
#include "app/presentation/gui/ShellLook.hpp"
#include "app/presentation/gui/SymbolLabel.hpp"
#include "app/screens/ArticleCard.hpp"
#include "app/screens/NewsLayout.hpp"
#include "app/screens/NewsStrip.hpp"
#include "app/screens/ScreenTitle.hpp"
#include "app/views/SearchNoResult.hpp"
#include "core/agenda/KeyArrow.hpp"
#include "core/planners/NewsRules.hpp"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollBar>
#include <QVBoxLayout>

namespace norvalle {
namespace {

constexpr int newsColumnWidth = 1100;
// Used for the column's margins and again in resizeEvent() to work out the grid's width, so both
// have to keep using this one value.
constexpr int newsPadding = 24;

} // namespace

NewsView::NewsView(AppModel& model, const ViewEnvironment& environment,
                   std::filesystem::path resourceFolder, std::vector<std::string> contentCodes,
                   QWidget* parent)
    : QScrollArea(parent), model_(model), environment_(environment),
      resourceFolder_(std::move(resourceFolder)), contentCodes_(std::move(contentCodes)) {
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    // Always shown: a bar that came and went would change the width the columns follow.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* page = new QWidget(this);
    auto* outer = new QHBoxLayout(page);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* content = new QWidget(page);
    content->setMaximumWidth(newsColumnWidth);
    // The content has the only non-zero stretch and takes the width up to its maximum. Past that,
    // the two empty stretches share what is left and keep it centred.
    outer->addStretch(0);
    outer->addWidget(content, 1);
    outer->addStretch(0);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(newsPadding, newsPadding, newsPadding, newsPadding);
    column->setSpacing(20);
    column->addWidget(header(content));
    stripColumn_ = new QVBoxLayout;
    stripColumn_->setSpacing(20);
    column->addLayout(stripColumn_);
    hero_ = new QVBoxLayout;
    column->addLayout(hero_);
    // The grid sits in a widget of its own because a layout can't be hidden; placeGrid() hides
    // this page instead.
    gridPage_ = new QWidget(content);
    grid_ = new QGridLayout(gridPage_);
    grid_->setContentsMargins(0, 0, 0, 0);
    grid_->setHorizontalSpacing(int(NewsLayout::columnGap));
    grid_->setVerticalSpacing(16);
    column->addWidget(gridPage_);
    noResult_ = new SearchNoResult(model_, environment_, content);
    column->addWidget(noResult_);
    empty_ = new QWidget(content);
    auto* emptyColumn = new QVBoxLayout(empty_);
    emptyColumn->setContentsMargins(0, 40, 0, 40);
    // A function rather than a number, so that each redraw after a change of look asks for the
    // size again.
    const auto side = [this] { return environment_.type().scaled(44); };
    auto* paper = new SymbolLabel(environment_, "newspaper", secondaryTextColor(environment_),
                                  side(), empty_);
    whenLookChanges(*paper, environment_,
                    [this, paper, side] { paper->draw(secondaryTextColor(environment_), side()); });
    emptyColumn->addWidget(paper, 0, Qt::AlignHCenter);
    auto* emptyTitle = new PlainLabel(environment_.text("news.empty"), empty_);
    followFont(*emptyTitle, environment_, TextStyle::title2, QFont::Bold);
    emptyColumn->addWidget(emptyTitle, 0, Qt::AlignHCenter);
    column->addWidget(empty_);
    column->addStretch(1);
    setWidget(page);

    auto* refreshes = new CoalescedRefresh(*this, [this] { refresh(); });
    refreshes->follow(model_, &AppModel::stateChanged);
    refreshes->follow(model_, &AppModel::todayOverrideChanged);
    refreshes->follow(model_.session(), &AppSession::searchChanged);
    // Fills the page without waiting for a signal. The grid is laid out in one column here, until
    // a resize finds room for more.
    refresh();
}

QWidget* NewsView::header(QWidget* parent) {
    auto* header = new QWidget(parent);
    auto* column = new QVBoxLayout(header);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    auto* title = screenTitle(environment_, environment_.text("news.title"), header);
    column->addWidget(title);
    auto* subtitle = PlainLabel::wrapped(environment_.text("news.subtitle"), header);
    followFont(*subtitle, environment_, TextStyle::body);
    followTextColor(*subtitle, environment_, secondaryTextColor);
    column->addWidget(subtitle);
    return header;
}

void NewsView::refresh() {
    const std::vector<Article> all = model_.newsArticles();
    // Without styles the search can't be applied, and every article is shown.
    const std::vector<Article> shown =
        environment_.styles
            ? NewsLayout::shownArticles(all, model_.session().search(), *environment_.styles)
            : all;
    const std::set<std::string> read = NewsRules::readIds(model_.newsReadSetting());
    // strips_ and cards_ hold plain pointers to what the layouts show, so each list is emptied
    // together with its layout and then filled again.
    clearLayout(*stripColumn_);
    strips_.clear();
    const ReaderProfile profile = model_.state().readerProfile();
    if (auto country = NewsStripContent::country(profile, contentCodes_, environment_.phrases()))
        strips_.push_back(new NewsStrip(model_, environment_, std::move(*country)));
    strips_.push_back(
        new NewsStrip(model_, environment_,
                      NewsStripContent::profile(profile, model_.today(), environment_.phrases())));
    for (NewsStrip* strip : strips_)
        stripColumn_->addWidget(strip);
    clearLayout(*hero_);
    clearLayout(*grid_);
    cards_.clear();
    for (std::size_t index = 0; index < shown.size(); ++index) {
        // Copied because the card's callbacks outlive `shown`, which ends with this call.
        const std::string id = shown[index].id;
        auto* card = new ArticleCard(model_, environment_, resourceFolder_, shown[index],
                                     index == 0, !read.contains(id),
                                     {[this, id] {
                                          // The arrow keys are handled by this view and not by the
                                          // cards, so a click on a card has to bring the focus
                                          // here.
                                          setFocus(Qt::MouseFocusReason);
                                          choose(id);
                                      },
                                      [this, id] { open(id); }});
        card->setChosen(chosen_ == id);
        cards_.push_back(card);
        // Only the first card is placed here; the others wait in cards_ for placeGrid().
        if (index == 0)
            hero_->addWidget(card);
    }
    placeGrid();
    // The two notices exclude each other: this one needs articles that the search has all left
    // out, the other needs there to be no articles at all.
    noResult_->setVisible(shown.empty() && !all.empty());
    empty_->setVisible(all.empty());
}

// Lays cards_ out again in columns_ columns. Deleting a layout item leaves its widget alone, so
// the same cards can be put back in new places.
void NewsView::placeGrid() {
    while (QLayoutItem* item = grid_->takeAt(0))
        delete item;
    // A QGridLayout does not lower its column count when items leave. Without this reset, columns
    // from a wider layout would keep their stretch and take up width while empty.
    for (int column = 0; column < grid_->columnCount(); ++column)
        grid_->setColumnStretch(column, 0);
    for (std::size_t index = 1; index < cards_.size(); ++index) {
        // Card 0 is the large one, so the grid counts from card 1. With three columns, card 5 has
        // place 4 and goes to row 1, column 1.
        const int place = int(index) - 1;
        grid_->addWidget(cards_[index], place / columns_, place % columns_);
    }
    for (int column = 0; column < columns_; ++column)
        grid_->setColumnStretch(column, 1);
    gridPage_->setVisible(cards_.size() > 1);
}

void NewsView::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    // The grid's width: the column's, less its padding.
    const int width = std::min(viewport()->width(), newsColumnWidth) - 2 * newsPadding;
    // A viewport 800 wide gives 800 - 48 = 752; one 1400 wide is capped at 1100 and gives 1052.
    const int columns = NewsLayout::columns(width);
    if (columns == columns_)
        return;
    columns_ = columns;
    placeGrid();
}

// `id` may refer to chosen_ itself, as when Return calls open(*chosen_), so chosen_ must not be
// reset before this assignment.
void NewsView::choose(const std::string& id) {
    chosen_ = id;
    for (ArticleCard* card : cards_) {
        const bool chosen = card->article().id == id;
        card->setChosen(chosen);
        if (chosen)
            ensureWidgetVisible(card, 0, 8);
    }
}

void NewsView::open(const std::string& id) {
    choose(id);
    model_.session().setOpenedArticleId(id);
}

// Arrows move the choice instead of scrolling, since the base class's handler is not called.
// Ignored keys go on to the parent widget.
void NewsView::keyPressEvent(QKeyEvent* event) {
    std::optional<KeyArrow> arrow;
    switch (event->key()) {
    case Qt::Key_Up:
        arrow = KeyArrow::up;
        break;
    case Qt::Key_Down:
        arrow = KeyArrow::down;
        break;
    case Qt::Key_Left:
        arrow = KeyArrow::left;
        break;
    case Qt::Key_Right:
        arrow = KeyArrow::right;
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (chosen_) {
            open(*chosen_);
            return event->accept();
        }
        return event->ignore();
    default:
        return event->ignore();
    }
    // Stays empty when nothing is chosen or when the chosen article has no card among those shown.
    std::optional<std::int64_t> from;
    for (std::size_t index = 0; index < cards_.size(); ++index)
        if (chosen_ == cards_[index]->article().id)
            from = std::int64_t(index);
    const std::optional<std::int64_t> to =
        moveKeyArrow(*arrow, from, std::int64_t(cards_.size()), 1, columns_);
    if (!to)
        return event->ignore();
    // The index is used unchecked, so moveKeyArrow() must answer with a position below the count
    // it was given.
    choose(cards_[std::size_t(*to)]->article().id);
    event->accept();
}

// isHidden() tells whether the notice itself was hidden, so the answer holds even before the
// window is on screen; isVisible() would be false then.
bool NewsView::showsNoResult() const {
    return !noResult_->isHidden();
}

bool NewsView::showsEmpty() const {
    return !empty_->isHidden();
}

} // namespace norvalle
