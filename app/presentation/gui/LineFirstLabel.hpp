#pragma once

#include "app/presentation/gui/PlainLabel.hpp"

#include <QSize>
#include <optional>

// A plain label that takes the width it has before it wraps: it asks for its text on one
// line, and wraps between words only where that line does not fit. A wrapped QLabel
// asks for about twenty characters whatever room there is, so a short title of a few
// words wraps early in a wide row.
//
// Where it is the label of a row of the form that lays its parent out, it asks for no
// more than the row leaves it: the form's width beside the field's least width, or the
// whole width where the label stands above its field. A form gives such a label no more
// than it asks, and a height of at most its asked height and three quarters: so it asks
// the height its text needs at the width it asks. Elsewhere its maximum width bounds it.

class QFormLayout;

namespace norvalle {

class LineFirstLabel final : public PlainLabel {
    Q_OBJECT

public:
    explicit LineFirstLabel(const QString& text, QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    // The width of the parent and the form's arrangement decide what the label asks:
    // when they change, it asks again.
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;

private:
    // The width of the text on one line, with the label's margins.
    int oneLineWidth() const;
    // The widest the label's place lets it be; none where the form's widget is not laid
    // out yet.
    std::optional<int> widthOfPlace() const;
    // The form that lays the label's parent out, where it holds the label.
    QFormLayout* form() const;

    mutable QSize asked_;
};

} // namespace norvalle
