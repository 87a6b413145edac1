/*
 * Draws one status line, a symbol with a title and a detail, above an update warning. Signals from
 * the sync driver and changes of the look lead to refresh(), which reads the driver's state afresh
 * and keeps no copy of it. A timer chain does the same every 30 seconds so that the relative time
 * moves on. Both paths share entries_, the count of passed intervals, from which entryTime() works
 * out the moment the detail is measured against.
 */
#include "app/backup/BackupStatus.hpp"

#include "app/backup/BackupTabTexts.hpp"
#include "app/backup/SymbolTextRow.hpp"
#include "app/model/AppModel.hpp"
#include "app/presentation/gui/CoalescedRefresh.hpp"
#include "app/presentation/gui/LookFollowing.hpp"
#include "app/presentation/gui/PlainLabel.hpp"
#include "app/presentation/gui/ShellLook.hpp"
#include "app/presentation/gui/SymbolLabel.hpp"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace norvalle {

namespace {

constexpr std::chrono::seconds redrawEvery{30};

} // namespace

// Both clocks are read once, together, so that a number of intervals means the same moment on
// each: the boot time sets the timers, the wall time dates the text. The widgets must exist before
// the first refresh(), which writes to them.
BackupStatus::BackupStatus(AppModel& model, Clock& clock, const ViewEnvironment& environment,
                           QWidget* parent)
    : QWidget(parent), model_(model), clock_(clock), environment_(environment),
      builtWall_(clock.wallNow()), builtBoot_(clock.bootNow()) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);

    auto* line = new QWidget(this);
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    symbol_ = new SymbolLabel(environment_, "checkmark.circle.fill", {}, 1, line);
    row->addWidget(symbol_, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    title_ = PlainLabel::wrapped({}, line);
    followFont(*title_, environment_, TextStyle::headline);
    detail_ = PlainLabel::wrapped({}, line);
    followTextColor(*detail_, environment_, secondaryTextColor);
    texts->addWidget(title_);
    texts->addWidget(detail_);
    row->addLayout(texts, 1);
    column->addWidget(line);

    update_ = new SymbolTextRow(environment_, "exclamationmark.triangle", coralTextColor, this);
    // Linux has no update command in the program: the package manager brings a new
    // version.
    update_->setText(environment_.text("backup.status.update"));
    column->addWidget(update_);

    auto* refreshes = new CoalescedRefresh(*this, [this] { refresh(); });
    SyncDriver& cloud = model_.cloud();
    for (auto signal : {&SyncDriver::massDeletionChanged, &SyncDriver::isSyncingChanged,
                        &SyncDriver::needsUpdateChanged, &SyncDriver::savedChanged})
        refreshes->follow(cloud, signal);
    whenLookChanges(*this, environment_, [this] { refresh(); });
    refresh();
    armNextEntry();
}

QString BackupStatus::title() const {
    return title_->text();
}

QString BackupStatus::detail() const {
    return detail_->text();
}

const std::string& BackupStatus::symbolName() const {
    return symbol_->symbolName();
}

// Counted from the start, not read from the clock: with entries_ at 3 this is 90 seconds after the
// row was made, and it stays there until the fourth interval has passed.
WallMoment BackupStatus::entryTime() const {
    return builtWall_ + entries_ * redrawEvery;
}

// Deadlines are multiples of the interval from builtBoot_, so a late timer does not shift the
// later ones. If the timer due at 60 seconds fires at 200, the loop raises entries_ from 1 to 6
// and the next deadline is 210.
void BackupStatus::armNextEntry() {
    nextEntry_ = clock_.startTimer(builtBoot_ + (entries_ + 1) * redrawEvery, [this] {
        // Entries that passed while the machine slept count at once.
        while (builtBoot_ + (entries_ + 1) * redrawEvery <= clock_.bootNow())
            ++entries_;
        // entries_ has to be final here, since refresh() dates the detail by it and armNextEntry()
        // takes the next deadline from it.
        refresh();
        armNextEntry();
    });
}

void BackupStatus::refresh() {
    const bool held = model_.cloud().massDeletion().has_value();
    const QColor color =
        held ? environment_.color(ColorTokens::coralText) : environment_.color(ColorTokens::petrol);
    symbol_->draw(held ? "pause.circle.fill" : "checkmark.circle.fill", color,
                  symbolSideFor(environment_.type().font(TextStyle::headline)));
    title_->setText(environment_.text(held ? "backup.status.pausedTitle" : "backup.status.title"));
    // A refresh caused by a signal falls between two intervals and still uses the last one, so a
    // success just saved can be later than entryTime(). backupStatusDetail() accepts that.
    detail_->setText(QString::fromStdString(
        backupStatusDetail(*environment_.texts, model_.cloud(), entryTime())));
    update_->setVisible(model_.cloud().needsUpdate());
    // A screen reader reads the line as one element: the title, then the detail.
    setAccessibleName(title_->text());
    setAccessibleDescription(detail_->text());
}

} // namespace norvalle
