#include "app/editor/DateTyping.hpp"

#include "app/editor/QtFormatParts.hpp"

#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QLineEdit>

namespace norvalle {

namespace {

bool isTextKey(const QKeyEvent& key) {
    if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    if (key.key() == Qt::Key_Backspace || key.key() == Qt::Key_Delete)
        return true;
    return !key.text().isEmpty() && key.text().at(0).isPrint();
}

// The format with its two-digit days and months made one-digit ones, which Qt reads
// with or without a leading zero.
QString withOneDigitDayAndMonth(const QString& format) {
    QString relaxed;
    for (const QtFormatPart& part : qtFormatParts(format)) {
        const bool dayOrMonth = part.letter == QLatin1Char('d') || part.letter == QLatin1Char('M');
        relaxed += dayOrMonth && part.count == 2 ? QString(part.letter) : part.source;
    }
    return relaxed;
}

// The date-time a text gives in the format, or in its one-digit form; invalid for
// neither.
QDateTime typedDateTime(const QLocale& locale, const QString& text, const QString& format) {
    const QDateTime asWritten = locale.toDateTime(text, format);
    if (asWritten.isValid())
        return asWritten;
    const QString relaxed = withOneDigitDayAndMonth(format);
    return relaxed == format ? asWritten : locale.toDateTime(text, relaxed);
}

} // namespace

DateTyping::DateTyping(QDateTimeEdit& editor)
    : QObject(&editor), editor_(editor), line_(editor.findChild<QLineEdit*>()),
      lastValue_(editor.dateTime()) {
    editor_.installEventFilter(this);
    // Return tells the value again even when it did not change: only a new value is
    // taken.
    connect(&editor_, &QDateTimeEdit::dateTimeChanged, this, [this](const QDateTime& value) {
        if (typing_ || value == lastValue_)
            return;
        lastValue_ = value;
        emit taken();
    });
}

DateTyping::Reading DateTyping::read(const QString& text) const {
    const QDateTimeEdit::Sections shown = editor_.displayedSections();
    const QDateTime typed =
        typedDateTime(editor_.locale(), text.trimmed(), editor_.displayFormat());
    if (!typed.isValid())
        return {TypedDateFault::notADate, {}};
    // Parts the format does not show keep the editor's, in the editor's time spec.
    const QDateTime value(
        (shown & QDateTimeEdit::DateSections_Mask) ? typed.date() : editor_.date(),
        (shown & QDateTimeEdit::TimeSections_Mask) ? typed.time() : editor_.time(),
        editor_.timeSpec());
    if (value < editor_.minimumDateTime())
        return {TypedDateFault::beforeEarliest, {}};
    if (value > editor_.maximumDateTime())
        return {TypedDateFault::afterLatest, {}};
    return {std::nullopt, value};
}

bool DateTyping::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &editor_ || !line_)
        return false;
    if (event->type() == QEvent::FocusOut) {
        finish();
        return false;
    }
    if (event->type() == QEvent::ShortcutOverride) {
        // A key that a shortcut takes (Return saving the form) ends the typing first, so
        // that it acts on the typed value; a text key stays the field's while typing.
        auto& key = static_cast<QKeyEvent&>(*event);
        if (typing_ && isTextKey(key))
            key.accept();
        else if (key.key() != Qt::Key_Escape)
            finish();
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    auto& key = static_cast<QKeyEvent&>(*event);
    if (isTextKey(key)) {
        begin();
        QCoreApplication::sendEvent(line_, &key);
        tellTypedText();
        return true;
    }
    if (key.key() == Qt::Key_Escape)
        cancel();
    else
        finish();
    return false;
}

void DateTyping::begin() {
    if (typing_)
        return;
    typing_ = true;
    lastValue_ = editor_.dateTime();
    // The editor would read every key as it comes and put its own text back: while the
    // user types, the field is a plain line of text.
    validator_ = line_->validator();
    line_->setValidator(nullptr);
    line_->blockSignals(true);
}

void DateTyping::finish() {
    if (!typing_)
        return;
    const QString text = line_->text();
    cancel();
    const Reading reading = read(text);
    if (reading.fault) {
        const QDateTime bound =
            *reading.fault == TypedDateFault::beforeEarliest ? editor_.minimumDateTime()
            : *reading.fault == TypedDateFault::afterLatest  ? editor_.maximumDateTime()
                                                             : editor_.dateTime();
        emit refused(*reading.fault, bound);
        return;
    }
    if (reading.value != editor_.dateTime())
        editor_.setDateTime(reading.value);
    else
        emit taken();
}

void DateTyping::cancel() {
    if (!typing_)
        return;
    typing_ = false;
    line_->blockSignals(false);
    line_->setValidator(validator_);
    showValueText();
}

void DateTyping::tellTypedText() {
    if (!read(line_->text()).fault)
        emit typedReadable();
}

void DateTyping::showValueText() {
    line_->setText(editor_.locale().toString(editor_.dateTime(), editor_.displayFormat()));
}

} // namespace norvalle
