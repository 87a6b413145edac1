#pragma once

// Typing a whole date into a Qt date-time editor. The editor's own typing works section
// by section and refuses or moves keys it cannot place, so that "11/20/2025" typed over
// a selected "6/20/2025" leaves a mixed date that reads as the one typed. While the user
// types, this keeps the text as typed; when the typing ends (Return, a move of the focus
// or of the value by key), a text that reads in the editor's format within its bounds
// becomes the value, and any other text gives the value's text back and is told as
// refused, with the reason. Days and months read with or without their leading zero
// wherever the format writes one: "1/3/2026" reads as "01/03/2026" in "dd/MM/yyyy".

#include <QDateTime>
#include <QObject>
#include <optional>

class QDateTimeEdit;
class QLineEdit;
class QValidator;

namespace norvalle {

enum class TypedDateFault { notADate, beforeEarliest, afterLatest };

class DateTyping final : public QObject {
    Q_OBJECT
public:
    // Follows `editor`'s keys and focus; lives as its child.
    explicit DateTyping(QDateTimeEdit& editor);

    // What a typed text gives in the editor's format and bounds: no fault and the value,
    // or the fault.
    struct Reading {
        std::optional<TypedDateFault> fault;
        QDateTime value;
    };
    Reading read(const QString& text) const;

signals:
    // A typed text was refused: `shown` is the earliest or latest value for a text
    // outside the bounds, the value kept for a text that is no date.
    void refused(TypedDateFault fault, const QDateTime& shown);
    // A typed value was taken, or the editor's value changed otherwise.
    void taken();
    // The text being typed now reads as a value the editor would take.
    void typedReadable();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void begin();
    void finish();
    void cancel();
    void showValueText();
    void tellTypedText();

    QDateTimeEdit& editor_;
    QLineEdit* line_;
    const QValidator* validator_ = nullptr;
    bool typing_ = false;
    // The value before the typing, or the last one taken.
    QDateTime lastValue_;
};

} // namespace norvalle
