#include "app/shell/SettingsWindow.hpp"

#include "app/model/AppModel.hpp"
#include "app/model/session/AppSession.hpp"
#include "app/presentation/gui/LookFollowing.hpp"
#include "app/presentation/gui/PlainMenuText.hpp"
#include "app/presentation/gui/ShellLook.hpp"
#include "app/shell/SettingsTabBar.hpp"
#include "app/shell/SettingsTabFrame.hpp"

#include <QEvent>
#include <QKeyEvent>
#include <QScreen>
#include <QShowEvent>
#include <QStackedWidget>
#include <QStyleOptionTabWidgetFrame>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace norvalle {

namespace {

struct TabLook {
    const char* title;
    const char* symbol;
};

TabLook lookOf(SettingsTab tab) {
    switch (tab) {
    case SettingsTab::general:
        return {"settings.tabGeneral", "gearshape"};
    case SettingsTab::agenda:
        return {"settings.tabAgenda", "calendar"};
    case SettingsTab::calendars:
        return {"settings.readCalendars", "calendar.badge.checkmark"};
    case SettingsTab::reminders:
        return {"settings.tabReminders", "bell"};
    case SettingsTab::profile:
        return {"settings.tabProfile", "person.crop.circle"};
    case SettingsTab::backup:
        return {"settings.tabBackup", "lock.shield"};
    case SettingsTab::about:
        break;
    }
    return {"settings.about", "info.circle"};
}

// The window's tab widget, over the settings' own tab bar.
class SettingsTabs final : public QTabWidget {
public:
    SettingsTabs(const ViewEnvironment& environment, QWidget* parent)
        : QTabWidget(parent), bar_(new SettingsTabBar(environment, this)),
          pages_(findChild<QStackedWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        setTabBar(bar_);
    }

    SettingsTabBar& bar() const { return *bar_; }

    void addSettingsTab(QWidget* page, const QString& label, const QString& symbol) {
        const int index = addTab(page, label);
        bar_->setTabData(index, symbol);
    }

    // The frame of the page shown, under the bar (the pages share one frame).
    QSize sizeHint() const override {
        const QWidget* page = currentWidget();
        if (!page)
            return QTabWidget::sizeHint();
        return around(
            page->sizeHint().expandedTo(page->minimumSize()).boundedTo(page->maximumSize()));
    }

    // The height the bar and the frame take beside a page.
    int heightBesidePage() const { return around({settingsTabWidth, 0}).height(); }
    // The width the frame takes beside a page.
    int widthBesidePage() const {
        QStyleOptionTabWidgetFrame option;
        initStyleOption(&option);
        return style()
                   ->sizeFromContents(QStyle::CT_TabWidget, &option, {settingsTabWidth, 0}, this)
                   .width() -
               settingsTabWidth;
    }

    // The bar's width, which its tabs share: the pages keep their frame's width under a
    // wider bar, centred under it.
    void setBarWidth(int width) {
        bar_->setSharedWidth(width);
        if (!pages_)
            return;
        const int spare = std::max(0, width - settingsTabWidth);
        const QMargins centred(spare / 2, 0, spare - spare / 2, 0);
        if (pages_->contentsMargins() != centred)
            pages_->setContentsMargins(centred);
    }

private:
    QSize around(QSize pageSize) const {
        const QSize barSize = bar_->sizeHint();
        QStyleOptionTabWidgetFrame option;
        initStyleOption(&option);
        return style()->sizeFromContents(
            QStyle::CT_TabWidget, &option,
            {std::max(pageSize.width(), barSize.width()), pageSize.height() + barSize.height()},
            this);
    }

    SettingsTabBar* bar_;
    // The tab widget's own stack of pages.
    QStackedWidget* pages_;
};

} // namespace

std::optional<int> preferredSettingsHeight(SettingsTab tab) {
    switch (tab) {
    case SettingsTab::general:
    case SettingsTab::profile:
        return 540;
    case SettingsTab::agenda:
    case SettingsTab::calendars:
        return 560;
    case SettingsTab::reminders:
        return 600;
    case SettingsTab::backup:
    case SettingsTab::about:
        break;
    }
    return std::nullopt;
}

SettingsWindow::SettingsWindow(AppModel& model, const ViewEnvironment& environment, Tabs tabs,
                               QWidget* parent)
    // A dialog window: on X11 only a dialog, tool or splash window carries its parent's
    // WM_TRANSIENT_FOR, which keeps it over the main window when that is clicked.
    : QWidget(parent, Qt::Dialog), model_(model), environment_(environment),
      tabs_(new SettingsTabs(environment, this)) {
    setWindowTitle(environment.text("sidebar.settings"));
    for (std::size_t index = 0; index < settingsTabList.size(); ++index) {
        if (!tabs[index])
            continue;
        const SettingsTab tab = settingsTabList[index];
        QWidget* page = tabs[index](tabs_);
        page->installEventFilter(this);
        static_cast<SettingsTabs*>(tabs_)->addSettingsTab(
            page, plainMenuText(environment.text(lookOf(tab).title)), lookOf(tab).symbol);
        shown_.push_back(tab);
    }
    tabs_->setDocumentMode(true);
    followLook(*this, environment_, [this] { applyLook(); });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tabs_);

    connect(tabs_, &QTabWidget::currentChanged, this, [this](int index) {
        if (index >= 0 && std::size_t(index) < shown_.size())
            model_.session().setSettingsTab(shown_[std::size_t(index)]);
    });
    connect(&model.session(), &AppSession::settingsTabChanged, this, &SettingsWindow::followModel);
    followModel();
    frameTabs();
}

void SettingsWindow::applyLook() {
    norvalle::applyLook(*this, environment_);
    // Once the tabs have taken the new text size, on the next turn, they need another
    // height, and the bar may too.
    QMetaObject::invokeMethod(
        this, [this] { frameTabs(); }, Qt::QueuedConnection);
}

void SettingsWindow::followModel() {
    const auto found = std::find(shown_.begin(), shown_.end(), model_.session().settingsTab());
    // A tab that the window does not show (`about`) leaves the shown one in place.
    if (found != shown_.end())
        tabs_->setCurrentIndex(int(found - shown_.begin()));
}

bool SettingsWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::LayoutRequest && watched->isWidgetType() &&
        tabs_->indexOf(static_cast<QWidget*>(watched)) >= 0)
        frameTabs();
    return QWidget::eventFilter(watched, event);
}

void SettingsWindow::showEvent(QShowEvent* event) {
    // Each opening centres the window anew; a show the desktop sends (the window coming
    // back from being minimised) leaves it where it is.
    if (!event->spontaneous())
        centreOverParent();
    QWidget::showEvent(event);
    if (decorationHeight() != framedDecoration_)
        frameTabs();
}

void SettingsWindow::keyPressEvent(QKeyEvent* event) {
    // A key no part of the window took: Escape closes the window, as it does a dialog.
    if (event->matches(QKeySequence::Cancel)) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void SettingsWindow::frameTabs() {
    if (!tabs_->count())
        return;
    // Every tab gets the height the tallest needs, so that the window keeps one size from
    // tab to tab: a larger text size can need more than a tab's usual height, for its
    // wrapped texts, within the screen's cap.
    int preferred = 0;
    for (int index = 0; index < tabs_->count(); ++index) {
        const QWidget* page = tabs_->widget(index);
        const int needed = page->hasHeightForWidth() ? page->heightForWidth(settingsTabWidth)
                                                     : page->sizeHint().height();
        preferred = std::max(
            {preferred, preferredSettingsHeight(shown_[std::size_t(index)]).value_or(0), needed});
    }
    // The tab labels at the text size may need more than the frame's width: the bar
    // widens for them as far as the screen holds the window.
    auto* tabs = static_cast<SettingsTabs*>(tabs_);
    tabs->setBarWidth(barWidth());
    // The window's title bar and the tab bar take their part of the screen: at large text
    // sizes more than the usual allowance.
    framedDecoration_ = decorationHeight();
    const int chrome = static_cast<SettingsTabs*>(tabs_)->heightBesidePage() + framedDecoration_;
    const QSize frame(settingsTabWidth,
                      settingsTabHeight(preferred, visibleScreenHeights(), chrome));
    for (int index = 0; index < tabs_->count(); ++index) {
        QWidget* page = tabs_->widget(index);
        if (page->minimumSize() == frame && page->maximumSize() == frame)
            continue;
        page->setFixedSize(frame);
        page->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    const QPoint place = pos();
    tabs_->adjustSize();
    adjustSize();
    if (isVisible())
        keepOnScreen(place);
}

int SettingsWindow::barWidth() const {
    const auto* tabs = static_cast<const SettingsTabs*>(tabs_);
    const int decoration = frameGeometry().width() - geometry().width();
    const int most = screen()->availableGeometry().width() - decoration - tabs->widthBesidePage();
    return std::max(settingsTabWidth, std::min(tabs->bar().wantedSharedWidth(), most));
}

void SettingsWindow::keepOnScreen(QPoint place) {
    // The window keeps its top left corner, unless its new height would take its
    // bottom off the screen: then it rises, no higher than the screen's top. So too
    // sideways, for a main window near an edge.
    const QRect available = screen()->availableGeometry();
    const QSize size = frameGeometry().size();
    const int lowestTop = available.bottom() + 1 - size.height();
    const int rightmostLeft = available.right() + 1 - size.width();
    place.setY(std::max(available.top(), std::min(place.y(), lowestTop)));
    place.setX(std::max(available.left(), std::min(place.x(), rightmostLeft)));
    if (place != pos())
        move(place);
}

int SettingsWindow::decorationHeight() const {
    // Known once the desktop has framed the window; nothing before.
    return frameGeometry().height() - geometry().height();
}

void SettingsWindow::moveEvent(QMoveEvent* event) {
    // The desktop frames a window once it is shown, and moves it in the frame: its title
    // bar then counts against the screen.
    if (decorationHeight() != framedDecoration_)
        frameTabs();
    QWidget::moveEvent(event);
}

void SettingsWindow::centreOverParent() {
    const QWidget* over = parentWidget();
    if (!over)
        return;
    QRect centred(QPoint(), frameGeometry().size());
    centred.moveCenter(over->window()->frameGeometry().center());
    keepOnScreen(centred.topLeft());
}

} // namespace norvalle
