/*
 * Leads the sharing of one entry through two parts of a single widget. The intro, with its fields
 * and the list of existing links, is built at construction; when the model answers prepare with a
 * link, the intro is hidden and a ready part takes its place above the shared failure line.
 * Answers arrive through callbacks that first test a QPointer to the form. Meanwhile working_ and
 * stopping_ record which requests run and decide which buttons are enabled. The list of links is
 * rebuilt from the model whenever it changes.
 */
#include "app/pile/ShareForm.hpp"

#include "app/model/AppModel.hpp"
#include "app/presentation/Phrases.hpp"
#include "app/presentation/gui/DestructiveAlert.hpp"
#include "app/presentation/gui/LookFollowing.hpp"
#include "app/presentation/gui/PlainLabel.hpp"
#include "app/presentation/gui/PlainMenuText.hpp"
#include "app/presentation/gui/ProminentButton.hpp"
#include "app/presentation/gui/ShellLook.hpp"
#include "app/sync/SyncDriver.hpp"
#include "core/text/UnicodeText.hpp"

#include <QClipboard>
#include <QDesktopServices>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QShowEvent>
#include <QUrl>
#include <QVBoxLayout>

namespace norvalle {

namespace {

QString fromStd(const std::string& text) {
    return QString::fromStdString(text);
}

// A visible character once white space and line breaks are trimmed from both ends.
bool hasVisibleText(const QLineEdit& field) {
    return !text::trimmedWhitespaceAndNewlines(field.text().toStdString()).empty();
}

QLineEdit* oneLineField(const QString& prompt, QWidget* parent) {
    auto* field = new QLineEdit(parent);
    field->setPlaceholderText(prompt);
    return field;
}

// A key that presses `button` while the focus is inside `owner`, and only while the
// button is shown and enabled.
void bindVisibleKey(QWidget& owner, QPushButton* button, Qt::Key key) {
    auto* shortcut = new QShortcut(QKeySequence(key), &owner);
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    // With the button as the connection's context, the handler goes away with the button, so the
    // captured pointer cannot dangle.
    QObject::connect(shortcut, &QShortcut::activated, button, [button] {
        if (button->isEnabled() && button->isVisible())
            button->click();
    });
}

void makeSecondary(QLabel& label, const ViewEnvironment& environment) {
    followTextColor(label, environment, secondaryTextColor);
}

} // namespace

ShareForm::ShareForm(AppModel& model, const ViewEnvironment& environment, Entry entry,
                     std::function<void()> close, QWidget* parent)
    : QWidget(parent), model_(model), environment_(environment), entry_(std::move(entry)),
      close_(std::move(close)), column_(new QVBoxLayout(this)) {
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(12);
    // The intro has to be built first: it creates shares_, shareRows_, both fields and prepare_,
    // which the two refresh calls at the end use without a null check.
    intro_ = makeIntro();
    column_->addWidget(intro_);
    failure_ = PlainLabel::wrapped(QString(), this);
    followTextColor(*failure_, environment_,
                    [](const ViewEnvironment& env) { return env.color(ColorTokens::coralText); });
    failure_->hide();
    column_->addWidget(failure_);
    connect(&model_, &AppModel::sharedLinksChanged, this, [this] { refreshShares(); });
    refreshShares();
    refreshButtons();
}

// For the subject "A+B" and the message "x&y" the result is mailto:?subject=A%2BB&body=x%26y,
// where the one bare "&" separates the two values.
QUrl ShareForm::mailUrl(const QString& subject, const QString& message) {
    // QUrlQuery would leave a "+" as it is, which mail programs read as a space.
    const QByteArray encoded = "mailto:?subject=" + QUrl::toPercentEncoding(subject) +
                               "&body=" + QUrl::toPercentEncoding(message);
    // The bytes are already encoded, so they are parsed as such; treating them as plain text could
    // encode a percent sign a second time.
    return QUrl::fromEncoded(encoded, QUrl::StrictMode);
}

QWidget* ShareForm::makeIntro() {
    auto* intro = new QWidget(this);
    auto* column = new QVBoxLayout(intro);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    auto* heading = PlainLabel::wrapped(environment_.text("share.intro"), intro);
    followFont(*heading, environment_, TextStyle::headline);
    column->addWidget(heading);

    // The heading and the rows share this container, so refreshShares can hide them together when
    // the thing has no links. The heading stays the first item and the rows are appended below it.
    shares_ = new QWidget(intro);
    shareRows_ = new QVBoxLayout(shares_);
    shareRows_->setContentsMargins(0, 0, 0, 0);
    shareRows_->setSpacing(6);
    auto* with = new PlainLabel(environment_.text("share.with"), shares_);
    followFont(*with, environment_, TextStyle::subheadline, QFont::DemiBold);
    shareRows_->addWidget(with);
    column->addWidget(shares_);

    auto* notes = new QVBoxLayout;
    notes->setSpacing(6);
    for (const char* key : {"share.privacy", "share.visible", "share.reminders"}) {
        auto* note = PlainLabel::wrapped(environment_.text(key), intro);
        followFont(*note, environment_, TextStyle::callout);
        makeSecondary(*note, environment_);
        notes->addWidget(note);
    }
    column->addLayout(notes);

    auto* form = new QFormLayout;
    name_ = oneLineField(environment_.text("share.yourNameHelp"), intro);
    recipient_ = oneLineField(environment_.text("share.recipientPrompt"), intro);
    form->addRow(PlainLabel::wrapped(environment_.text("share.yourName"), intro), name_);
    form->addRow(PlainLabel::wrapped(environment_.text("share.recipient"), intro), recipient_);
    followRowWrap(*intro, *form, environment_);
    column->addLayout(form);
    // Setting a field's text from code emits textChanged as well, so the button also follows the
    // name that showEvent fills in.
    connect(name_, &QLineEdit::textChanged, this, [this] { refreshButtons(); });
    connect(recipient_, &QLineEdit::textChanged, this, [this] { refreshButtons(); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* cancel = new QPushButton(plainMenuText(environment_.text("book.cancel")), intro);
    // In a dialog, an auto-default button becomes the default one when it gets the focus; turning
    // that off leaves prepare_ as the default.
    cancel->setAutoDefault(false);
    connect(cancel, &QPushButton::clicked, this, [this] { close_(); });
    prepare_ = prominentButton(environment_, environment_.text("share.prepare"), intro);
    prepare_->setDefault(true);
    connect(prepare_, &QPushButton::clicked, this, [this] { prepare(); });
    buttons->addWidget(cancel);
    buttons->addWidget(prepare_);
    column->addLayout(buttons);
    bindVisibleKey(*intro, cancel, Qt::Key_Escape);
    // Qt tells the main Return key from the keypad's Enter key, so each needs a binding of its
    // own.
    bindVisibleKey(*intro, prepare_, Qt::Key_Return);
    bindVisibleKey(*intro, prepare_, Qt::Key_Enter);
    return intro;
}

// Needs link_ to be set, since it reads the address from it without a check; becomeReady stores
// the link before calling this.
QWidget* ShareForm::makeReady() {
    auto* ready = new QWidget(this);
    auto* column = new QVBoxLayout(ready);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    auto* heading = new PlainLabel(environment_.text("share.ready"), ready);
    followFont(*heading, environment_, TextStyle::headline);
    column->addWidget(heading);

    // The message is composed once, and the label, the e-mail and the Copy button all use this
    // same text.
    const QString message = fromStd(model_.shareMessage(entry_.tracker(), link_->url));
    message_ = PlainLabel::wrapped(message, ready);
    message_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    message_->setContentsMargins(12, 12, 12, 12);
    // The style sheet holds the colour as literal text, so a change of look needs a newly built
    // string.
    followLook(*message_, environment_, [this] {
        message_->setStyleSheet(QStringLiteral("background: %1; border-radius: 10px;")
                                    .arg(environment_.color(ColorTokens::cream).name()));
    });
    column->addWidget(message_);

    auto* buttons = new QBoxLayout(QBoxLayout::LeftToRight);
    // Qt has no system share control here: the link goes out by e-mail, and only a web
    // link, so that no other kind of address is handed to the desktop.
    const QUrl url(fromStd(link_->url), QUrl::StrictMode);
    // Strict parsing leaves a malformed address invalid. For an http link, for example, no button
    // is made and send_ stays null, so users of sendButton must expect that.
    if (url.isValid() && url.scheme() == QLatin1String("https")) {
        send_ = new QPushButton(plainMenuText(environment_.text("share.send")), ready);
        send_->setAutoDefault(false);
        const QUrl mail = mailUrl(fromStd(entry_.tracker().title), message);
        connect(send_, &QPushButton::clicked, this, [mail] { QDesktopServices::openUrl(mail); });
        buttons->addWidget(send_);
    }
    copy_ = new QPushButton(plainMenuText(environment_.text("share.copy")), ready);
    copy_->setAutoDefault(false);
    connect(copy_, &QPushButton::clicked, this, [this, message] { copy(message); });
    buttons->addWidget(copy_);
    copied_ = new PlainLabel(environment_.text("share.copied"), ready);
    makeSecondary(*copied_, environment_);
    buttons->addWidget(copied_);
    buttons->addStretch(1);
    closeButton_ = new QPushButton(plainMenuText(environment_.text("action.close")), ready);
    closeButton_->setDefault(true);
    connect(closeButton_, &QPushButton::clicked, this, [this] { close_(); });
    buttons->addWidget(closeButton_);
    // At the accessibility sizes the row of buttons becomes a leading-aligned column: three
    // buttons at that size do not fit the sheet's width.
    followLook(*ready, environment_, [this, buttons] {
        const bool column = environment_.type().isAccessibility();
        buttons->setDirection(column ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
        // The stretch is an item without a widget, hence the null check. Back in the row
        // direction, the empty alignment removes the left alignment set for the column.
        for (int index = 0; index < buttons->count(); ++index)
            if (QWidget* widget = buttons->itemAt(index)->widget())
                buttons->setAlignment(widget, column ? Qt::AlignLeft : Qt::Alignment());
    });
    column->addLayout(buttons);
    bindVisibleKey(*ready, closeButton_, Qt::Key_Return);
    bindVisibleKey(*ready, closeButton_, Qt::Key_Enter);
    return ready;
}

// A spontaneous show comes from the window system, as when a minimised window is restored, and
// must not wipe out a name being typed. Only a show made by the program resets the field, to an
// empty text if no name is stored.
void ShareForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // What was typed and not sent gives way to the stored name.
    if (!event->spontaneous())
        name_->setText(fromStd(model_.shareName().value_or("")));
}

void ShareForm::refreshShares() {
    // The label's parent is the line widget; deleting it also deletes the label and both buttons
    // and takes the line out of shareRows_. The pointers in rows_ dangle from then on, so the
    // vector is cleared before anything else reads it.
    for (const Row& row : rows_)
        delete row.recipient->parentWidget();
    rows_.clear();
    const std::vector<SharedLink> links = model_.sharedLinks(entry_.tracker().id);
    shares_->setVisible(!links.empty());
    for (const SharedLink& link : links) {
        auto* line = new QWidget(shares_);
        auto* row = new QHBoxLayout(line);
        row->setContentsMargins(0, 0, 0, 0);
        Row made{new PlainLabel(fromStd(link.recipient), line),
                 new QPushButton(plainMenuText(environment_.text("share.copyLink")), line),
                 new QPushButton(plainMenuText(environment_.text("share.stop")), line)};
        made.copyLink->setAutoDefault(false);
        made.stop->setAutoDefault(false);
        // A rebuild during a running stop makes new buttons, so the disabled state has to come
        // from stopping_ and not from the old button.
        made.stop->setEnabled(!stopping_.contains(link.id));
        // Both handlers keep copies, the address here and the whole link for Stop, because the
        // list they come from ends with this function.
        connect(made.copyLink, &QPushButton::clicked, this,
                [this, url = fromStd(link.url)] { copy(url); });
        connect(made.stop, &QPushButton::clicked, this, [this, link] { askStop(link); });
        row->addWidget(made.recipient);
        row->addStretch(1);
        row->addWidget(made.copyLink);
        row->addWidget(made.stop);
        shareRows_->addWidget(line);
        rows_.push_back(made);
    }
}

// Both texts must hold more than white space: a recipient of three spaces trims to nothing and
// keeps the button disabled. A running request disables it whatever the fields hold.
void ShareForm::refreshButtons() {
    prepare_->setEnabled(!working_ && hasVisibleText(*name_) && hasVisibleText(*recipient_));
}

// Without a value the line is emptied and hidden, so it takes no room in the column; each new
// request starts by clearing it this way.
void ShareForm::showFailure(const std::optional<QString>& failure) {
    failure_->setText(failure.value_or(QString()));
    failure_->setVisible(failure.has_value());
}

void ShareForm::prepare() {
    // One request at a time: working_ is set before the model is called and cleared only in the
    // answer, so a second press in between does nothing.
    if (working_)
        return;
    working_ = true;
    showFailure(std::nullopt);
    refreshButtons();
    // The answer may arrive after the form is destroyed. The QPointer is null by then, where a
    // captured this would dangle.
    QPointer<ShareForm> form(this);
    model_.shareThing(entry_.tracker().id, recipient_->text().toStdString(),
                      name_->text().toStdString(),
                      [form](std::variant<SharedLink, CloudError> answer) {
                          if (!form)
                              return;
                          // Cleared before refreshButtons runs below; otherwise Prepare would stay
                          // disabled after a failure and the user could not try again.
                          form->working_ = false;
                          if (const auto* link = std::get_if<SharedLink>(&answer))
                              form->becomeReady(*link);
                          else
                              form->showFailure(fromStd(
                                  form->model_.shareErrorMessage(std::get<CloudError>(answer))));
                          form->refreshButtons();
                      });
}

// The order matters: link_ feeds makeReady, and makeReady creates copied_ and closeButton_, which
// are used right after it.
void ShareForm::becomeReady(const SharedLink& link) {
    link_ = link;
    ready_ = makeReady();
    // A link copied from a row of the intro counts too, so the note may show from the start.
    copied_->setVisible(copiedOnce_);
    intro_->hide();
    column_->insertWidget(0, ready_);
    // Hiding the intro takes the focus from its fields. The ready part's keys work only with the
    // focus inside it, so Close receives it.
    closeButton_->setFocus();
}

void ShareForm::copy(const QString& text) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(text);
    copiedOnce_ = true;
    // Null while the intro is shown; copiedOnce_ then remembers the copy until the note exists.
    if (copied_)
        copied_->show();
}

// Nothing is stopped until the alert's action is confirmed. The callback owns a copy of the link,
// because the row that opened the alert may be rebuilt while it is up.
void ShareForm::askStop(const SharedLink& link) {
    const QString title =
        fromStd(environment_.phrases().sentence("share.stopTitle", {link.recipient}));
    stopDialog_ = openDestructiveAlert(this, environment_,
                                       {title, environment_.text("share.stopMessage"),
                                        environment_.text("book.cancel"),
                                        environment_.text("share.stopAction")},
                                       [this, link] { stop(link); });
}

void ShareForm::stop(const SharedLink& link) {
    showFailure(std::nullopt);
    // Recorded before the rebuild, so that the new row already has its Stop disabled while the
    // request runs.
    stopping_.insert(link.id);
    refreshShares();
    QPointer<ShareForm> form(this);
    model_.cloud().stopSharing(link, [form, id = link.id](const std::optional<CloudError>& error) {
        if (!form)
            return;
        // Erased on success and on failure alike, before the rebuild: after a failure the model
        // may still list the share, and its Stop has to work again.
        form->stopping_.erase(id);
        if (error)
            form->showFailure(fromStd(form->model_.shareErrorMessage(*error)));
        form->refreshShares();
    });
}

} // namespace norvalle
