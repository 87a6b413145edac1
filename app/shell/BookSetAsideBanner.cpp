/*
 * Turns the model's news about a set-aside or unguarded book into one text with a warning symbol,
 * a backup button and a close button. follow() reads that state anew when the constructor ends,
 * when the set-aside book changes and when the sync phase changes, and hides the banner when no
 * sentence results. The buttons change no widget themselves: they call the model, and the banner
 * reacts to its signals. Colours and fonts go through applyLook() instead, which leaves the text
 * alone.
 */
#include "app/shell/BookSetAsideBanner.hpp"

#include "app/model/AppModel.hpp"
#include "app/model/session/AppSession.hpp"
#include "app/presentation/gui/LookFollowing.hpp"
#include "app/presentation/gui/PlainLabel.hpp"
#include "app/presentation/gui/PlainMenuText.hpp"
#include "app/presentation/gui/ShellLook.hpp"
#include "app/presentation/gui/SymbolLabel.hpp"
#include "app/presentation/gui/Symbols.hpp"
#include "app/presentation/gui/ToastClearance.hpp"
#include "app/shell/BannerBackground.hpp"

#include <QHBoxLayout>
#include <QPushButton>
#include <QToolButton>
#include <cerrno>

namespace norvalle {
namespace {

constexpr int setAsidePadding = 12;
const QMargins bannerInsets(12, 4, 12, 4);

bool isBackupOn(AppModel& model) {
    return model.cloud().phase() == SyncPhase::on;
}

// The order of the cases matters, as each one relies on those above having been ruled out. With 0
// unread records the whole check decides between "salvagedWhole" and "salvagedPart"; 3 unread give
// "salvaged" when counted and "salvagedAbout" when estimated.
std::string salvageText(const Phrases& phrases, const std::string& name, const std::string& folder,
                        const BookSalvage& salvage) {
    const auto count = salvage.unreadRecords;
    // "Every record" only where every page read and the new book passes the whole check.
    if (count == 0 && salvage.everyRecordRead)
        return phrases.sentence("notebook.setAside.salvagedWhole", {name, folder});
    // A count of 0 gets here only when the whole check did not pass, so a figure of 0 would
    // promise too much; the sentence then gives no number, and neither does it when reading
    // stopped early.
    if (!salvage.readToTheEnd || count == 0)
        return phrases.sentence("notebook.setAside.salvagedPart", {name, folder});
    if (salvage.isEstimate && count > 1)
        return phrases.sentence("notebook.setAside.salvagedAbout",
                                {name, folder, phrases.number(static_cast<std::int64_t>(count))});
    // The count is at least 1 from here on.
    return phrases.sentence(count == 1 ? "notebook.setAside.salvaged.exactlyOne"
                                       : "notebook.setAside.salvaged",
                            {name, folder, phrases.number(static_cast<std::int64_t>(count))});
}

std::string setAsideText(const Phrases& phrases, const std::filesystem::path& file,
                         const std::optional<BookSalvage>& salvage) {
    // A file "/data/old.book" gives the name "old.book" and the folder "/data".
    const auto name = file.filename().string(), folder = file.parent_path().string();
    if (!salvage)
        return phrases.sentence("notebook.setAside", {name, folder});
    const auto text = salvageText(phrases, name, folder, *salvage);
    // The resumed sentence goes in front of the salvage report and does not replace it.
    return salvage->resumed ? phrases.sentence("notebook.setAside.resumed", {}) + " " + text : text;
}

std::string unguardedText(const Phrases& phrases, int systemErrno,
                          const std::filesystem::path& folder) {
    // Two error numbers have a sentence of their own; any other value falls to the general
    // "notSupported".
    const char* key = systemErrno == ENOLCK   ? "notebook.unguarded.noLockService"
                      : systemErrno == ENOSYS ? "notebook.unguarded.noSystemLocks"
                                              : "notebook.unguarded.notSupported";
    return phrases.sentence(key, {folder.string()});
}

} // namespace

// The free closeButton() and the getter of the same name differ only by scope, so the call needs
// its norvalle:: prefix. The symbol sizes given here, with the factor 0.8, are the ones
// applyLook() works out again, and the two must stay equal.
BookSetAsideBanner::BookSetAsideBanner(AppModel& model, const ViewEnvironment& environment,
                                       QWidget* parent)
    : QWidget(parent), model_(model), environment_(environment),
      symbol_(new SymbolLabel(environment, "exclamationmark.triangle",
                              environment.color(ColorTokens::coral),
                              symbolSideFor(environment.type().font(TextStyle::title3)), this)),
      message_(new PlainLabel(this)), backup_(new QPushButton(this)),
      close_(norvalle::closeButton(
          environment, secondaryTextColor(environment),
          symbolSideFor(environment.type().font(TextStyle::callout, QFont::DemiBold)) * 0.8,
          this)) {
    setObjectName("bookSetAside");
    // It says what went wrong and what to do: no toast covers it.
    keepClearOfToasts(*this, ToastClearance::never);
    // The symbol adds nothing for a screen reader: follow() makes the whole text the banner's
    // accessible name.
    symbol_->setAccessibleName({});
    message_->setWordWrap(true);
    message_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    backup_->setText(plainMenuText(environment.text("notebook.setAside.showBackup")));

    auto* row = new QHBoxLayout(this);
    // The painted panel lies inside bannerInsets, so the padding is added to them: 12 + 12 = 24 at
    // the sides and 4 + 12 = 16 above and below keep the contents 12 from the panel's edge.
    row->setContentsMargins(bannerInsets + QMargins(setAsidePadding, setAsidePadding,
                                                    setAsidePadding, setAsidePadding));
    row->setSpacing(12);
    row->addWidget(symbol_, 0, Qt::AlignTop);
    row->addWidget(message_, 1);
    row->addWidget(backup_, 0, Qt::AlignVCenter);
    row->addWidget(close_, 0, Qt::AlignTop);
    followLook(*this, environment_, [this] { applyLook(); });

    connect(backup_, &QPushButton::clicked, this,
            [this] { model_.session().openSettings(SettingsTab::backup); });
    connect(close_, &QToolButton::clicked, this, [this] { model_.dismissSetAsideBook(); });
    connect(&model_, &AppModel::setAsideBookChanged, this, &BookSetAsideBanner::follow);
    // The backup sentence and button depend on the sync phase, which can change while the banner
    // shows.
    connect(&model_.cloud(), &SyncDriver::phaseChanged, this, &BookSetAsideBanner::follow);
    // No signal tells the state that already holds at construction, so read it once here.
    follow();
}

QString BookSetAsideBanner::message() const {
    return message_->text();
}

void BookSetAsideBanner::applyLook() {
    const TypeScale type = environment_.type();
    symbol_->draw(environment_.color(ColorTokens::coral),
                  symbolSideFor(type.font(TextStyle::title3)));
    message_->setFont(type.font(TextStyle::callout));
    backup_->setFont(type.font(TextStyle::callout));
    drawCloseSymbol(*close_, environment_, secondaryTextColor(environment_),
                    symbolSideFor(type.font(TextStyle::callout, QFont::DemiBold)) * 0.8);
}

// Both pieces of news can hold at once; their sentences are then joined by spaces into one text.
void BookSetAsideBanner::follow() {
    const auto& file = model_.setAsideBook();
    const auto unguarded = model_.unguardedBookErrno();
    const Phrases& phrases = environment_.phrases();
    QStringList texts;
    if (file) {
        texts << QString::fromStdString(setAsideText(phrases, *file, model_.salvagedBook()));
        if (isBackupOn(model_))
            texts << environment_.text("notebook.setAside.backup");
    }
    if (unguarded)
        texts << QString::fromStdString(
            unguardedText(phrases, *unguarded, model_.stateStore().dataFolder()));
    const QString text = texts.join(' ');
    message_->setText(text);
    setAccessibleName(text);
    // An unguarded book alone brings no backup button; it takes a set-aside file and backup being
    // on.
    backup_->setVisible(file && isBackupOn(model_));
    setVisible(!texts.isEmpty());
    // The wrapped text may need another height now, so the layout has to ask again.
    updateGeometry();
}

void BookSetAsideBanner::paintEvent(QPaintEvent*) {
    paintBannerBackground(*this, bannerInsets, environment_.color(ColorTokens::coral), 0.10);
}

} // namespace norvalle
