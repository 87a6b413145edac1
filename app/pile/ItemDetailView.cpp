/*
 * Shows one thing in a dialog by putting a fresh content widget into a single column: either the
 * form that edits the thing or the form that answers the session's open question. Signals of the
 * model and the session lead to refresh, which looks both up again and rebuilds only when nothing
 * is built or the question is another one. A rebuild is clear followed by build; the member
 * pointers reach into the current content, so clear must reset them before build sets them. The
 * model's error line takes its own, direct path.
 */
#include "app/pile/ItemDetailView.hpp"

#include "app/editor/SingleLineField.hpp"
#include "app/editor/ThingForm.hpp"
#include "app/model/AppModel.hpp"
#include "app/model/session/AppSession.hpp"
#include "app/pile/AlreadyDoneForm.hpp"
#include "app/pile/BookingForm.hpp"
#include "app/pile/ChooseDayForm.hpp"
#include "app/pile/CoralText.hpp"
#include "app/pile/PresumedDoneForm.hpp"
#include "app/pile/ShareForm.hpp"
#include "app/presentation/gui/CategoryBadge.hpp"
#include "app/presentation/gui/CoalescedRefresh.hpp"
#include "app/presentation/gui/LookFollowing.hpp"
#include "app/presentation/gui/PlainLabel.hpp"
#include "app/presentation/gui/SheetHeight.hpp"
#include "app/presentation/gui/ShellLook.hpp"
#include "app/presentation/gui/ThingTitle.hpp"

#include <QDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>
#include <algorithm>

namespace norvalle {

namespace {

constexpr int detailPadding = 24;
constexpr int thingFormWidth = 600;
constexpr int questionPaneWidth = 460;

} // namespace

ItemDetailView::ItemDetailView(AppModel& model, const ViewEnvironment& environment,
                               const FormRules& rules, std::filesystem::path resources,
                               std::string trackerId, QWidget* parent)
    : QWidget(parent), model_(model), environment_(environment), rules_(rules),
      resources_(std::move(resources)), trackerId_(std::move(trackerId)),
      column_(new QVBoxLayout(this)) {
    column_->setContentsMargins(0, 0, 0, 0);
    followFont(*this, environment_, TextStyle::body);
    setAutoFillBackground(true);
    followLook(*this, environment_, [this] { applyLook(*this, environment_); });
    // Once every part took the new text size, the sheet grows or shrinks with it.
    whenLookChanges(*this, environment_, [this] {
        QMetaObject::invokeMethod(this, &ItemDetailView::fitSheet, Qt::QueuedConnection);
    });
    auto* refreshes = new CoalescedRefresh(*this, [this] { refresh(); });
    refreshes->follow(model_, &AppModel::stateChanged);
    refreshes->follow(model_, &AppModel::todayOverrideChanged);
    refreshes->follow(model_.session(), &AppSession::thingQuestionChanged);
    // The error line follows at once: a refusal shows while its form stays as it is.
    connect(&model_, &AppModel::errorMessageChanged, this, [this] { refreshError(); });
    refresh();
}

void ItemDetailView::close() {
    if (model_.errorMessage())
        model_.setErrorMessage(std::nullopt);
    if (auto* dialog = qobject_cast<QDialog*>(window()))
        dialog->reject();
}

void ItemDetailView::keyPressEvent(QKeyEvent* event) {
    // Escape would reject the dialog without clearing the message: it closes here.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

// The thing form is measured without the padding: 600 less 24 on both sides leaves 552, and 48
// goes back onto the height, so a column of 700 asks for 748. For another form, or none, the cast
// gives null and the layout's own hint is used.
QSize ItemDetailView::sizeHint() const {
    const auto* thingForm = dynamic_cast<const ThingForm*>(form_);
    if (!thingForm)
        return QWidget::sizeHint();
    return {thingFormWidth,
            2 * detailPadding + thingForm->unscrolledHeight(thingFormWidth - 2 * detailPadding)};
}

void ItemDetailView::refresh() {
    const std::optional<Entry> entry = model_.entry(trackerId_);
    if (!entry) {
        clear();
        return;
    }
    // Two empty optionals compare equal, so the question alone cannot tell a shown thing form from
    // an emptied sheet; built_ does, and a thing that comes back is built again. While the
    // question stays the same the form is kept, and with it what the user has typed.
    if (built_ && question_ == model_.session().thingQuestion()) {
        // Only a question's pane has a title_; the thing form's window title comes through that
        // form's own signal.
        if (title_) {
            title_->setTracker(entry->tracker());
            setWindowTitle(QString::fromStdString(entry->tracker().title));
        }
        return;
    }
    clear();
    build(*entry);
}

void ItemDetailView::clear() {
    built_ = false;
    question_.reset();
    form_ = nullptr;
    error_ = nullptr;
    forWhom_ = nullptr;
    title_ = nullptr;
    if (content_) {
        // Hidden at once so it does not stand beside its successor, but deleted only back in the
        // event loop: a handler of the old form may still be running when a refresh gets here.
        content_->hide();
        content_->deleteLater();
        content_ = nullptr;
    }
}

void ItemDetailView::build(const Entry& entry) {
    built_ = true;
    question_ = model_.session().thingQuestion();
    content_ = new QWidget(this);
    auto* pane = new QVBoxLayout(content_);
    pane->setContentsMargins(detailPadding, detailPadding, detailPadding, detailPadding);
    if (!question_) {
        ThingForm::Actions actions;
        actions.onDone = [this] { close(); };
        auto* form = new ThingForm(model_, environment_, rules_,
                                   ThingFormState::Origin::edit(entry.tracker()), std::nullopt,
                                   std::move(actions), content_);
        form->setPictureFolder(resources_);
        openAtStart(*form->titleField());
        // The sheet bears the form's heading.
        setWindowTitle(form->windowTitle());
        connect(form, &QWidget::windowTitleChanged, this, &QWidget::setWindowTitle);
        form_ = form;
        pane->addWidget(form_);
        setFixedWidth(thingFormWidth);
    } else {
        pane->setSpacing(16);
        setWindowTitle(QString::fromStdString(entry.tracker().title));
        pane->addWidget(makeHeader(entry, content_));
        error_ = PlainLabel::wrapped(QString(), content_);
        followTextColor(*error_, environment_, coral);
        pane->addWidget(error_);
        // The line is new and empty, so it must take up a message the model already holds; the
        // signal for that one has passed.
        refreshError();
        form_ = makeQuestionForm(*question_, entry, content_);
        if (form_)
            pane->addWidget(form_);
        pane->addStretch(1);
        setFixedWidth(questionPaneWidth);
    }
    column_->addWidget(content_);
    // A child added to a visible parent starts out hidden, and a layout leaves hidden widgets out
    // of its size, so this must come before fitSheet measures.
    content_->show();
    fitSheet();
    if (form_)
        form_->setFocus();
}

void ItemDetailView::fitSheet() {
    QWidget* sheet = window();
    // A view that is its own window, or a sheet not yet open, keeps its size.
    if (sheet == this || !sheet->isVisible())
        return;
    // Centred over the window it was opened over, inside the screen with its title bar.
    const QWidget* over = sheet->parentWidget() ? sheet->parentWidget()->window() : nullptr;
    fitToContentHeight(*sheet, over ? *over : *sheet);
}

// Sets title_ and, only when the model gives a name, forWhom_. Both widgets live inside the
// content, which is why clear forgets them together with it.
QWidget* ItemDetailView::makeHeader(const Entry& entry, QWidget* parent) {
    auto* header = new QWidget(parent);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    row->addWidget(new CategoryBadge(environment_, entry.tracker().category, 44, header), 0,
                   Qt::AlignVCenter);
    auto* names = new QVBoxLayout;
    names->setSpacing(2);
    title_ = new ThingTitle(environment_, entry.tracker(), header);
    title_->setTitleFont(sheetTitleFont);
    names->addWidget(title_);
    if (const std::optional<std::string> name = model_.forWhomName(entry.tracker())) {
        forWhom_ = PlainLabel::wrapped(
            QString::fromStdString(environment_.phrases().sentence("detail.forWhom", {*name})),
            header);
        followTextColor(*forWhom_, environment_, coral);
        names->addWidget(forWhom_);
    }
    row->addLayout(names, 1);
    return header;
}

QWidget* ItemDetailView::makeQuestionForm(ThingQuestion question, const Entry& entry,
                                          QWidget* parent) {
    auto closeSheet = [this] { close(); };
    switch (question) {
    case ThingQuestion::presumedDone:
        return new PresumedDoneForm(model_, environment_, entry, closeSheet, parent);
    case ThingQuestion::alreadyDone:
        return new AlreadyDoneForm(model_, environment_, entry, closeSheet, parent);
    case ThingQuestion::share:
        return new ShareForm(model_, environment_, entry, closeSheet, parent);
    case ThingQuestion::book:
        return new BookingForm(model_, environment_, entry, closeSheet, parent);
    case ThingQuestion::chooseDay:
        return new ChooseDayForm(model_, environment_, entry, closeSheet, parent);
    }
    // Reached only by a value outside the cases above; build then shows the header without a form.
    return nullptr;
}

void ItemDetailView::refreshError() {
    if (!error_)
        return;
    const std::optional<std::string>& message = model_.errorMessage();
    error_->setText(QString::fromStdString(message.value_or("")));
    // An explicitly hidden child stays hidden when its parent is shown, so without a message the
    // line takes no room in the pane.
    error_->setVisible(message.has_value());
}

} // namespace norvalle
