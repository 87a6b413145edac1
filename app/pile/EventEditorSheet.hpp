#pragma once

#include "app/model/state/ModelRecords.hpp"
#include "app/presentation/gui/ViewEnvironment.hpp"
#include "app/services/CalendarService.hpp"
#include "app/services/EventDraft.hpp"

#include <QWidget>
#include <optional>

// The sheet in which the user makes a calendar event, or looks at, changes or deletes
// one, of a system calendar or of the app's own agenda. It keeps only the draft and the
// reach of a change to a repeating event; it ends with the model's save or deletion,
// with the detail of the thing the event is booked for, or with nothing. An event the
// app may not change shows a disabled form, why, and only Close. However it closes, the
// model's error message goes with it. Above its buttons it scrolls where the screen is too
// short, and it grows within the screen when an error shows.

class QBoxLayout;
class QCheckBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;

namespace norvalle {

class AppModel;
class SymbolLabel;
class WallMomentPicker;

class EventEditorSheet final : public QWidget {
public:
    // The model, environment and calendars must outlive the sheet.
    EventEditorSheet(AppModel& model, const ViewEnvironment& environment,
                     const CalendarService& calendars, EventSheet sheet, QWidget* parent);

    // Clears the model's error message, then dismisses the dialog the sheet stands in.
    void close();

    const EventDraft& draft() const { return draft_; }
    CalendarService::Span span() const { return span_; }
    bool canEdit() const { return canEdit_; }

    QLabel* heading() const { return heading_; }
    QWidget* fields() const { return fields_; }
    QLineEdit* titleField() const { return titleField_; }
    QCheckBox* allDaySwitch() const { return allDay_; }
    WallMomentPicker* startPicker() const { return start_; }
    WallMomentPicker* endPicker() const { return end_; }
    QLineEdit* placeField() const { return place_; }
    QLabel* calendarRow() const { return calendarName_; }
    // Only for an event booked for a thing.
    QPushButton* bookingButton() const { return booking_; }
    // Only for a repeating event: this event, then this and the later ones.
    QRadioButton* spanThisButton() const { return spanThis_; }
    QRadioButton* spanFutureButton() const { return spanFuture_; }
    // Only for an event the app may not change.
    QLabel* readOnlyNote() const { return note_; }
    // "event.cancelled" for an event its organiser called off; none otherwise.
    QLabel* cancelledNote() const { return cancelledNote_; }
    QLabel* errorLine() const { return error_; }
    // Delete only for an existing event the app may change; Save for any it may.
    QPushButton* deleteButton() const { return delete_; }
    QPushButton* cancelButton() const { return cancel_; }
    QPushButton* saveButton() const { return save_; }

private:
    QWidget* makeHeader(QWidget* body);
    QWidget* makeFields(QWidget* body);
    void addBookingRow(QWidget& page, QFormLayout& form);
    void addSpanRow(QWidget& page, QFormLayout& form);
    QBoxLayout* makeButtons();
    void bindKeys();

    void showDraft();
    void startMoved();
    void endMoved();
    void allDayToggled(bool isAllDay);
    void save();
    void remove();
    void openBookedThing();

    void refreshSave();
    void refreshError();
    // Grows the shown sheet to its content's height, as far as the screen allows.
    void growToContent();
    void refreshCalendarName();
    QString calendarName() const;

    AppModel& model_;
    ViewEnvironment environment_;
    const CalendarService& calendars_;
    const EventSheet sheet_;
    // The sheet's event; none for a new one.
    const std::optional<AgendaEvent> event_;
    const bool canEdit_;
    EventDraft draft_;
    CalendarService::Span span_ = CalendarService::Span::thisEvent;
    // A save is under way: Save waits for its answer, the sheet stays open until then.
    bool saving_ = false;
    // An error just shown, to bring into sight once the sheet has grown.
    bool revealsError_ = false;

    QScrollArea* body_ = nullptr;
    SymbolLabel* symbol_ = nullptr;
    QLabel* heading_ = nullptr;
    QWidget* fields_ = nullptr;
    QLineEdit* titleField_ = nullptr;
    QCheckBox* allDay_ = nullptr;
    WallMomentPicker* start_ = nullptr;
    WallMomentPicker* end_ = nullptr;
    QLineEdit* place_ = nullptr;
    QLabel* calendarName_ = nullptr;
    QPushButton* booking_ = nullptr;
    QRadioButton* spanThis_ = nullptr;
    QRadioButton* spanFuture_ = nullptr;
    QLabel* note_ = nullptr;
    QLabel* cancelledNote_ = nullptr;
    QLabel* error_ = nullptr;
    QPushButton* delete_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPushButton* save_ = nullptr;
};

} // namespace norvalle
