/*
 * Computes a size hint that keeps a word-wrapped label on one line as far as its place allows.
 * sizeHint takes the smaller of the one-line width and the place's width, then the height at that
 * width, and keeps the answer in asked_. The label filters its parent's events, so a resize or
 * layout request there makes it compute the hint again.
 */
#include "app/presentation/gui/LineFirstLabel.hpp"

#include <QEvent>
#include <QFormLayout>
#include <QWidget>
#include <algorithm>

namespace norvalle {

LineFirstLabel::LineFirstLabel(const QString& text, QWidget* parent) : PlainLabel(text, parent) {
    setWordWrap(true);
    if (parent)
        parent->installEventFilter(this);
}

QFormLayout* LineFirstLabel::form() const {
    const QWidget* parent = parentWidget();
    auto* form = parent ? qobject_cast<QFormLayout*>(parent->layout()) : nullptr;
    return form && form->indexOf(this) >= 0 ? form : nullptr;
}

int LineFirstLabel::oneLineWidth() const {
    const int margins = contentsMargins().left() + contentsMargins().right() + 2 * margin();
    int width = fontMetrics()
                    .boundingRect(QRect(0, 0, QWIDGETSIZE_MAX, QWIDGETSIZE_MAX),
                                  int(alignment() | Qt::TextWordWrap), text())
                    .width() +
                margins;
    // The label lays its text out as the metrics measure it; a pixel more where a rounding
    // would still break the line.
    const int oneLine = QLabel::heightForWidth(QWIDGETSIZE_MAX);
    // The loop stops after three extra pixels even if the text still takes more lines.
    for (int more = 0; more < 3 && QLabel::heightForWidth(width) > oneLine; ++more)
        ++width;
    return width;
}

std::optional<int> LineFirstLabel::widthOfPlace() const {
    const QFormLayout* holder = form();
    if (!holder)
        return maximumWidth();
    // The form's width is read from the widget it lays out, not from the form's own
    // geometry: asking the form again clears that geometry until the form is laid out.
    const QWidget* box = parentWidget();
    // Until the widget has been given a size, its width is only a default and would be a false
    // bound.
    if (!box->testAttribute(Qt::WA_Resized))
        return std::nullopt;
    const QMargins margins = holder->contentsMargins();
    const int width = box->contentsRect().width() - margins.left() - margins.right();
    if (holder->rowWrapPolicy() == QFormLayout::WrapAllRows)
        return width;
    int row = -1;
    QFormLayout::ItemRole role = QFormLayout::LabelRole;
    holder->getWidgetPosition(const_cast<LineFirstLabel*>(this), &row, &role);
    const QLayoutItem* field =
        role == QFormLayout::LabelRole ? holder->itemAt(row, QFormLayout::FieldRole) : nullptr;
    if (!field)
        return width;
    // With 280 left inside the margins, a field of least width 120 and a spacing of 6, the label
    // may take 154. A negative spacing counts as none.
    return width - field->minimumSize().width() - std::max(0, holder->horizontalSpacing());
}

QSize LineFirstLabel::sizeHint() const {
    const std::optional<int> place = widthOfPlace();
    if (!place || text().isEmpty()) {
        asked_ = QLabel::sizeHint();
        return asked_;
    }
    // The minimum width wins over the place, which can be tiny or negative when the field needs
    // nearly the whole row.
    const int width = std::max(std::min(oneLineWidth(), *place), minimumSizeHint().width());
    asked_ = QSize(width, heightForWidth(width));
    return asked_;
}

bool LineFirstLabel::eventFilter(QObject* watched, QEvent* event) {
    const bool placeChanged = watched == parent() && (event->type() == QEvent::Resize ||
                                                      event->type() == QEvent::LayoutRequest);
    // asked_ is invalid until a hint was first asked for. sizeHint overwrites it, hence the copy.
    // Updating only on a difference also ends the cycle, because updateGeometry itself can bring
    // another layout request to the parent.
    if (placeChanged && asked_.isValid()) {
        const QSize before = asked_;
        if (sizeHint() != before)
            updateGeometry();
    }
    return PlainLabel::eventFilter(watched, event);
}

bool LineFirstLabel::event(QEvent* event) {
    // The old parent is still set when this event arrives, and the new one is set by the time of
    // ParentChange.
    if (event->type() == QEvent::ParentAboutToChange && parentWidget())
        parentWidget()->removeEventFilter(this);
    if (event->type() == QEvent::ParentChange && parentWidget())
        parentWidget()->installEventFilter(this);
    return PlainLabel::event(event);
}

} // namespace norvalle
