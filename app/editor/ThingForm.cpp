// The thing form's frame: the column in its scroll area, the heading with the kind
// menu, the assistant's banner, the preview, the note, the buttons and the keys.
#include "app/editor/ThingForm.hpp"

#include "app/editor/DayPicker.hpp"
#include "app/editor/FormTexts.hpp"
#include "app/editor/RoundedBox.hpp"
#include "app/editor/StepHeading.hpp"
#include "app/model/AppModel.hpp"
#include "app/model/session/AppSession.hpp"
#include "app/presentation/gui/CategorySymbol.hpp"
#include "app/presentation/gui/CoalescedRefresh.hpp"
#include "app/presentation/gui/DestructiveAlert.hpp"
#include "app/presentation/gui/Fonts.hpp"
#include "app/presentation/gui/LookFollowing.hpp"
#include "app/presentation/gui/PlainLabel.hpp"
#include "app/presentation/gui/PlainMenuText.hpp"
#include "app/presentation/gui/Symbols.hpp"

#include <QAbstractButton>
#include <QActionGroup>
#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

namespace norvalle {
namespace {

QString q(const std::string& text) {
    return QString::fromStdString(text);
}

QColor secondaryText(const ViewEnvironment& env) {
    return env.scheme() == ColorScheme::dark ? QColor(255, 255, 255, 160) : QColor(0, 0, 0, 140);
}

// The heading beside the kind menu while both fit on one row, under it otherwise.
class HeadingRow final : public QWidget {
public:
    HeadingRow(QWidget* menu, QLabel* text, int headingMinWidth, QWidget* parent)
        : QWidget(parent), menu_(menu), text_(text), headingMinWidth_(headingMinWidth) {
        layout_ = new QBoxLayout(QBoxLayout::LeftToRight, this);
        layout_->setContentsMargins(0, 0, 0, 0);
        layout_->setSpacing(10);
        layout_->addWidget(menu_, 0, Qt::AlignLeft | Qt::AlignVCenter);
        layout_->addWidget(text_, 1);
        arrange(width());
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        arrange(width());
    }

private:
    void arrange(int width) {
        const int needed = menu_->sizeHint().width() + 10 + headingMinWidth_;
        // A margin before going back to one row: the stacked heading may take the room
        // a scroll bar leaves, and must not flip back and forth with it.
        const bool oneRow = oneRow_ ? width >= needed : width >= needed + 24;
        if (oneRow == oneRow_)
            return;
        oneRow_ = oneRow;
        // Laid out on the next turn, never from inside a layout pass, as last decided.
        QMetaObject::invokeMethod(
            this,
            [this] {
                layout_->setDirection(oneRow_ ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
                layout_->setSpacing(oneRow_ ? 10 : 6);
                layout_->setAlignment(menu_,
                                      oneRow_ ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignLeft);
            },
            Qt::QueuedConnection);
    }

    QWidget* menu_;
    QLabel* text_;
    bool oneRow_ = true;
    int headingMinWidth_;
    QBoxLayout* layout_;
};

} // namespace

ThingForm::ThingForm(AppModel& model, const ViewEnvironment& environment, const FormRules& rules,
                     ThingFormState::Origin origin, std::optional<ProposedAnswers> proposed,
                     Actions actions, QWidget* parent)
    : QWidget(parent), model_(model), environment_(environment), actions_(std::move(actions)),
      state_(std::make_unique<ThingFormState>(model, *environment.texts, rules, std::move(origin),
                                              std::move(proposed))) {
    state_->open();
    // Every control inherits the body text at the chosen size.
    followFont(*this, environment_, TextStyle::body);

    auto* outer = new QVBoxLayout(this);
    outer->setSpacing(18);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // A column wider than a narrow form scrolls rather than being cut.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto* questions = new QWidget(scroll);
    questions->setAutoFillBackground(false);
    auto* column = new QVBoxLayout(questions);
    column->setContentsMargins(4, 0, 4, 0);
    column->setSpacing(18);
    column->addWidget(makeHeading());
    column->addWidget(makeBanner());
    catalogNote_ = new RoundedBox(environment_, ColorTokens::creamDeep, 10, questions);
    column->addWidget(catalogNote_);
    makeWhat(column);
    makeWho(column);
    makeRecurs(column);
    makeOften(column);
    makeAppointment(column);
    makeWait(column);
    makeDate(column);
    preview_ = new RoundedBox(environment_, ColorTokens::cream, 10, questions);
    column->addWidget(preview_);
    outOfRange_ = PlainLabel::wrapped(environment_.text("add.dateOutOfRange"), questions);
    followTextColor(*outOfRange_, environment_,
                    [](const ViewEnvironment& env) { return env.color(ColorTokens::coralText); });
    column->addWidget(outOfRange_);
    column->addWidget(makeNote());
    column->addStretch(1);
    scroll->setWidget(questions);
    outer->addWidget(scroll, 1);
    outer->addWidget(makeButtons());

    state_->onChange([this] { refresh(); });
    // The people, the thing's entry and today may change while the form is open.
    auto* modelChanges = new CoalescedRefresh(*this, [this] { refresh(); });
    modelChanges->follow(model_, &AppModel::stateChanged);
    modelChanges->follow(model_, &AppModel::todayOverrideChanged);
    refresh();
    moveFocus(state_->focusTarget());
}

ThingForm::~ThingForm() = default;

QWidget* ThingForm::makeHeading() {
    headingText_ = PlainLabel::wrapped({}, this);
    followLook(*headingText_, environment_, [this] {
        QFont font = environment_.type().font(TextStyle::title2, QFont::Black);
        font.setFamily(QStringLiteral("Bricolage Grotesque"));
        font.setPointSizeF(font.pointSizeF() * 20.0 / 17.0);
        headingText_->setFont(font);
    });
    kind_ = new QToolButton(this);
    kind_->setPopupMode(QToolButton::InstantPopup);
    kind_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    kind_->setToolTip(environment_.text("add.kindMenu"));
    kind_->setAccessibleName(environment_.text("add.kindMenu"));
    auto* menu = new QMenu(kind_);
    kind_->setMenu(menu);
    // Made afresh each time it opens: the kinds may have changed meanwhile.
    connect(menu, &QMenu::aboutToShow, this, [this, menu] {
        menu->clear();
        auto* kinds = new QActionGroup(menu);
        kinds->setExclusive(true);
        for (const std::string& id : environment_.styles->allIds()) {
            const CategoryStyles::Style style = environment_.styles->style(id);
            QAction* action = menu->addAction(plainMenuText(q(style.name)));
            action->setCheckable(true);
            action->setChecked(id == state_->answers().category);
            kinds->addAction(action);
            connect(action, &QAction::triggered, this,
                    [this, id] { state_->edit([&](FormAnswers& a) { a.category = id; }); });
        }
        menu->addSeparator();
        connect(menu->addAction(plainMenuText(environment_.text("types.addMenu"))),
                &QAction::triggered, this,
                [this] { model_.session().setTypesSheet(TypesSheetMode::create); });
        connect(menu->addAction(plainMenuText(environment_.text("types.manage"))),
                &QAction::triggered, this,
                [this] { model_.session().setTypesSheet(TypesSheetMode::manage); });
    });
    const int headingMinWidth = int(environment_.type().scaled(150));
    whenLookChanges(*this, environment_, [this] { refreshHeading(); });
    return new HeadingRow(kind_, headingText_, headingMinWidth, this);
}

QWidget* ThingForm::makeBanner() {
    banner_ = new QWidget(this);
    auto* column = new QVBoxLayout(banner_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    auto* line = new QHBoxLayout;
    auto* sparkles = new QLabel(banner_);
    if (environment_.symbols)
        sparkles->setPixmap(QPixmap::fromImage(environment_.symbols->image(
            "sparkles", environment_.color(ColorTokens::petrol), 16, devicePixelRatioF())));
    assistLine_ = PlainLabel::wrapped({}, banner_);
    followFont(*assistLine_, environment_, TextStyle::callout);
    followTextColor(*assistLine_, environment_, secondaryText);
    line->addWidget(sparkles, 0, Qt::AlignTop);
    line->addWidget(assistLine_, 1);
    column->addLayout(line);
    const auto indented = [&](QWidget* widget) {
        auto* row = new QHBoxLayout;
        row->setContentsMargins(28, 0, 0, 0);
        row->addWidget(widget, widget->inherits("QLabel") ? 1 : 0);
        if (!widget->inherits("QLabel"))
            row->addStretch(1);
        column->addLayout(row);
    };
    const auto linkButton = [&](const char* key, std::function<void()> action) {
        auto* button = new QPushButton(plainMenuText(environment_.text(key)), banner_);
        button->setFlat(true);
        button->setAutoDefault(false);
        button->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
        followLook(*button, environment_, [this, button] {
            QPalette palette = button->palette();
            palette.setColor(QPalette::ButtonText, environment_.color(ColorTokens::petrol));
            button->setPalette(palette);
        });
        connect(button, &QPushButton::clicked, this, std::move(action));
        return button;
    };
    if (actions_.offer) {
        const std::string offer =
            environment_.phrases().sentence("add.assistOffer", {actions_.offer->title});
        auto* text = PlainLabel::wrapped(q(offer), banner_);
        followTextColor(*text, environment_, secondaryText);
        indented(text);
        indented(linkButton("add.assistTakeOffer", [this] { actions_.offer->take(); }));
    }
    if (actions_.ownInstead)
        indented(linkButton("add.assistOwnInstead", [this] { actions_.ownInstead(); }));
    return banner_;
}

StepHeading* ThingForm::addStep(QVBoxLayout* column, FormStep step, const char* question) {
    auto* heading = new StepHeading(environment_, environment_.text(question), this);
    column->addWidget(heading);
    steps_[step] = heading;
    headings_[step] = heading;
    return heading;
}

QWidget* ThingForm::makeNote() {
    auto* heading = new StepHeading(environment_, environment_.text("add.noteQuestion"), this);
    note_ = new QPlainTextEdit(heading);
    note_->setTabChangesFocus(true);
    note_->setAccessibleName(environment_.text("add.noteQuestion"));
    followFont(*note_, environment_, TextStyle::body);
    followLook(*note_, environment_,
               [this] { note_->setFixedHeight(int(environment_.type().scaled(72))); });
    note_->setPlainText(q(state_->answers().noteText));
    // The raw text keeps no-break spaces as typed; a paragraph ends in a line break.
    connect(note_, &QPlainTextEdit::textChanged, this, [this] {
        QString raw = note_->document()->toRawText();
        raw.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
        raw.replace(QChar::LineSeparator, QLatin1Char('\n'));
        state_->edit([&](FormAnswers& a) { a.noteText = raw.toStdString(); });
    });
    heading->content()->addWidget(note_);
    for (const char* key : {"add.notePlaceholder", "add.noteHelp"}) {
        auto* help = PlainLabel::wrapped(environment_.text(key), heading);
        followFont(*help, environment_, TextStyle::callout);
        followTextColor(*help, environment_, secondaryText);
        heading->content()->addWidget(help);
    }
    headings_[FormStep::note] = heading;
    steps_[FormStep::note] = heading;
    return heading;
}

QWidget* ThingForm::makeButtons() {
    auto* row = new QWidget(this);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    const auto button = [&](const QString& text) {
        auto* made = new QPushButton(plainMenuText(text), row);
        // Return reaches the form, which saves only through the save button's rule.
        made->setAutoDefault(false);
        line->addWidget(made);
        return made;
    };
    if (state_->isNew()) {
        QPushButton* back = button(environment_.text("add.back"));
        if (environment_.symbols)
            back->setIcon(QPixmap::fromImage(environment_.symbols->image(
                "chevron.left", environment_.color(ColorTokens::petrol), 14, devicePixelRatioF())));
        connect(back, &QPushButton::clicked, this, [this] {
            if (actions_.onBack)
                actions_.onBack();
        });
    } else {
        QPushButton* remove = button(environment_.text("edit.delete"));
        followLook(*remove, environment_, [this, remove] {
            QPalette palette = remove->palette();
            palette.setColor(QPalette::ButtonText, environment_.color(ColorTokens::coralText));
            remove->setPalette(palette);
        });
        connect(remove, &QPushButton::clicked, this, [this] { askDelete(); });
        connect(button(environment_.text("share.menu")), &QPushButton::clicked, this,
                [this] { state_->share(); });
    }
    line->addStretch(1);
    cancel_ = button(environment_.text("add.cancel"));
    connect(cancel_, &QPushButton::clicked, this, [this] { cancel(); });
    save_ = button(environment_.text(state_->isNew() ? "add.save" : "edit.save"));
    followLook(*save_, environment_, [this] {
        QPalette palette = save_->palette();
        palette.setColor(QPalette::Button, environment_.color(ColorTokens::accentFill));
        palette.setColor(QPalette::ButtonText, environment_.color(ColorTokens::onAccentFill));
        save_->setPalette(palette);
    });
    connect(save_, &QPushButton::clicked, this, [this] { save(); });
    return row;
}

void ThingForm::refresh() {
    const ThingDraft draft = state_->draft();
    const std::vector<FormStep> asked = state_->steps(draft);
    for (const auto& [step, widget] : steps_) {
        if (step != FormStep::note)
            widget->setVisible(std::find(asked.begin(), asked.end(), step) != asked.end());
    }
    refreshHeading();
    banner_->setVisible(state_->isAssisted());
    if (state_->isAssisted()) {
        const AssistTitle line = assistTitle(*state_, bool(actions_.ownInstead));
        assistLine_->setText(q(line.text) + (line.warns ? QStringLiteral(" \u26a0") : QString()));
        assistLine_->setAccessibleDescription(line.warns ? environment_.text("add.assistGuess")
                                                         : QString());
    }
    const auto note = state_->catalogNote();
    catalogNote_->setVisible(note.has_value());
    if (note)
        catalogNote_->setText(q(note->text));

    const FormAnswers& a = state_->answers();
    if (title_->text() != q(a.title)) {
        const QSignalBlocker blocker(title_);
        title_->setText(q(a.title));
    }
    headings_[FormStep::what]->setGuess(state_->titleIsGuess());
    refreshPeople();
    {
        const QSignalBlocker blocker(recurs_);
        recurs_->button(a.recurs ? 1 : 0)->setChecked(true);
        headings_[FormStep::recurs]->setGuess(state_->comesBackIsGuess());
        const QSignalBlocker modeBlocker(appointment_);
        appointment_->button(a.mode == Mode::appointment ? 1 : 0)->setChecked(true);
        headings_[FormStep::appointment]->setGuess(state_->modeIsGuess());
    }
    refreshOften();
    refreshWait();
    refreshDate();

    const auto sentence = state_->previewSentence(draft);
    preview_->setVisible(sentence.has_value());
    if (sentence)
        preview_->setText(q(*sentence));
    outOfRange_->setVisible(!ThingFormState::isWithinStoredRange(draft));
    save_->setEnabled(state_->canSave());
}

void ThingForm::refreshHeading() {
    headingText_->setText(q(headingText(*state_)));
    const std::string& category = state_->answers().category;
    const CategoryStyles::Style style = environment_.styles->style(category);
    kind_->setText(plainMenuText(q(style.name)));
    kind_->setAccessibleDescription(q(style.name));
    const double side = 18;
    const double ratio = devicePixelRatioF();
    QPixmap icon(QSize(int(side * ratio), int(side * ratio)));
    icon.setDevicePixelRatio(ratio);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    if (environment_.symbols)
        painter.drawImage(
            QRectF(0, 0, side, side),
            environment_.symbols->image(categorySymbol(*environment_.styles, category),
                                        environment_.categoryColor(category), side, ratio));
    if (state_->categoryIsGuess())
        painter.drawPixmap(QPointF(side * 0.45, side * 0.45),
                           guessMark(environment_, side * 0.55, ratio));
    painter.end();
    kind_->setIcon(icon);
    kind_->setToolTip(state_->categoryIsGuess()
                          ? environment_.text("add.kindMenu") + QStringLiteral("\n") +
                                environment_.text("add.assistGuess")
                          : environment_.text("add.kindMenu"));
}

void ThingForm::moveFocus(std::optional<FormField> field) {
    if (!field)
        return;
    QWidget* target = nullptr;
    switch (*field) {
    case FormField::title:
        target = title_;
        break;
    case FormField::within:
        target = within_;
        break;
    case FormField::before:
        target = before_;
        break;
    case FormField::lastOn:
        target = lastOn_;
        break;
    case FormField::lastAgo:
        target = lastAgo_;
        break;
    case FormField::note:
        target = note_;
        break;
    }
    if (target)
        target->setFocus(Qt::OtherFocusReason);
}

void ThingForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The answers were filled when the form was made; showing it again changes nothing.
    if (!focusedOnce_) {
        focusedOnce_ = true;
        moveFocus(state_->focusTarget());
    }
}

void ThingForm::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The note keeps its Return for its own lines.
        if (note_->hasFocus())
            break;
        event->accept();
        save();
        return;
    case Qt::Key_Escape:
        event->accept();
        cancel();
        return;
    default:
        break;
    }
    QWidget::keyPressEvent(event);
}

void ThingForm::save() {
    if (!state_->canSave())
        return;
    state_->save();
    if (actions_.onDone)
        actions_.onDone();
}

void ThingForm::cancel() {
    if (actions_.onDone)
        actions_.onDone();
}

void ThingForm::askDelete() {
    DestructiveAlert alert;
    alert.title = q(deleteConfirmTitle(*state_));
    alert.message = environment_.text("edit.deleteMessage");
    alert.cancel = environment_.text("add.cancel");
    alert.confirm = environment_.text("edit.delete");
    openDestructiveAlert(this, alert, [this] {
        state_->deleteThing();
        if (actions_.onDone)
            actions_.onDone();
    });
}

} // namespace norvalle
