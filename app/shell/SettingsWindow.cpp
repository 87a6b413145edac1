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
        : QTabWidget(parent), bar_(new SettingsTabBar(environment, this)) {
        setTabBar(bar_);
    }

    void addSettingsTab(QWidget* page, const QString& label, const QString& symbol) {
        const int index = addTab(page, label);
        bar_->setTabData(index, symbol);
    }

    // QTabWidget asks for the widest and tallest of all its pages: the window takes the
    // frame of the page shown, under the bar.
    QSize sizeHint() const override {
        const QWidget* page = currentWidget();
        if (!page)
            return QTabWidget::sizeHint();
        const QSize pageSize =
            page->sizeHint().expandedTo(page->minimumSize()).boundedTo(page->maximumSize());
        const QSize barSize = bar_->sizeHint();
        QStyleOptionTabWidgetFrame option;
        initStyleOption(&option);
        return style()->sizeFromContents(
            QStyle::CT_TabWidget, &option,
            {std::max(pageSize.width(), barSize.width()), pageSize.height() + barSize.height()},
            this);
    }

private:
    SettingsTabBar* bar_;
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
        frameCurrentTab();
    });
    connect(&model.session(), &AppSession::settingsTabChanged, this, &SettingsWindow::followModel);
    followModel();
    frameCurrentTab();
}

void SettingsWindow::applyLook() {
    norvalle::applyLook(*this, environment_);
}

void SettingsWindow::followModel() {
    const auto found = std::find(shown_.begin(), shown_.end(), model_.session().settingsTab());
    // A tab that the window does not show (`about`) leaves the shown one in place.
    if (found != shown_.end())
        tabs_->setCurrentIndex(int(found - shown_.begin()));
}

bool SettingsWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::LayoutRequest && watched == tabs_->currentWidget())
        frameCurrentTab();
    return QWidget::eventFilter(watched, event);
}

void SettingsWindow::showEvent(QShowEvent* event) {
    // Each opening centres the window anew; a show the desktop sends (the window coming
    // back from being minimised) leaves it where it is.
    if (!event->spontaneous())
        centreOverParent();
    QWidget::showEvent(event);
}

void SettingsWindow::keyPressEvent(QKeyEvent* event) {
    // A key no part of the window took: Escape closes the window, as it does a dialog.
    if (event->matches(QKeySequence::Cancel)) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void SettingsWindow::frameCurrentTab() {
    QWidget* page = tabs_->currentWidget();
    if (!page)
        return;
    const SettingsTab tab = shown_[std::size_t(tabs_->currentIndex())];
    // A larger text size can need more than the tab's usual height: it gets what its
    // wrapped texts need, within the screen's cap.
    const int needed = page->hasHeightForWidth() ? page->heightForWidth(settingsTabWidth)
                                                 : page->sizeHint().height();
    const int preferred = std::max(preferredSettingsHeight(tab).value_or(0), needed);
    page->setFixedSize(settingsTabWidth, settingsTabHeight(preferred, visibleScreenHeights()));
    // Only the selected page counts for the window's size.
    for (int index = 0; index < tabs_->count(); ++index)
        if (QWidget* other = tabs_->widget(index); other != page) {
            other->setMinimumSize(0, 0);
            other->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
            other->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
        }
    page->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    const QPoint place = pos();
    tabs_->adjustSize();
    adjustSize();
    if (isVisible())
        keepOnScreen(place);
}

void SettingsWindow::keepOnScreen(QPoint place) {
    // The window keeps its top left corner, unless its new height would take its
    // bottom off the screen: then it rises, no higher than the screen's top.
    const QRect available = screen()->availableGeometry();
    const int height = frameGeometry().height();
    const int lowestTop = available.bottom() + 1 - height;
    place.setY(std::max(available.top(), std::min(place.y(), lowestTop)));
    if (place != pos())
        move(place);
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
