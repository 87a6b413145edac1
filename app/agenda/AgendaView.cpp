// The agenda screen.
#include "app/agenda/AgendaView.hpp"

#include "app/agenda/AgendaInk.hpp"
#include "app/agenda/AgendaNavigationRow.hpp"
#include "app/agenda/AgendaTitles.hpp"
#include "app/agenda/ConnectBanner.hpp"
#include "app/agenda/FloatingLane.hpp"
#include "app/agenda/GridBands.hpp"
#include "app/agenda/GridBlocks.hpp"
#include "app/agenda/ScrollWhenShort.hpp"
#include "app/agenda/ScrolledWholePeriod.hpp"
#include "app/agenda/WeekGeometry.hpp"
#include "app/agenda/WeekGrid.hpp"
#include "app/agenda/WeekHeader.hpp"
#include "app/agenda/WholeDayLane.hpp"
#include "app/clock/Clock.hpp"
#include "app/items/DeleteKeys.hpp"
#include "app/model/AppModel.hpp"
#include "app/model/session/AppSession.hpp"
#include "app/presentation/gui/CoalescedRefresh.hpp"
#include "app/presentation/gui/LinesText.hpp"
#include "app/presentation/gui/LookFollowing.hpp"
#include "app/presentation/gui/PlainLabel.hpp"
#include "app/presentation/gui/PlainMenuText.hpp"
#include "app/presentation/gui/ShellLook.hpp"
#include "app/presentation/gui/Symbols.hpp"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QEvent>
#include <QScrollArea>
#include <QShortcut>
#include <QStackedWidget>
#include <QToolButton>
#include <algorithm>
#include <chrono>
#include <cmath>

namespace norvalle {
namespace {

constexpr int columnPadding = 16;
constexpr int columnSpacing = 12;
// The same in a short window.
constexpr int compactColumnPadding = 10;
constexpr int compactColumnSpacing = 6;
constexpr double titleSize = 30;
// The title's size in a short window, and the hours of the grid the usual header leaves
// in sight at least.
constexpr double compactTitleSize = 22;
constexpr int comfortableHours = 4;
// The whole-day rows of the day and week grids, and fewer in a short window.
constexpr std::int64_t wholeDayRows = 4;
constexpr std::int64_t compactWholeDayRows = 1;
// The summary's lines at most.
constexpr int summaryLines = 2;
struct ModeChoice {
    AgendaMode mode;
    std::string_view titleKey;
};
constexpr std::array<ModeChoice, 4> modeChoices{{{AgendaMode::day, "agenda.modeDay"},
                                                 {AgendaMode::week, "agenda.modeWeek"},
                                                 {AgendaMode::month, "agenda.modeMonth"},
                                                 {AgendaMode::year, "agenda.modeYear"}}};

std::vector<CalendarDate> gridDays(const AppModel& model) {
    if (model.session().agendaMode() == AgendaMode::day)
        return {model.focusedDay()};
    return model.weekDays();
}

// The period's place in its scroll area: the width of the area and its height, or the
// period's least height where that is more. It asks no height for its width, so that the
// area scrolls only below the period's least height, not below a taller wish of a page.
class PeriodFrame final : public QWidget {
public:
    explicit PeriodFrame(QWidget* parent) : QWidget(parent) {
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        for (auto* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            child->setGeometry(rect());
    }
};

} // namespace

AgendaView::AgendaView(AppModel& model, const ViewEnvironment& environment, Clock& clock,
                       CalendarService& calendar, const BlockDrawing& drawing, Factories factories,
                       QWidget* parent)
    : QWidget(parent), model_(model), environment_(environment), periodEnvironment_(environment),
      clock_(clock), factories_(std::move(factories)) {
    setObjectName("agendaView");
    // A click on the screen takes the focus from a text field elsewhere in the window.
    setFocusPolicy(Qt::ClickFocus);
    periodEnvironment_.largestSize = TextSize::xxxLarge;
    new DeleteKeys(*this, model_);

    column_ = new QWidget(this);
    auto* column = new QVBoxLayout(column_);
    column->setContentsMargins(columnPadding, columnPadding, columnPadding, columnPadding);
    column->setSpacing(columnSpacing);
    column->addWidget(makeNavigation());
    // The titles never scroll: they take the height their wrapped lines need, and the
    // period below gives way to them.
    header_ = makeHeader();
    column->addWidget(header_);
    banner_ = new ConnectBanner(model_, calendar, environment_);
    // A banner taller than the room left to it scrolls.
    bannerScroll_ = new ScrollWhenShort(banner_, column_);
    column->addWidget(bannerScroll_);
    // The period takes whatever height is left: at the large text sizes the header keeps
    // the whole height of its text, and where the room is less than the period's least
    // height, the period scrolls as a whole, its row of days first.
    periodScroll_ = new QScrollArea(column_);
    periodScroll_->setObjectName("periodScroll");
    periodScroll_->setFrameShape(QFrame::NoFrame);
    periodScroll_->setWidgetResizable(true);
    periodScroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    periodScroll_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
    periodScroll_->viewport()->setAutoFillBackground(false);
    periodFrame_ = new PeriodFrame(periodScroll_);
    period_ = new QStackedWidget(periodFrame_);
    // The room left to the period follows the column's height.
    column_->installEventFilter(this);
    grid_ = new WeekGrid(model_, periodEnvironment_, drawing, period_);
    period_->addWidget(grid_);
    // The grid's lanes change their heights as they fill, fold and spring: the period
    // follows its least height each time the grid lays itself out again.
    grid_->installEventFilter(this);
    period_->installEventFilter(this);
    periodScroll_->setWidget(periodFrame_);
    // The card's paper shows through the scroll area.
    periodFrame_->setAutoFillBackground(false);
    column->addWidget(periodScroll_, 1);

    split_ = new QBoxLayout(QBoxLayout::LeftToRight, this);
    split_->setContentsMargins(0, 0, 0, 0);
    split_->setSpacing(0);
    split_->addWidget(column_, 1);
    if (factories_.pile) {
        pile_ = factories_.pile(this);
        if (pile_)
            split_->addWidget(pile_);
    }
    makeShortcuts();

    auto* changes = new CoalescedRefresh(*this, [this] { refreshOnceRead(); });
    AppSession& session = model_.session();
    changes->follow(model_, &AppModel::stateChanged);
    changes->follow(model_, &AppModel::listingChanged);
    changes->follow(model_, &AppModel::agendaChanged);
    changes->follow(model_, &AppModel::agendaAccessChanged);
    changes->follow(model_, &AppModel::todayOverrideChanged);
    changes->follow(model_, &AppModel::passingRevisionChanged);
    changes->follow(model_, &AppModel::visibleEventsChanged);
    // A reading that changed nothing ends a wait all the same.
    changes->follow(model_, &AppModel::shownPeriodReleased);
    changes->follow(model_, &AppModel::shownPeriodLoadingChanged);
    changes->follow(model_, &AppModel::weeklyAgendaChanged);
    changes->follow(session, &AppSession::agendaModeChanged);
    changes->follow(session, &AppSession::focusDayChanged);
    // Folded or unfolded, the lane takes another share of the height: the header is
    // decided again, as for a window made with the lane so.
    connect(&model_, &AppModel::isFloatingLaneFoldedChanged, this, [this] { fitHeaderToHeight(); });
    followLook(*this, environment_, [this] { applyLook(); });
    refresh();
    arrangePile();
}

AgendaView::~AgendaView() = default;

QWidget* AgendaView::makeNavigation() {
    auto* modes = new QWidget;
    auto* modeLine = new QHBoxLayout(modes);
    modeLine->setContentsMargins(0, 0, 0, 0);
    modeLine->setSpacing(0);
    modes_ = new QButtonGroup(modes);
    modes_->setExclusive(true);
    for (const ModeChoice& choice : modeChoices) {
        auto* button = new QToolButton(modes);
        button->setCheckable(true);
        button->setAutoRaise(false);
        button->setText(plainMenuText(environment_.text(choice.titleKey)));
        modes_->addButton(button, static_cast<int>(choice.mode));
        modeLine->addWidget(button);
    }
    connect(modes_, &QButtonGroup::idClicked, this,
            [this](int id) { model_.session().setAgendaMode(static_cast<AgendaMode>(id)); });
    auto* steps = new QWidget;
    auto* stepLine = new QHBoxLayout(steps);
    stepLine->setContentsMargins(0, 0, 0, 0);
    stepLine->setSpacing(0);
    previous_ = new QToolButton(steps);
    previous_->setObjectName("previousPeriod");
    previous_->setToolTip(QStringLiteral("Ctrl+←"));
    today_ = new QToolButton(steps);
    today_->setObjectName("today");
    today_->setText(plainMenuText(environment_.text("agenda.today")));
    next_ = new QToolButton(steps);
    next_->setObjectName("nextPeriod");
    next_->setToolTip(QStringLiteral("Ctrl+→"));
    for (QToolButton* button : {previous_, today_, next_})
        stepLine->addWidget(button);
    connect(previous_, &QToolButton::clicked, this, [this] { model_.shiftPeriod(-1); });
    connect(next_, &QToolButton::clicked, this, [this] { model_.shiftPeriod(1); });
    connect(today_, &QToolButton::clicked, this,
            [this] { model_.session().setFocusDay(std::nullopt); });
    navigation_ = new AgendaNavigationRow(modes, steps, column_);
    return navigation_;
}

QWidget* AgendaView::makeHeader() {
    auto* header = new QWidget(column_);
    auto* stack = new QVBoxLayout(header);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(2);
    title_ = new PlainLabel(header);
    title_->setObjectName("agendaTitle");
    // A long period, such as a year across two, breaks between words rather than widen
    // the column past the window.
    title_->setWordWrap(true);
    // The week's number and dates wrap in a narrow column rather than run past it.
    subtitle_ = PlainLabel::wrapped({}, header);
    summary_ = new LinesText({}, summaryLines, header);
    stack->addWidget(title_);
    stack->addWidget(subtitle_);
    stack->addSpacing(4);
    stack->addWidget(summary_);
    return header;
}

void AgendaView::makeShortcuts() {
    // The keys act in the whole window while the screen shows, wherever the focus is: a
    // hidden screen's shortcuts do not act, nor do they in a sheet, another window of its
    // own. A text field that moves by word with Ctrl+arrows claims those keys first
    // (ShortcutOverride) and keeps them.
    const auto shortcut = [this](QKeySequence keys, std::function<void()> action) {
        auto* item = new QShortcut(keys, this);
        item->setContext(Qt::WindowShortcut);
        connect(item, &QShortcut::activated, this, std::move(action));
    };
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_Left), [this] { previous_->click(); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_Right), [this] { next_->click(); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_T), [this] {
        if (today_->isEnabled())
            today_->click();
    });
}

QToolButton* AgendaView::modeButton(int mode) const {
    return static_cast<QToolButton*>(modes_->button(mode));
}

void AgendaView::applyLook() {
    const TypeScale type = environment_.type();
    title_->setFont(titleFont());
    QPalette titlePalette = title_->palette();
    titlePalette.setColor(QPalette::WindowText, environment_.color(ColorTokens::petrolDeep));
    title_->setPalette(titlePalette);
    subtitle_->setFont(type.font(TextStyle::callout));
    QPalette subtitlePalette = subtitle_->palette();
    subtitlePalette.setColor(QPalette::WindowText, secondaryInk(environment_));
    subtitle_->setPalette(subtitlePalette);
    summary_->setFont(type.font(TextStyle::body));
    QPalette summaryPalette = summary_->palette();
    summaryPalette.setColor(QPalette::WindowText, primaryInk(environment_));
    summary_->setPalette(summaryPalette);
    // The buttons take the look's own colours wherever the screen is hosted; the row
    // paints no background of its own.
    navigation_->setPalette(lookPalette(environment_, navigation_->palette()));
    // The picker and the steps write at the text size, as the texts around them; the row
    // puts the steps under the picker where both do not fit one line.
    const QFont buttonFont = type.font(TextStyle::body);
    for (QAbstractButton* button : modes_->buttons())
        button->setFont(buttonFont);
    for (QToolButton* button : {previous_, today_, next_})
        button->setFont(buttonFont);
    const double side = symbolSideFor(buttonFont);
    const QColor ink = previous_->palette().color(QPalette::ButtonText);
    for (const auto& [button, symbol] :
         {std::pair{previous_, "chevron.left"}, std::pair{next_, "chevron.right"}}) {
        button->setIcon(QPixmap::fromImage(
            environment_.symbols->image(symbol, ink, side, devicePixelRatioF())));
        button->setIconSize(QSize(int(side), int(side)));
    }
    fitHeaderToHeight();
    holdPeriodHeight();
}

QFont AgendaView::titleFont() const {
    QFont font(QStringLiteral("Bricolage Grotesque"));
    // The title grows no larger than the period: at the least window a larger one would
    // take the height the period needs, or be cut itself.
    font.setPointSizeF(
        periodEnvironment_.type().scaled(compactHeader_ ? compactTitleSize : titleSize));
    font.setWeight(QFont::Black);
    return font;
}

int AgendaView::titlesHeight(const QFont& titleFont, int width, TitleLines lines) const {
    width = std::max(width, 1);
    const auto wrapped = [width](const QFont& font, const QString& text) {
        return QFontMetrics(font)
            .boundingRect(QRect(0, 0, width, QWIDGETSIZE_MAX), Qt::TextWordWrap, text)
            .height();
    };
    int height = wrapped(titleFont, title_->text()) + 2 + 4;
    if (lines != TitleLines::titleOnly && !subtitle_->text().isEmpty())
        height += 2 + wrapped(subtitle_->font(), subtitle_->text());
    if (lines == TitleLines::all)
        height += 2 + summary_->heightForWidth(width);
    return height;
}

int AgendaView::comfortableHeight() const {
    // The column with the usual title, the subtitle and the summary on the lines they
    // wrap to, over the year's least height, or over the usual row of days and the hours
    // to keep in sight.
    QFont usualTitle = titleFont();
    usualTitle.setPointSizeF(periodEnvironment_.type().scaled(titleSize));
    const int width = column_->width() - 2 * columnPadding;
    const int navigation = navigationHeight(navigation_->width());
    const int above =
        2 * columnPadding + navigation + 2 * columnSpacing + titlesHeight(usualTitle, width);
    if (model_.session().agendaMode() == AgendaMode::year && year_)
        return above + year_->minimumSizeHint().height();
    // The lanes of the period, whether or not the window is shown yet, as the usual header
    // leaves them: they take shares of the grid's height, and the height the header shown
    // now leaves would make the choice hold itself.
    const int lanes =
        grid_->isVisibleTo(this) ? grid_->lanesHeightAt(height() - above, wholeDayRows) : 0;
    return above + grid_->header()->heightIn(false) + lanes +
           static_cast<int>(comfortableHours * WeekGeometry::hourHeight);
}

int AgendaView::leastHeight() const {
    const AgendaMode mode = model_.session().agendaMode();
    if (mode != AgendaMode::day && mode != AgendaMode::week)
        return 0;
    // The compact title alone over the grid at its least, the banner at its own least
    // where it shows: the summary and the subtitle give way before the hours. A choice
    // of the text size, the titles and the lanes, never of the height the window has now.
    QFont compactTitle = titleFont();
    compactTitle.setPointSizeF(periodEnvironment_.type().scaled(compactTitleSize));
    const int width = column_->width() - 2 * compactColumnPadding;
    int least = 2 * compactColumnPadding + navigationHeight(width) + 2 * compactColumnSpacing +
                titlesHeight(compactTitle, width, TitleLines::titleOnly) + grid_->leastHeight(true);
    if (!bannerScroll_->isHidden())
        least += bannerScroll_->minimumSizeHint().height() + compactColumnSpacing;
    return least;
}

void AgendaView::fitHeaderToHeight() {
    // Decided first at the height the window gives, never at a child's first size.
    if (!testAttribute(Qt::WA_Resized))
        return;
    // A choice of the size, the text size and the period alone: a window changed live
    // draws as one made so.
    const bool compact = height() < comfortableHeight();
    if (compact != compactHeader_) {
        compactHeader_ = compact;
        const int padding = compact ? compactColumnPadding : columnPadding;
        column_->layout()->setContentsMargins(padding, padding, padding, padding);
        column_->layout()->setSpacing(compact ? compactColumnSpacing : columnSpacing);
        title_->setFont(titleFont());
        grid_->setCompact(compact);
        showPeriod();
    }
    showTitleLines(compact ? titleLinesLeavingPeriodLeast() : TitleLines::all);
}

AgendaView::TitleLines AgendaView::titleLinesLeavingPeriodLeast() const {
    const AgendaMode mode = model_.session().agendaMode();
    int least = 0;
    if (mode == AgendaMode::day || mode == AgendaMode::week)
        least = grid_->leastHeight(true);
    else if (mode == AgendaMode::year && year_)
        least = year_->minimumSizeHint().height();
    else
        return TitleLines::all;
    // The column less its compact margins, the navigation, the banner at its least where
    // it shows, and the spacing between them.
    const int width = column_->width() - 2 * compactColumnPadding;
    int room = column_->height() - 2 * compactColumnPadding - navigationHeight(width) -
               2 * compactColumnSpacing;
    if (!bannerScroll_->isHidden())
        room -= bannerScroll_->minimumSizeHint().height() + compactColumnSpacing;
    for (const TitleLines lines : {TitleLines::all, TitleLines::withoutSummary})
        if (room - titlesHeight(title_->font(), width, lines) >= least)
            return lines;
    return TitleLines::titleOnly;
}

void AgendaView::showTitleLines(TitleLines lines) {
    titleLines_ = lines;
    // The lanes gave way before the titles: they stay at their least while the titles do.
    grid_->setLanesAtLeast(lines != TitleLines::all);
    subtitle_->setVisible(lines != TitleLines::titleOnly && !subtitle_->text().isEmpty());
    summary_->setVisible(lines == TitleLines::all);
}

void AgendaView::refresh() {
    refreshControls();
    refreshShown();
}

void AgendaView::refreshControls() {
    const AgendaMode mode = model_.session().agendaMode();
    if (QAbstractButton* button = modes_->button(static_cast<int>(mode)))
        button->setChecked(true);
    today_->setEnabled(!model_.isShowingToday());
    bannerScroll_->setVisible(model_.agendaAccess() != CalendarService::Access::granted &&
                              mode != AgendaMode::year);
    banner_->refresh();
}

void AgendaView::refreshShown() {
    const LocaleTexts& texts = *environment_.texts;
    const PeriodTitles titles = periodTitles(model_, texts);
    title_->setText(QString::fromStdString(titles.title));
    subtitle_->setText(QString::fromStdString(titles.subtitle));
    showTitleLines(titleLines_);
    summary_->setText(QString::fromStdString(summaryPhrase(model_, texts)));
    refreshPeriod();
    // Longer titles, or another period, may need the compact header.
    fitHeaderToHeight();
}

void AgendaView::refreshOnceRead() {
    // A period stepped to is drawn once, with its calendar events, rather than drawn empty
    // and again as soon as they come. Only the period and its titles wait: the mode, Today
    // and the banner follow at once.
    if (model_.holdsShownPeriod()) {
        refreshControls();
        return;
    }
    refresh();
}

void AgendaView::refreshPeriod() {
    showPeriod();
    // The lanes of the period shown may have come or gone: the header is decided again
    // for them, so that the grid keeps its hours in sight.
    fitHeaderToHeight();
}

void AgendaView::showPeriod() {
    const AgendaMode mode = model_.session().agendaMode();
    if (mode == AgendaMode::day || mode == AgendaMode::week) {
        WeekGrid::Input input;
        input.days = gridDays(model_);
        input.today = model_.today();
        input.hours = model_.weekHours();
        input.wholeDayRows = compactHeader_ ? compactWholeDayRows : wholeDayRows;
        if (!input.days.empty())
            input.bands = gridBands(model_, input.days.front(), input.days.back(),
                                    input.days.front(), BandVariant::week);
        input.blocks = [this](CalendarDate day) { return columnBlocks(model_, day); };
        input.loading = model_.isShownPeriodLoading();
        grid_->setInput(std::move(input));
        period_->setCurrentWidget(grid_);
    } else {
        QWidget*& part = mode == AgendaMode::month ? month_ : year_;
        if (!part) {
            const Factory& factory = mode == AgendaMode::month ? factories_.month : factories_.year;
            part = factory ? factory(period_) : nullptr;
            if (!part)
                part = new QWidget(period_);
            period_->addWidget(part);
        }
        period_->setCurrentWidget(part);
    }
    holdPeriodHeight();
    scheduleNowLine();
}

int AgendaView::navigationHeight(int width) const {
    return navigation_->hasHeightForWidth() && width > 0 ? navigation_->heightForWidth(width)
                                                         : navigation_->sizeHint().height();
}

int AgendaView::roomBelowHeader() const {
    // The column less its margins, the navigation and the titles at their whole height,
    // with the spacing after them.
    const auto* column = static_cast<const QBoxLayout*>(column_->layout());
    const QMargins margins = column->contentsMargins();
    const int width = column_->width() - margins.left() - margins.right();
    const int taken = margins.top() + margins.bottom() + navigationHeight(width) +
                      (header_->hasHeightForWidth() ? header_->heightForWidth(width)
                                                    : header_->sizeHint().height()) +
                      2 * column->spacing();
    return column_->height() - taken;
}

void AgendaView::holdPeriodHeight() {
    // Where the window is short, the banner gives way to the period, down to its least
    // lines: the year's frieze keeps its months and first rows in sight, the day and week
    // grids their row of days and their lanes whole. The titles never do: below them the
    // period keeps its least height and scrolls as a whole. The banner's room is a most
    // height, so that the column's least height never follows its present one.
    // Where the titles leave the year less than its least height, it takes its whole
    // height and the period's scroll bar is its one: the year's own gives way.
    const AgendaMode mode = model_.session().agendaMode();
    int least = 0;
    if (mode == AgendaMode::year && year_) {
        least = year_->minimumSizeHint().height();
        if (auto* scrolled = dynamic_cast<ScrolledWholePeriod*>(year_)) {
            const bool whole = roomBelowHeader() < least;
            scrolled->setShownWhole(whole);
            if (whole)
                least = std::max(least, scrolled->wholeHeight());
        }
    } else if (mode == AgendaMode::day || mode == AgendaMode::week) {
        // The lanes give way to the hours, so the grid's least is theirs at their least.
        // Where the titles and the banner at its least leave less, the grid takes what
        // they leave and keeps as many hours as fit, down to its one hour: the period
        // scrolls as a whole only below that.
        int room = roomBelowHeader();
        if (!bannerScroll_->isHidden())
            room -= bannerScroll_->minimumSizeHint().height() + column_->layout()->spacing();
        least = std::max(grid_->floorHeight(compactHeader_),
                         std::min(grid_->leastHeight(compactHeader_), room));
    }
    periodFrame_->setMinimumHeight(std::max(0, least));
    const int bannerRoom = roomBelowHeader() - column_->layout()->spacing() - least;
    bannerScroll_->setMaximumHeight(
        std::max(bannerScroll_->minimumSizeHint().height(), bannerRoom));
    tellLeastHeight();
}

void AgendaView::tellLeastHeight() {
    // Only the day and the week ask for a height, once laid out; the month and the year
    // leave the least the window was given as it is. Told again at each layout, as what
    // the window puts around the screen may have changed with it.
    // Told once the layouts under way have placed the column: in the middle of them its
    // width and the window's height around it may not agree yet.
    if (leastHeightTold_)
        return;
    leastHeightTold_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            leastHeightTold_ = false;
            if (!isVisible() || !testAttribute(Qt::WA_Resized))
                return;
            if (const int least = leastHeight(); least > 0)
                emit leastHeightChanged(least);
        },
        Qt::QueuedConnection);
}

bool AgendaView::eventFilter(QObject* watched, QEvent* event) {
    // The year's whole height follows its rows, events and width.
    if (((watched == grid_ || watched == period_) && event->type() == QEvent::LayoutRequest) ||
        (watched == column_ && event->type() == QEvent::Resize))
        holdPeriodHeight();
    return QWidget::eventFilter(watched, event);
}

void AgendaView::scheduleNowLine() {
    nowTimer_.cancel();
    const std::vector<CalendarDate>& days = grid_->input().days;
    const bool showsToday = period_->currentWidget() == grid_ &&
                            std::find(days.begin(), days.end(), grid_->input().today) != days.end();
    if (!showsToday) {
        grid_->setNowMinute(std::nullopt);
        return;
    }
    grid_->setNowMinute(model_.now().minutes);
    using namespace std::chrono;
    const auto intoMinute =
        duration_cast<milliseconds>(clock_.wallNow().time_since_epoch()) % minutes(1);
    nowTimer_ = clock_.startTimerAfter(minutes(1) - intoMinute, [this] { scheduleNowLine(); });
}

void AgendaView::setCompact(bool compact) {
    compact_ = compact;
    arrangePile();
}

bool AgendaView::isStacked() const {
    return split_->direction() == QBoxLayout::TopToBottom;
}

void AgendaView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    arrangePile();
    fitHeaderToHeight();
}

void AgendaView::arrangePile() {
    const bool stacked = height() > width();
    split_->setDirection(stacked ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    if (!pile_)
        return;
    pile_->setVisible(!compact_);
    pile_->setEdge(stacked ? AgendaSidePanel::Edge::top : AgendaSidePanel::Edge::leading);
    const SlotRules::Pile& rules = model_.slotRules().pile;
    if (stacked) {
        pile_->setMinimumWidth(0);
        pile_->setMaximumWidth(QWIDGETSIZE_MAX);
        pile_->setFixedHeight(static_cast<int>(std::round(height() * rules.heightShare)));
    } else {
        pile_->setMinimumHeight(0);
        pile_->setMaximumHeight(QWIDGETSIZE_MAX);
        pile_->setFixedWidth(static_cast<int>(std::round(rules.width)));
    }
}

} // namespace norvalle
