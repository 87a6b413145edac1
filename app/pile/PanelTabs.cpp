/*
 * Draws a strip of four tabs that choose the session's panel view, and arranges them in one row,
 * two columns or one column, whichever the width allows. The session holds the choice: a clicked
 * tab writes its view there and reads its checked state back. PanelTabs::refresh counts the things
 * to place, hands the count to the tabs and lays them out again; the constructor ties it only to
 * look changes, so after a change in the model it has to be called. One function, layOut, both
 * measures and places, which keeps the reported height and the real one in step.
 */
#include "app/pile/PanelTabs.hpp"

#include "app/model/AppModel.hpp"
#include "app/model/session/AppSession.hpp"
#include "app/pile/PileLook.hpp"
#include "app/presentation/gui/LookFollowing.hpp"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPainter>
#include <QPainterPath>

namespace norvalle {
namespace {

constexpr int tabsPadding = 2;
constexpr int tabSpacing = 2;
constexpr int tabPadX = 8;
constexpr int tabPadY = 5;
// The order of the tabs on screen and in tabs_, so a view's position here is also its tab's index.
// The row arithmetic in layOut counts on there being four.
constexpr std::array<PanelView, 4> views = {PanelView::done, PanelView::toPlace, PanelView::planned,
                                            PanelView::estimated};

// The strip and its tabs as a page-tab list of page tabs, for assistive tools.
QAccessibleInterface* tabsAccessible(const QString& className, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget) {
        return nullptr;
    }
    // Qt passes the class name from the meta-object, namespace included, so renaming a class or
    // the namespace means changing these strings too. For other names the null result leaves the
    // object to Qt's other factories.
    if (className == QLatin1String("norvalle::PanelTabs")) {
        return new QAccessibleWidget(widget, QAccessible::PageTabList);
    }
    if (className == QLatin1String("norvalle::PanelTab")) {
        return new QAccessibleWidget(widget, QAccessible::PageTab);
    }
    return nullptr;
}

void installAccessibility() {
    // The initialiser of a local static runs once, so the factory is handed to Qt a single time
    // however many strips are made.
    static const bool installed = [] {
        QAccessible::installFactory(tabsAccessible);
        return true;
    }();
    (void)installed;
}

} // namespace

// Empty when the chosen id has no entry; PanelTab::refresh relies on that to leave the sentence
// out.
QString chosenHereText(const AppModel& model, const LocaleTexts& texts) {
    const auto entry = model.entry(model.session().chosenTrackerId());
    if (!entry) {
        return {};
    }
    return QString::fromStdString(
        texts.phrases().sentence("pile.chosenHere", {entry->tracker().title}));
}

PanelTab::PanelTab(AppModel& model, ViewEnvironment environment, PanelView view, QWidget* parent)
    : QAbstractButton(parent), model_(model), environment_(std::move(environment)), view_(view) {
    setCheckable(true);
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
    // A checkable button flips its state before clicked is sent, so a click on the current tab
    // would leave it unchecked. Reading the state back from the session checks it again.
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (model_.session().panelView() != view_) {
            model_.session().setPanelView(view_);
        }
        setChecked(model_.session().panelView() == view_);
    });
}

QString PanelTab::title() const {
    return environment_.text(PanelViews::titleKey(view_));
}
QString PanelTab::hint() const {
    return environment_.text(PanelViews::hintKey(view_));
}

// Each tab is given the same count, but only the one for things to place reports it; the others
// return 0 and so get no badge.
int PanelTab::count() const {
    return view_ == PanelView::toPlace ? count_ : 0;
}

bool PanelTab::isChosenHere() const {
    return model_.panelViewForChosen() == view_;
}

void PanelTab::refresh(int count) {
    count_ = count;
    setChecked(model_.session().panelView() == view_);
    const QString chosen = isChosenHere() ? chosenHereText(model_, *environment_.texts) : QString();
    setToolTip(chosen);
    setText(title());
    setAccessibleName(title());
    // The sentence about the chosen thing comes first, then the hint; without a chosen thing here
    // the hint stands alone.
    setAccessibleDescription(chosen.isEmpty() ? hint() : chosen + ". " + hint());
    updateGeometry();
    update();
}

void PanelTab::setStacked(bool stacked) {
    stacked_ = stacked;
    updateGeometry();
}

void PanelTab::setShowsHints(bool shows) {
    showsHints_ = shows;
    updateGeometry();
    update();
}

int PanelTab::naturalWidth() const {
    MeasuredWidth now{title(), count(),
                      environment_.type().font(TextStyle::subheadline, QFont::DemiBold),
                      environment_.type().font(TextStyle::caption, QFont::DemiBold), 0};
    // The width is measured again only when something it depends on has changed. Anything new that
    // affects the width must join this comparison, or a stale width is returned.
    if (measured_ && measured_->title == now.title && measured_->count == now.count &&
        measured_->titleFont == now.titleFont && measured_->badgeFont == now.badgeFont)
        return measured_->width;
    double width = QFontMetricsF(now.titleFont).horizontalAdvance(now.title);
    if (now.count > 0)
        width += 5 + badgeWidth();
    // A title 60.3 wide with a badge of 17 gives 60.3 + 5 + 17 = 82.3, rounded up to 83, and 99
    // with the padding. Rounding up keeps the text from being cut.
    now.width = static_cast<int>(std::ceil(width)) + 2 * tabPadX;
    measured_ = std::move(now);
    return measured_->width;
}

// The number's width plus 5 on either side, so 7 becomes 17. It leaves out the gap to the title,
// which callers add only when there is a badge.
double PanelTab::badgeWidth() const {
    const int n = count();
    return n > 0 ? QFontMetricsF(environment_.type().font(TextStyle::caption, QFont::DemiBold))
                           .horizontalAdvance(badgeText()) +
                       10
                 : 0;
}

QString PanelTab::badgeText() const {
    return QString::fromStdString(environment_.phrases().number(count()));
}

QSizeF PanelTab::titleSize(int width) const {
    const QFontMetricsF metrics(environment_.type().font(TextStyle::subheadline, QFont::DemiBold));
    // On one line the title keeps its own width; a measure of exactly that width could
    // still break it by rounding, so it is not measured wrapped.
    if (!stacked_)
        return {metrics.horizontalAdvance(title()), metrics.height()};
    const double badge = count() > 0 ? badgeWidth() + 5 : 0;
    // At width 120 with a badge of 17, the title may wrap within 120 - 16 - 22 = 82. The lower
    // bound of 1 keeps the room positive on a very narrow tab, and the height of 10000 is merely
    // more than a title needs.
    const double room = std::max(1.0, width - 2.0 * tabPadX - badge);
    return metrics
        .boundingRect(QRectF(0, 0, room, 10000), Qt::TextWordWrap | Qt::AlignHCenter, title())
        .size();
}

int PanelTab::heightForWidth(int width) const {
    const int room = std::max(1, width - 2 * tabPadX);
    double height = titleSize(width).height();
    // The hint runs below the badge and so has the full inner width. A title 17.5 high and a hint
    // of 28.2 give 47.7 with the gap of 2, rounded up to 48, and 58 with the padding.
    if (showsHints_) {
        height += 2 + QFontMetricsF(environment_.type().font(TextStyle::caption))
                          .boundingRect(QRectF(0, 0, room, 10000),
                                        Qt::TextWordWrap | Qt::AlignHCenter, hint())
                          .height();
    }
    return static_cast<int>(std::ceil(height)) + 2 * tabPadY;
}

QSize PanelTab::sizeHint() const {
    return {naturalWidth(), heightForWidth(naturalWidth())};
}

// Uses the same paddings, gaps and titleSize as the measuring methods; a change to one side only
// would cut the text off or set it off centre.
void PanelTab::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const bool current = isChecked();
    if (current) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(environment_.color(ColorTokens::accentFill));
        painter.drawRoundedRect(box, 7, 7);
    }
    if (isChosenHere()) {
        painter.setPen(QPen(environment_.color(ColorTokens::petrol), 2));
        painter.setBrush(Qt::NoBrush);
        // The ring lies 1 pixel inside the edge, so its pen of 2 covers the outermost two pixels
        // and is not clipped. It is independent of the checked state: a tab can have the fill, the
        // ring, both or neither.
        painter.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), 6.5, 6.5);
    }
    const QColor ink = current ? environment_.color(ColorTokens::onAccentFill)
                               : PileLook::textColor(environment_, PileLook::Tone::primary);
    const QFont titleFont = environment_.type().font(TextStyle::subheadline, QFont::DemiBold);
    const QFontMetricsF titleMetrics(titleFont);
    const QRectF inner = QRectF(rect()).adjusted(tabPadX, tabPadY, -tabPadX, -tabPadY);
    const int n = count();
    const QFont badgeFont = environment_.type().font(TextStyle::caption, QFont::DemiBold);
    const QSizeF titleBox = titleSize(width());
    const double rowWidth = titleBox.width() + (n > 0 ? 5 + badgeWidth() : 0);
    // Title, gap and badge are centred as one group: in an inner width of 100, a title of 60 and a
    // badge of 17 make 82, so the title starts 9 in.
    const double x = inner.left() + (inner.width() - rowWidth) / 2;
    painter.setFont(titleFont);
    painter.setPen(ink);
    painter.drawText(QRectF(QPointF(x, inner.top()), titleBox),
                     Qt::AlignHCenter | Qt::AlignTop | (stacked_ ? Qt::TextWordWrap : 0), title());
    if (n > 0) {
        const QFontMetricsF badge(badgeFont);
        // Centred on the height of one title line, so beside a wrapped title the badge stays level
        // with its first line.
        const QRectF pill(x + titleBox.width() + 5,
                          inner.top() + (titleMetrics.height() - badge.height()) / 2, badgeWidth(),
                          badge.height());
        QColor fill = ink;
        // A faint tint of the text colour, so the badge suits the filled tab and the plain one
        // alike.
        fill.setAlphaF(0.14f);
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
        painter.setFont(badgeFont);
        painter.setPen(ink);
        painter.drawText(pill, Qt::AlignCenter, badgeText());
    }
    if (showsHints_) {
        QColor hintInk = ink;
        hintInk.setAlphaF(0.85f);
        painter.setPen(hintInk);
        painter.setFont(environment_.type().font(TextStyle::caption));
        painter.drawText(
            QRectF(inner.left(), inner.top() + titleBox.height() + 2, inner.width(), 10000),
            Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, hint());
    }
}

PanelTabs::PanelTabs(AppModel& model, const ViewEnvironment& environment, QWidget* parent)
    : QWidget(parent), model_(model), environment_(environment) {
    // Comes before the name is set and the tabs are made, so the factory is in place when Qt first
    // asks for an accessible interface.
    installAccessibility();
    setAccessibleName(environment_.text("pile.views"));
    for (std::size_t i = 0; i < views.size(); ++i) {
        tabs_[i] = new PanelTab(model, environment_, views[i], this);
    }
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    whenLookChanges(*this, environment_, [this] { refresh(); });
    refresh();
}

// The view must be one of those in views: planned gives index 2, while a view not found would
// index past the end.
PanelTab& PanelTabs::tab(PanelView view) const {
    return *tabs_[static_cast<std::size_t>(std::find(views.begin(), views.end(), view) -
                                           views.begin())];
}

void PanelTabs::refresh() {
    // The things to place that are listed (ids without an entry are not counted).
    const auto listing = model_.listing();
    int count = 0;
    for (const std::string& id : listing->lists.moment) {
        count += listing->byId.contains(id) ? 1 : 0;
    }
    for (PanelTab* tab : tabs_) {
        tab->refresh(count);
    }
    // A new count or font changes the natural widths without any resize event, so the tabs are
    // placed again here.
    layOut(width(), true);
    updateGeometry();
    update();
}

void PanelTabs::setShowsHints(bool shows) {
    for (PanelTab* tab : tabs_) {
        tab->setShowsHints(shows);
    }
    layOut(width(), true);
    updateGeometry();
}

PanelTabs::Arrangement PanelTabs::arrangementFor(int width) const {
    const int room = width - 2 * tabsPadding;
    // Starts one gap below zero because the loop adds a gap after the last tab too. Widths of 80,
    // 90, 70 and 100 make 346, so a row needs a strip at least 350 wide; two columns need 2 * 100
    // + 2 and the padding, 206. Anything narrower becomes one column.
    int row = -tabSpacing;
    int widest = 0;
    for (const PanelTab* tab : tabs_) {
        row += tab->naturalWidth() + tabSpacing;
        widest = std::max(widest, tab->naturalWidth());
    }
    if (row <= room) {
        return Arrangement::row;
    }
    if (2 * widest + tabSpacing <= room) {
        return Arrangement::twoColumns;
    }
    return Arrangement::column;
}

// Returns the height the strip needs at this width; the tabs move and arrangement_ changes only
// when place is set.
int PanelTabs::layOut(int width, bool place) {
    const Arrangement arrangement = arrangementFor(width);
    const int room = std::max(1, width - 2 * tabsPadding);
    const int columns = arrangement == Arrangement::row          ? 4
                        : arrangement == Arrangement::twoColumns ? 2
                                                                 : 1;
    int extra = 0;
    if (arrangement == Arrangement::row) {
        int used = -tabSpacing;
        for (const PanelTab* tab : tabs_) {
            used += tab->naturalWidth() + tabSpacing;
        }
        // Spare width is shared out equally: with 346 used of 364, each tab gets 4 more and the 2
        // left over stay at the right end.
        extra = (room - used) / 4;
    }
    const int columnWidth = (room - tabSpacing * (columns - 1)) / columns;
    int y = tabsPadding;
    int x = tabsPadding;
    for (std::size_t first = 0; first < tabs_.size(); first += static_cast<std::size_t>(columns)) {
        int rowHeight = 0;
        std::vector<std::pair<PanelTab*, QRect>> placed;
        x = tabsPadding;
        for (std::size_t i = first; i < std::min(tabs_.size(), first + columns); ++i) {
            PanelTab* tab = tabs_[i];
            // Must come before heightForWidth, which wraps the title only when stacked. In a row
            // or two columns each tab is at least as wide as its title needs.
            tab->setStacked(arrangement == Arrangement::column);
            const int w =
                arrangement == Arrangement::row ? tab->naturalWidth() + extra : columnWidth;
            const int h = tab->heightForWidth(w);
            placed.emplace_back(tab, QRect(x, y, w, h));
            rowHeight = std::max(rowHeight, h);
            x += w + tabSpacing;
        }
        if (place) {
            for (auto& [tab, rect] : placed) {
                // The tallest tab is known only once the whole row is measured, so the rectangles
                // wait in placed and then all take its height.
                rect.setHeight(rowHeight);
                tab->setGeometry(rect);
            }
        }
        y += rowHeight + tabSpacing;
    }
    if (place) {
        arrangement_ = arrangement;
    }
    // Takes off the gap added after the last row and adds the bottom padding: one row 30 high ends
    // at y = 34, and the strip is 34 high.
    return y - tabSpacing + tabsPadding;
}

int PanelTabs::heightForWidth(int width) const {
    return const_cast<PanelTabs*>(this)->layOut(width, false);
}

QSize PanelTabs::sizeHint() const {
    // Comes to exactly the smallest width at which arrangementFor still chooses a single row, 350
    // for the widths 80, 90, 70 and 100.
    int width = 2 * tabsPadding - tabSpacing;
    for (const PanelTab* tab : tabs_) {
        width += tab->naturalWidth() + tabSpacing;
    }
    return {width, heightForWidth(width)};
}

QSize PanelTabs::minimumSizeHint() const {
    // Lets the strip be squeezed to 60 pixels, with the height its tabs need at that width.
    return {60, heightForWidth(60)};
}

void PanelTabs::resizeEvent(QResizeEvent*) {
    layOut(width(), true);
}

void PanelTabs::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(environment_.color(ColorTokens::creamDeep));
    // The tabs are child widgets painted on top of this plate, which shows through wherever they
    // draw no fill.
    painter.drawRoundedRect(QRectF(rect()), 9, 9);
}

} // namespace norvalle
