/*
 * Builds the sheet that creates, edits or just shows a calendar event, and keeps draft_ in step
 * with its fields until it is saved. An empty event_ means a new event, and canEdit_ decides
 * whether the fields are enabled and whether the save and delete buttons exist. The fields'
 * signals write into draft_; save() hands it to the model and closes on success, while errors come
 * back through the model's message. The content sits in a scroll area that reports its changes of
 * height, and growToContent() answers them by enlarging the window.
 */
#include "app/pile/EventEditorSheet.hpp"

#include "app/editor/DateTypingNote.hpp"
#include "app/editor/SingleLineField.hpp"
#include "app/items/CancelledEvent.hpp"
#include "app/model/AppModel.hpp"
#include "app/model/agenda/OwnAgendaEvents.hpp"
#include "app/pile/CoralText.hpp"
#include "app/pile/EventEditorDraft.hpp"
#include "app/pile/WallMomentPicker.hpp"
#include "app/presentation/TimeOfDayPattern.hpp"
#include "app/presentation/gui/CalendarColor.hpp"
#include "app/presentation/gui/CategorySymbol.hpp"
#include "app/presentation/gui/LookFollowing.hpp"
#include "app/presentation/gui/PlainLabel.hpp"
#include "app/presentation/gui/PlainMenuText.hpp"
#include "app/presentation/gui/ProminentButton.hpp"
#include "app/presentation/gui/QtLocale.hpp"
#include "app/presentation/gui/QtTimeFormat.hpp"
#include "app/presentation/gui/SheetHeight.hpp"
#include "app/presentation/gui/ShellLook.hpp"
#include "app/presentation/gui/SymbolLabel.hpp"
#include "app/presentation/gui/Symbols.hpp"
#include "core/text/UnicodeText.hpp"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialog>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QShortcut>
#include <QVBoxLayout>
#include <functional>

namespace norvalle {

namespace {

// The content gets the width less both paddings: 480 - 2 * 24 = 432.
constexpr int sheetWidth = 480;
constexpr int sheetPadding = 24;
constexpr int sheetSpacing = 16;

// None for a new event; the sheet tells new from existing by this throughout.
std::optional<AgendaEvent> eventOf(const EventSheet& sheet) {
    if (const auto* edit = std::get_if<EventSheet::Edit>(&sheet.value))
        return edit->event;
    return std::nullopt;
}

QLineEdit* lineField(QWidget* parent) {
    auto* field = new QLineEdit(parent);
    // Stored titles and places may be longer than a line edit takes by default.
    field->setMaxLength(1 << 20);
    return field;
}

// A one-line field keeps a pasted line break: it is no part of a title or a place.
std::string typed(const QLineEdit& field) {
    return field.text().remove('\n').remove('\r').toStdString();
}

// The pickers work in wall readings and the draft in instants. This and momentOf() convert between
// the two, and must be given the same calendar to agree.
LocalDateTime wallReading(const DayBridge& calendar, Instant moment) {
    return {calendar.day(moment), calendar.wallTime(moment).minutes};
}

Instant momentOf(const DayBridge& calendar, const LocalDateTime& wall) {
    return calendar.moment(WallTime{wall.minutes}, calendar.noon(wall.date));
}

// A key that presses `button` while the focus is inside `owner`, and only while the
// button is enabled.
void bindKey(QWidget& owner, QPushButton* button, Qt::Key key) {
    auto* shortcut = new QShortcut(QKeySequence(key), &owner);
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    // The button is the connection's context, so the key stops calling it once the button is
    // destroyed.
    QObject::connect(shortcut, &QShortcut::activated, button, [button] {
        if (button->isEnabled())
            button->click();
    });
}

// The sheet's body asks for its content's height at the sheet's inner width, so that the
// sheet opens as tall as its wrapped texts and scrolls only what the screen cannot hold.
// A change of its content's height is told to the layouts around it, and then to
// `grown`, once the content is laid out again.
class ContentTallScrollArea final : public QScrollArea {
public:
    ContentTallScrollArea(int contentWidth, std::function<void()> grown, QWidget* parent)
        : QScrollArea(parent), contentWidth_(contentWidth), grown_(std::move(grown)) {}

    // The scroll area takes ownership of the content. The filter is what lets eventFilter() see
    // the content's layout requests.
    void setContent(QWidget* content) {
        setWidget(content);
        content->installEventFilter(this);
    }

    QSize sizeHint() const override {
        if (!widget())
            return QScrollArea::sizeHint();
        // Wrapped texts get taller as they get narrower, so the height is asked for at the fixed
        // inner width; a plain size hint would not take that width into account.
        const int height = widget()->hasHeightForWidth() ? widget()->heightForWidth(contentWidth_)
                                                         : widget()->sizeHint().height();
        return {contentWidth_, height};
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == widget() && event->type() == QEvent::LayoutRequest) {
            updateGeometry();
            // The filter runs before the content has handled its own layout request, so a direct
            // call would measure the old layout. The queued call comes on a later turn of the
            // event loop, and is dropped if the scroll area is gone by then.
            QMetaObject::invokeMethod(this, grown_, Qt::QueuedConnection);
        }
        // Passed on to the base class, whose own handling of the content relies on seeing these
        // events.
        return QScrollArea::eventFilter(watched, event);
    }

private:
    int contentWidth_;
    std::function<void()> grown_;
};

} // namespace

// event_ is read from sheet_, canEdit_ from event_, and draft_ from sheet_ after the argument was
// moved into it. Members are initialised in the order of their declaration, so the class must
// declare them in this order. A new event can be edited; an existing one only when the model
// counts it as the user's own.
EventEditorSheet::EventEditorSheet(AppModel& model, const ViewEnvironment& environment,
                                   const CalendarService& calendars, EventSheet sheet,
                                   QWidget* parent)
    : QWidget(parent), model_(model), environment_(environment), calendars_(calendars),
      sheet_(std::move(sheet)), event_(eventOf(sheet_)),
      canEdit_(!event_ || model_.isOwnEvent(*event_)),
      draft_(openingDraft(sheet_, model_.deviceCalendar())) {
    // A new event goes to the main agenda's calendar, else to the app's own agenda; an
    // existing one stays in its calendar.
    if (!event_)
        draft_.calendarId = model_.mainAgendaCalendarId().value_or(OwnAgendaEvents::calendarId);

    setFixedWidth(sheetWidth);
    followFont(*this, environment_, TextStyle::body);
    setAutoFillBackground(true);
    followLook(*this, environment_, [this] { applyLook(*this, environment_); });
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(sheetPadding, sheetPadding, sheetPadding, sheetPadding);
    outer->setSpacing(sheetSpacing);
    // Everything above the buttons scrolls where the screen is too short for it, so that
    // a long error never squeezes the fields.
    auto* scroll = new ContentTallScrollArea(
        sheetWidth - 2 * sheetPadding, [this] { growToContent(); }, this);
    // The content takes the viewport's width, so its texts wrap there and no horizontal bar is
    // needed.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* body = new QWidget(scroll);
    body->setAutoFillBackground(false);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(sheetSpacing);
    column->addWidget(makeHeader(body));
    // An event its organiser called off says so before anything else of it.
    if (showsCancelledEvent(event_ ? &*event_ : nullptr)) {
        cancelledNote_ = PlainLabel::wrapped(environment_.text("event.cancelled"), body);
        followTextColor(*cancelledNote_, environment_, coral);
        column->addWidget(cancelledNote_);
    }
    column->addWidget(makeFields(body));
    // canEdit_ is false only with an existing event, so event_ can be read here without a test.
    if (!canEdit_) {
        note_ = PlainLabel::wrapped(
            QString::fromStdString(model_.readOnlyEventReason(*event_, false)), body);
        followTextColor(*note_, environment_, secondaryTextColor);
        column->addWidget(note_);
    }
    // Made even when there is no error, so that a message arriving later has its place;
    // refreshError() shows and hides it.
    error_ = PlainLabel::wrapped(QString(), body);
    followTextColor(*error_, environment_, coral);
    column->addWidget(error_);
    // Takes up spare height, so the fields stay together at the top.
    column->addStretch(1);
    scroll->setContent(body);
    // This is the scroll area, not the content; growToContent() reaches the content through its
    // widget().
    body_ = scroll;
    outer->addWidget(scroll, 1);
    outer->addLayout(makeButtons());
    // Must follow makeButtons(), which creates the buttons the keys press.
    bindKeys();

    showDraft();
    refreshSave();
    // Also run at opening, as the model may already hold a message when the sheet is built.
    refreshError();
    refreshCalendarName();
    connect(&model_, &AppModel::errorMessageChanged, this, [this] { refreshError(); });
    connect(&model_, &AppModel::maskedForCaptureChanged, this, [this] { refreshCalendarName(); });
    if (canEdit_)
        titleField_->setFocus();
}

// Clears the message so that it does not outlive the sheet, then rejects the dialog. Saving and
// deleting end here too, so the dialog's result does not tell whether anything was changed.
// Without a dialog around the sheet, only the message is cleared.
void EventEditorSheet::close() {
    if (model_.errorMessage())
        model_.setErrorMessage(std::nullopt);
    if (auto* dialog = qobject_cast<QDialog*>(window()))
        dialog->reject();
}

QWidget* EventEditorSheet::makeHeader(QWidget* body) {
    auto* header = new QWidget(body);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    const QColor tint =
        event_ ? calendarColor(event_->calendarColor) : environment_.color(ColorTokens::petrol);
    symbol_ = new SymbolLabel(environment_, "calendar", tint, 0, header);
    heading_ = new PlainLabel(
        environment_.text(!event_ ? "event.newTitle"
                                  : (canEdit_ ? "event.editTitle" : "event.viewTitle")),
        header);
    heading_->setWordWrap(true);
    setWindowTitle(heading_->text());
    followLook(*header, environment_, [this, tint] {
        QFont font("Bricolage Grotesque");
        font.setPointSizeF(environment_.type().scaled(20));
        font.setWeight(QFont::ExtraBold);
        heading_->setFont(font);
        // An event's calendar colour stays as it was when the sheet was built, while petrol is
        // read again here because it belongs to the look.
        const QColor color = event_ ? tint : environment_.color(ColorTokens::petrol);
        symbol_->draw(color, symbolSideFor(environment_.type().font(TextStyle::title2)));
    });
    row->addWidget(symbol_, 0, Qt::AlignVCenter);
    row->addWidget(heading_, 1, Qt::AlignVCenter);
    return header;
}

QWidget* EventEditorSheet::makeFields(QWidget* body) {
    fields_ = new QWidget(body);
    auto* form = new QFormLayout(fields_);
    form->setContentsMargins(0, 0, 0, 0);
    const QLocale locale = toQLocale(environment_.phrases().locale());
    // Each row's label names its control for accessibility.
    const auto addRow = [this, form](const char* key, QWidget* control) {
        QLabel* label = PlainLabel::wrapped(environment_.text(key), fields_);
        label->setBuddy(control);
        form->addRow(label, control);
    };

    titleField_ = lineField(fields_);
    addRow("event.title", titleField_);
    allDay_ = new QCheckBox(fields_);
    addRow("event.allDay", allDay_);
    const QString timeFormat = qtTimeFormat(timeOfDayPattern(environment_.phrases().locale()));
    const auto addPickerRow = [&](const char* key, WallMomentPicker* picker) {
        addRow(key, picker);
        // Under the field, across the form: a hidden row takes no room.
        form->addRow(new DateTypingNote(*picker, picker->typing(), environment_, fields_));
    };
    start_ = new WallMomentPicker(locale, timeFormat, fields_);
    addPickerRow("event.start", start_);
    end_ = new WallMomentPicker(locale, timeFormat, fields_);
    addPickerRow("event.end", end_);
    place_ = lineField(fields_);
    addRow("event.location", place_);
    calendarName_ = PlainLabel::wrapped(QString(), fields_);
    addRow("event.calendar", calendarName_);
    addBookingRow(*fields_, *form);
    addSpanRow(*fields_, *form);
    followRowWrap(*fields_, *form, environment_);
    // Disabling the parent disables the controls inside it, so the rows need no read-only case of
    // their own.
    fields_->setEnabled(canEdit_);

    // The title also refreshes the save button, because an empty title blocks saving; the place
    // has no such rule and only goes into the draft.
    connect(titleField_, &QLineEdit::textChanged, this, [this] {
        draft_.title = typed(*titleField_);
        refreshSave();
    });
    connect(place_, &QLineEdit::textChanged, this, [this] { draft_.location = typed(*place_); });
    connect(allDay_, &QCheckBox::toggled, this, [this](bool on) { allDayToggled(on); });
    connect(start_, &QDateTimeEdit::dateTimeChanged, this, [this] { startMoved(); });
    connect(end_, &QDateTimeEdit::dateTimeChanged, this, [this] { endMoved(); });
    return fields_;
}

// Adds a row only when the event is linked to a thing; a new event has no link to look up.
void EventEditorSheet::addBookingRow(QWidget& page, QFormLayout& form) {
    const std::optional<Tracker> thing = event_ ? model_.linkedTracker(*event_) : std::nullopt;
    if (!thing)
        return;
    const QString title = QString::fromStdString(thing->title);
    booking_ = new QPushButton(plainMenuText(title), &page);
    booking_->setFlat(true);
    booking_->setCursor(Qt::PointingHandCursor);
    // Copied for the look handler below, which runs long after the local record is gone.
    const std::string category = thing->category;
    if (environment_.styles)
        booking_->setAccessibleName(
            QString::fromStdString(environment_.styles->style(category).name) + ", " + title);
    followLook(*booking_, environment_, [this, category] {
        booking_->setStyleSheet(
            QStringLiteral("QPushButton { color: %1; border: none; padding: 0; text-align: left; }")
                .arg(environment_.color(ColorTokens::petrol).name(QColor::HexArgb)));
        // An icon needs both the symbols and the styles; without either the button keeps its text
        // alone.
        if (!environment_.symbols || !environment_.styles)
            return;
        // The side follows the button's font, and the image is drawn for the screen's pixel ratio
        // so that it stays sharp. The icon size drops the fraction: a side of 17.6 gives 17.
        const double side = symbolSideFor(booking_->font());
        booking_->setIcon(QPixmap::fromImage(environment_.symbols->image(
            categorySymbol(*environment_.styles, category), environment_.categoryColor(category),
            side, booking_->devicePixelRatioF())));
        booking_->setIconSize(QSize(int(side), int(side)));
    });
    connect(booking_, &QPushButton::clicked, this, [this] { openBookedThing(); });
    form.addRow(PlainLabel::wrapped(environment_.text("event.bookingFor"), &page), booking_);
}

// Only a recurring event offers the choice between this occurrence and the future ones; save() and
// remove() pass the resulting span_ on.
void EventEditorSheet::addSpanRow(QWidget& page, QFormLayout& form) {
    if (!event_ || !event_->isRecurring)
        return;
    auto* choices = new QWidget(&page);
    auto* column = new QVBoxLayout(choices);
    column->setContentsMargins(0, 0, 0, 0);
    spanThis_ = new QRadioButton(plainMenuText(environment_.text("event.spanThis")), choices);
    spanFuture_ = new QRadioButton(plainMenuText(environment_.text("event.spanFuture")), choices);
    auto* group = new QButtonGroup(choices);
    group->addButton(spanThis_);
    group->addButton(spanFuture_);
    // Checked before the handler below is connected, and that handler listens to the other button,
    // so opening the sheet does not write span_. Its initial value has to match this choice.
    spanThis_->setChecked(true);
    column->addWidget(spanThis_);
    column->addWidget(spanFuture_);
    // The two buttons exclude each other, so either choice toggles this one, and one connection
    // covers both directions.
    connect(spanFuture_, &QRadioButton::toggled, this, [this](bool future) {
        span_ = future ? CalendarService::Span::futureEvents : CalendarService::Span::thisEvent;
    });
    form.addRow(PlainLabel::wrapped(environment_.text("event.repeats"), &page), choices);
}

// Makes the row under the scrolled content, where it stays in sight. A read-only event gets a
// close button alone, and save_ stays unset, which is why bindKeys(), save() and refreshSave()
// test it. The row is returned without an owner; the outer layout takes it over when it is added.
QBoxLayout* EventEditorSheet::makeButtons() {
    auto* row = new QBoxLayout(QBoxLayout::LeftToRight);
    if (event_ && canEdit_) {
        delete_ = new QPushButton(plainMenuText(environment_.text("event.delete")), this);
        // Push buttons in a dialog are auto-default unless told otherwise, and could then take the
        // Enter key when focused. Here and on the cancel button this is turned off, which leaves
        // save as the default.
        delete_->setAutoDefault(false);
        followLook(*delete_, environment_, [this] {
            // Starts from the button's own palette, so that only the text colour changes.
            QPalette palette = delete_->palette();
            palette.setColor(QPalette::ButtonText, coral(environment_));
            delete_->setPalette(palette);
        });
        connect(delete_, &QPushButton::clicked, this, [this] { remove(); });
        row->addWidget(delete_);
    }
    // The stretch keeps deleting at one end of the row, away from cancel and save at the other.
    row->addStretch(1);
    cancel_ = new QPushButton(
        plainMenuText(environment_.text(canEdit_ ? "event.cancel" : "action.close")), this);
    cancel_->setAutoDefault(false);
    connect(cancel_, &QPushButton::clicked, this, [this] { close(); });
    row->addWidget(cancel_);
    if (canEdit_) {
        save_ = prominentButton(environment_, environment_.text("event.save"), this);
        save_->setDefault(true);
        connect(save_, &QPushButton::clicked, this, [this] { save(); });
        row->addWidget(save_);
    }
    // At the accessibility sizes the buttons stand one above the other, so that their
    // texts keep the sheet's width.
    followLook(*this, environment_, [this, row] {
        row->setDirection(environment_.type().isAccessibility() ? QBoxLayout::TopToBottom
                                                                : QBoxLayout::LeftToRight);
    });
    return row;
}

void EventEditorSheet::bindKeys() {
    // Escape would reject the dialog without clearing the message: it cancels here.
    bindKey(*this, cancel_, Qt::Key_Escape);
    if (!save_)
        return;
    // Qt tells the main Return key from the keypad's Enter, so each needs its own shortcut.
    bindKey(*this, save_, Qt::Key_Return);
    bindKey(*this, save_, Qt::Key_Enter);
}

// Writes the draft into the fields, once they exist and their handlers are connected.
void EventEditorSheet::showDraft() {
    const DayBridge calendar = model_.deviceCalendar();
    // Blocked while they are filled, so that the title, the all-day box and the place do not write
    // back into the draft they are being read from. The blocks end with the method.
    const QSignalBlocker title(titleField_), allDay(allDay_), place(place_);
    showFromStart(*titleField_, QString::fromStdString(draft_.title));
    allDay_->setChecked(draft_.isAllDay);
    showFromStart(*place_, QString::fromStdString(draft_.location));
    start_->setShowsTime(!draft_.isAllDay);
    end_->setShowsTime(!draft_.isAllDay);
    start_->showValue(wallReading(calendar, draft_.start));
    // The earliest end is set before the end is shown, so that the value meets the bound that
    // belongs to this start.
    end_->setEarliest(wallReading(calendar, draft_.start));
    end_->showValue(wallReading(calendar, draft_.end));
}

void EventEditorSheet::startMoved() {
    const DayBridge calendar = model_.deviceCalendar();
    const Instant newStart = momentOf(calendar, start_->wallValue());
    // Needs the old start, so draft_.start is overwritten only afterwards. With 09:00 to 10:00 in
    // the draft, a start moved to 11:30 takes the end to 12:30.
    draft_.end = endKeepingLength(calendar, draft_.start, draft_.end, newStart);
    draft_.start = newStart;
    end_->setEarliest(wallReading(calendar, draft_.start));
    end_->showValue(wallReading(calendar, draft_.end));
}

void EventEditorSheet::endMoved() {
    draft_.end = momentOf(model_.deviceCalendar(), end_->wallValue());
}

// Writes only the flag and switches the pickers between a day and a day with its time; it does not
// itself move the draft's start or end.
void EventEditorSheet::allDayToggled(bool isAllDay) {
    draft_.isAllDay = isAllDay;
    start_->setShowsTime(!isAllDay);
    end_->setShowsTime(!isAllDay);
}

void EventEditorSheet::save() {
    // The keys and the button both lead here; a blank title or a save still under way has the
    // button disabled, and the call then does nothing.
    if (!save_ || !save_->isEnabled())
        return;
    // The calendar writes the file off the window's thread: the sheet closes once it is
    // saved, and stays as typed with the error when it is not.
    saving_ = true;
    // Disables the button while the request runs, so that the same draft is not sent twice.
    refreshSave();
    // The sheet can be closed before the answer comes, since cancel stays enabled; the guarded
    // pointer is then null and the answer is dropped. An empty event_ goes along for a new event.
    model_.requestSaveEvent(draft_, event_, span_, [sheet = QPointer(this)](bool saved) {
        if (!sheet)
            return;
        // Reset whatever the outcome, so that after a failure the same draft can be sent again.
        sheet->saving_ = false;
        sheet->refreshSave();
        if (saved)
            sheet->close();
    });
}

// Deletes the occurrence or the series from here on, as span_ says. Unlike save(), it has its
// answer at once, and a refusal leaves the sheet open.
void EventEditorSheet::remove() {
    if (event_ && model_.deleteEvent(*event_, span_))
        close();
}

void EventEditorSheet::openBookedThing() {
    // Looked up again at the click, as the link may have changed since the row was built; without
    // a thing the sheet just closes. The row exists only for an existing event, so event_ is set.
    const std::optional<Tracker> thing = model_.linkedTracker(*event_);
    // Closed first, so that the thing opens after the sheet has gone and its message is cleared.
    close();
    if (thing)
        model_.openThingAfterEventSheet(thing->id);
}

void EventEditorSheet::refreshSave() {
    // A title of blanks alone counts as empty. Only the test is trimmed; the draft keeps the title
    // as typed.
    if (save_)
        save_->setEnabled(!saving_ && !text::trimmedWhitespaceAndNewlines(draft_.title).empty());
}

// Shows or hides the message line. The change of text or visibility makes the content ask for a
// new layout, which leads to growToContent() on a later turn.
void EventEditorSheet::refreshError() {
    const std::optional<std::string>& message = model_.errorMessage();
    error_->setText(QString::fromStdString(message.value_or("")));
    error_->setVisible(message.has_value());
    // Brought into sight once the sheet has grown for it.
    revealsError_ = message.has_value();
}

// Called by the scroll area after its content's layout has changed. Without a window around the
// sheet, or before that window is shown, it returns early and leaves revealsError_ set for a later
// call. The window only grows here: when the content gets shorter, it keeps its height.
void EventEditorSheet::growToContent() {
    QWidget* sheet = window();
    if (sheet == this || !sheet->isVisible())
        return;
    // Taller content grows the sheet as far as the screen allows, centred over the window
    // it was opened over as it opened; the body scrolls the rest.
    if (sheet->sizeHint().height() > sheet->height())
        fitToContentHeight(*sheet,
                           sheet->parentWidget() ? *sheet->parentWidget()->window() : *sheet);
    if (revealsError_) {
        // Cleared at once, so that later layout changes do not pull the view back to an error the
        // user has scrolled away from.
        revealsError_ = false;
        // Carries out any pending layout now, as the error's position must be final before the
        // scroll area is told to show it.
        body_->widget()->layout()->activate();
        body_->ensureWidgetVisible(error_, 0, 0);
    }
}

// Runs at opening and whenever masking for capture changes, as the displayed name can depend on
// it.
void EventEditorSheet::refreshCalendarName() {
    calendarName_->setText(calendarName());
}

QString EventEditorSheet::calendarName() const {
    // An existing event names the calendar it is in, a new one the calendar chosen for its draft.
    const std::optional<std::string> id = event_ ? event_->calendarId : draft_.calendarId;
    // The app's own agenda is named as the app, even while names are hidden.
    if (id == OwnAgendaEvents::calendarId)
        return environment_.text("app.name");
    // Stays empty when there is no id or the service does not know the calendar; the model then
    // decides what to display for an empty title.
    std::string title;
    if (id)
        if (const std::optional<CalendarInfo> info = calendars_.calendarInfo(*id))
            title = info->title;
    return QString::fromStdString(model_.calendarDisplayName(title, false));
}

} // namespace norvalle
