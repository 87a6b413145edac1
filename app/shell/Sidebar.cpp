/*
 * Builds the sidebar column and keeps its list in step with the model in both directions. A click
 * on a row writes the row's screen to the session, and the session's change signal comes back to
 * select the matching row with the list's signals blocked, so the two do not chase each other.
 * Counts are read from the model, stored on the list items under two data roles, and painted by
 * the delegate over the finished row. Screen values double as row numbers throughout, so the order
 * of the row table and of the enum must agree.
 */
#include "app/shell/Sidebar.hpp"

#include "app/model/AppModel.hpp"
#include "app/model/session/AppSession.hpp"
#include "app/presentation/gui/CoalescedRefresh.hpp"
#include "app/presentation/gui/LookFollowing.hpp"
#include "app/presentation/gui/PlainMenuText.hpp"
#include "app/presentation/gui/ShellLook.hpp"
#include "app/presentation/gui/Symbols.hpp"
#include "app/shell/BrandLockup.hpp"
#include "app/shell/SyncNoticeBanner.hpp"
#include "core/planners/NewsRules.hpp"

#include <QApplication>
#include <QListWidget>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <array>

namespace norvalle {

namespace {

// Qt::UserRole itself holds the row's Screen, so these start one above it. The first holds the
// formatted text that the delegate paints, the second the plain number that badge() returns.
constexpr int badgeRole = Qt::UserRole + 1;
constexpr int badgeCountRole = Qt::UserRole + 2;

struct Row {
    Screen screen;
    const char* title;
    const char* symbol;
};

// The position of a row must equal the numeric value of its Screen: followScreen, showBadge and
// badge pass that value to list_->item(), while applyLook pairs items and symbols by the index in
// this table.
constexpr std::array<Row, 4> rows{{
    {Screen::agenda, "sidebar.agenda", "calendar"},
    {Screen::todo, "sidebar.todo", "checklist"},
    {Screen::contacts, "sidebar.contacts", "person.2"},
    {Screen::news, "sidebar.news", "newspaper"},
}};

// Works on its own copy, so the caller's environment keeps its limit. Because the smaller of the
// two sizes wins, a limit already below accessibility2 stays as it is.
ViewEnvironment cappedAtSecondAccessibilitySize(ViewEnvironment environment) {
    environment.largestSize = std::min(environment.largestSize, TextSize::accessibility2);
    return environment;
}

// The row as the style draws it, the chosen one flat in the highlight colours, and its
// count at the trailing edge in the look's lighter colour.
class BadgeDelegate final : public QStyledItemDelegate {
public:
    BadgeDelegate(const ViewEnvironment& environment, QObject* parent)
        : QStyledItemDelegate(parent), environment_(environment) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        if (option.state & QStyle::State_Selected)
            paintChosen(painter, option, index);
        else
            QStyledItemDelegate::paint(painter, option, index);
        // The count goes on after the row, whichever branch drew it, since the row's own fill
        // would otherwise cover it. An invalid value means that there is no badge.
        const QVariant badge = index.data(badgeRole);
        if (!badge.isValid())
            return;
        painter->save();
        painter->setFont(option.font);
        const bool selected = option.state & QStyle::State_Selected;
        painter->setPen(selected ? option.palette.color(QPalette::HighlightedText)
                                 : secondaryTextColor(environment_));
        // Only the right edge moves in, so a right-aligned count ends 10 pixels before the row's
        // edge however many digits it has.
        painter->drawText(option.rect.adjusted(0, 0, -10, 0), Qt::AlignRight | Qt::AlignVCenter,
                          badge.toString());
        painter->restore();
    }

private:
    // The style's selection shades its fill and veils the text drawn on it, which then
    // no longer reads on the accent in the dark: the chosen row is filled and written
    // here, at the places the style gives its symbol and text.
    void paintChosen(QPainter* painter, const QStyleOptionViewItem& option,
                     const QModelIndex& index) const {
        QStyleOptionViewItem item = option;
        // Fills in the icon, text and alignment from the index. It has to come before the two
        // subElementRect calls, which place symbol and text by what the option holds.
        initStyleOption(&item, index);
        const QWidget* widget = option.widget;
        const QStyle* style = widget ? widget->style() : QApplication::style();
        const QRect symbol =
            style->subElementRect(QStyle::SE_ItemViewItemDecoration, &item, widget);
        // The text rectangle from the style still includes the focus frame's margin. Taking it off
        // on both sides, plus one pixel, matches the inset QCommonStyle uses, so the text does not
        // shift when a row becomes chosen.
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
        const QRect text = style->subElementRect(QStyle::SE_ItemViewItemText, &item, widget)
                               .adjusted(margin, 0, -margin, 0);
        painter->save();
        painter->fillRect(item.rect, item.palette.color(QPalette::Highlight));
        // The Selected mode picks the second pixmap that applyLook adds to each icon, the one in
        // the onAccentFill colour.
        item.icon.paint(painter, symbol, item.decorationAlignment, QIcon::Selected);
        painter->setFont(item.font);
        painter->setPen(item.palette.color(QPalette::HighlightedText));
        painter->drawText(text, int(item.displayAlignment),
                          item.fontMetrics.elidedText(item.text, item.textElideMode, text.width()));
        painter->restore();
    }

    // A reference to the sidebar's own capped member, not to the constructor's argument, so each
    // paint uses the values held at that moment.
    const ViewEnvironment& environment_;
};

} // namespace

Sidebar::Sidebar(AppModel& model, const ViewEnvironment& environment,
                 const std::filesystem::path& resourceFolder, QWidget* parent)
    : QWidget(parent), model_(model), environment_(cappedAtSecondAccessibilitySize(environment)),
      list_(new QListWidget(this)), settings_(new QToolButton(this)) {
    auto* lockup = new BrandLockup(environment_, resourceFolder, this);

    list_->setFrameShape(QFrame::NoFrame);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setSpacing(2);
    list_->setItemDelegate(new BadgeDelegate(environment_, list_));
    for (const Row& row : rows) {
        auto* item = new QListWidgetItem(environment_.text(row.title), list_);
        // The selection handler casts this number back to a Screen.
        item->setData(Qt::UserRole, static_cast<int>(row.screen));
    }
    // The list lies on the sidebar's own background.
    QPalette listPalette = list_->palette();
    listPalette.setColor(QPalette::Base, Qt::transparent);
    list_->setPalette(listPalette);
    list_->viewport()->setAutoFillBackground(false);

    settings_->setText(plainMenuText(environment_.text("sidebar.settings")));
    settings_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    settings_->setAutoRaise(true);
    settings_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // applyLook sets icons on the list items by index, so the rows are added before it is
    // registered here.
    followLook(*this, environment_, [this] { applyLook(); });
    // The button only raises a request in the session; it opens no window itself.
    connect(settings_, &QToolButton::clicked, this,
            [this] { model_.session().setIsSettingsRequested(true); });

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    auto* top = new QVBoxLayout;
    top->setContentsMargins(16, 8, 16, 8);
    top->addWidget(lockup);
    column->addLayout(top);
    // The four rows take their own height; the sync notice follows them as a fifth row
    // that cannot be chosen.
    list_->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    // The list is as tall as its contents and fixed at that height, so there is nothing to scroll
    // to.
    list_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    column->addWidget(list_);
    notice_ = new SyncNoticeBanner(model_, environment_, QMargins(0, 12, 0, 4), this);
    auto* noticeRow = new QVBoxLayout;
    noticeRow->setContentsMargins(8, 0, 8, 0);
    noticeRow->addWidget(notice_);
    column->addLayout(noticeRow);
    // Takes up the spare height, which keeps the settings button at the bottom of the column.
    column->addStretch(1);
    auto* bottom = new QVBoxLayout;
    bottom->setContentsMargins(16, 16, 16, 16);
    bottom->addWidget(settings_);
    column->addLayout(bottom);

    connect(list_, &QListWidget::itemSelectionChanged, this, [this] {
        const auto chosen = list_->selectedItems();
        if (chosen.isEmpty()) {
            // Clearing the selection (a Ctrl-click on the chosen row) is refused.
            followScreen();
            return;
        }
        // If the session answers with screenChanged, followScreen finds this row already chosen
        // and leaves the selection alone.
        model_.session().setScreen(static_cast<Screen>(chosen.front()->data(Qt::UserRole).toInt()));
    });
    connect(&model.session(), &AppSession::screenChanged, this, &Sidebar::followScreen);
    // The three model signals share one refresh object, and each leads to the same full recount in
    // followBadges.
    auto* badges = new CoalescedRefresh(*this, [this] { followBadges(); });
    for (auto changed : {&AppModel::stateChanged, &AppModel::todayOverrideChanged,
                         &AppModel::passingRevisionChanged})
        badges->follow(model, changed);
    // The connections above report later changes only, so the first selection and the first counts
    // are set by hand.
    followScreen();
    followBadges();
}

void Sidebar::applyLook() {
    const QFont body = environment_.type().font(TextStyle::body);
    const double symbolSide = symbolSideFor(body);
    list_->setFont(body);
    list_->setIconSize(QSize(int(symbolSide), int(symbolSide)));
    settings_->setFont(environment_.type().font(TextStyle::subheadline));
    // Without a symbol source only the fonts and the icon size change; the rows and the button
    // keep the icons they have.
    if (!environment_.symbols)
        return;
    const QColor symbolColor = environment_.color(ColorTokens::petrol);
    for (std::size_t index = 0; index < rows.size(); ++index) {
        // On the selected row the symbol takes the highlighted text's colour.
        QIcon icon(QPixmap::fromImage(environment_.symbols->image(
            rows[index].symbol, symbolColor, symbolSide, devicePixelRatioF())));
        icon.addPixmap(QPixmap::fromImage(environment_.symbols->image(
                           rows[index].symbol, environment_.color(ColorTokens::onAccentFill),
                           symbolSide, devicePixelRatioF())),
                       QIcon::Selected);
        list_->item(int(index))->setIcon(icon);
    }
    settings_->setIcon(QPixmap::fromImage(environment_.symbols->image(
        "gearshape", primaryTextColor(environment_),
        environment_.type().pointSize(TextStyle::subheadline), devicePixelRatioF())));
}

void Sidebar::followScreen() {
    QListWidgetItem* item = list_->item(static_cast<int>(model_.session().screen()));
    // Both conditions matter: a Ctrl-click on the chosen row leaves it current but no longer
    // selected, and it must then be selected again.
    if (!item->isSelected() || list_->currentItem() != item) {
        // Without the blocker, itemSelectionChanged would fire here and write the screen back to
        // the session that has just reported it.
        const QSignalBlocker quiet(list_);
        list_->setCurrentItem(item);
        item->setSelected(true);
    }
    list_->viewport()->update();
}

void Sidebar::followBadges() {
    // While the book is unavailable both counts are 0, which removes the badges, and listing() is
    // not dereferenced.
    const bool open = !model_.isBookUnavailable();
    showBadge(Screen::todo, open ? model_.listing()->lists.actionable : 0);
    showBadge(Screen::news,
              open ? NewsRules::unreadCount(model_.newsReadSetting(), model_.newsArticles()) : 0);
}

void Sidebar::showBadge(Screen screen, std::int64_t count) {
    QListWidgetItem* item = list_->item(static_cast<int>(screen));
    // A count of 0 shows no badge.
    item->setData(badgeRole,
                  count > 0 ? QVariant(QString::fromStdString(environment_.phrases().number(count)))
                            : QVariant());
    // Kept beside the text so that badge() need not parse a formatted number. A count of 12 stores
    // 12 here; 0 or less clears both roles, and badge() then returns none.
    item->setData(badgeCountRole, count > 0 ? QVariant(qint64(count)) : QVariant());
}

std::optional<std::int64_t> Sidebar::badge(Screen screen) const {
    const QVariant value = list_->item(static_cast<int>(screen))->data(badgeCountRole);
    if (!value.isValid())
        return std::nullopt;
    return value.toLongLong();
}

} // namespace norvalle
