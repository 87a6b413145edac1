#include "app/shell/SettingsWindow.hpp"

#include "app/model/AppModel.hpp"
#include "app/model/session/AppSession.hpp"
#include "app/presentation/gui/LookFollowing.hpp"
#include "app/presentation/gui/PlainMenuText.hpp"
#include "app/presentation/gui/ShellLook.hpp"
#include "app/presentation/gui/Symbols.hpp"
#include "app/shell/SettingsTabFrame.hpp"

#include <QEvent>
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
    : QWidget(parent, Qt::Window), model_(model), environment_(environment),
      tabs_(new QTabWidget(this)) {
    setWindowTitle(environment.text("sidebar.settings"));
    for (std::size_t index = 0; index < settingsTabList.size(); ++index) {
        if (!tabs[index])
            continue;
        const SettingsTab tab = settingsTabList[index];
        QWidget* page = tabs[index](tabs_);
        page->installEventFilter(this);
        tabs_->addTab(page, plainMenuText(environment.text(lookOf(tab).title)));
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
    if (!environment_.symbols)
        return;
    const QColor tint = environment_.color(ColorTokens::petrol);
    const double side = symbolSideFor(environment_.type().font(TextStyle::body));
    for (std::size_t index = 0; index < shown_.size(); ++index)
        tabs_->setTabIcon(int(index),
                          QPixmap::fromImage(environment_.symbols->image(
                              lookOf(shown_[index]).symbol, tint, side, devicePixelRatioF())));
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
    tabs_->adjustSize();
    adjustSize();
}

} // namespace norvalle
