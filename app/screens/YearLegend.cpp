// The year frieze's legend: its swatches, words, note and arrangement.
#include "app/screens/YearLegend.hpp"

#include "app/presentation/gui/LookFollowing.hpp"
#include "app/presentation/gui/MarginNote.hpp"
#include "app/presentation/gui/PaintRatio.hpp"
#include "app/presentation/gui/PlainLabel.hpp"
#include "app/presentation/gui/ShellLook.hpp"
#include "app/presentation/gui/Symbols.hpp"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

namespace norvalle {
namespace {

// Draws the key to the frieze's marks: a row of swatch and words for each kind, and a margin note.
// One routine, arrange, both measures and places: the size hints call it to learn a height, while
// resizing, a new look or a change of shown marks calls it to move the rows. It tries a single
// line with the note at the right end, and otherwise wraps the marks and puts the note below them.
// Row sizes come from the labels' current fonts, so fonts must be set before arranging.
constexpr int horizontalPadding = 16;
constexpr int verticalPadding = 12;
constexpr int oneLineSpacing = 18;
constexpr int flowSpacing = 12;
constexpr int stackSpacing = 8;
constexpr int swatchSpacing = 6;

} // namespace

class YearLegend::Swatch final : public QWidget {
public:
    enum class Kind { call, act, late, booked, projected, events };

    Swatch(const ViewEnvironment& environment, Kind kind, QWidget* parent)
        : QWidget(parent), environment_(environment), kind_(kind) {
        setFixedSize(kind == Kind::booked ? 12 : 24, 10);
        setAccessibleName({});
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF box(rect());
        const QColor petrol = environment_.color(ColorTokens::petrol);
        if (kind_ == Kind::booked) {
            // In the 12-point-wide swatch the circle runs from 1 to 11, centred.
            const QRectF circle(box.center().x() - 5, 0, 10, 10);
            painter.setPen(Qt::NoPen);
            painter.setBrush(petrol);
            painter.drawEllipse(circle);
            painter.setPen(QPen(environment_.color(ColorTokens::paper), 2));
            painter.setBrush(Qt::NoBrush);
            // The two-point ring is centred one point inside the circle's edge, so it covers the
            // outer two points and leaves a petrol disc 6 across.
            painter.drawEllipse(circle.adjusted(1, 1, -1, -1));
            return;
        }
        QPainterPath capsule;
        capsule.addRoundedRect(box, box.height() / 2, box.height() / 2);
        switch (kind_) {
        case Kind::late:
            painter.fillPath(capsule, environment_.color(ColorTokens::coral));
            break;
        case Kind::projected:
            painter.fillPath(capsule, environment_.color(ColorTokens::petrol, 0.3));
            break;
        case Kind::events: {
            painter.fillPath(capsule, environment_.color(ColorTokens::agendaGrey));
            QColor border = secondaryTextColor(environment_);
            border.setAlphaF(0.35f);
            QPainterPath inner;
            const QRectF edge = box.adjusted(0.5, 0.5, -0.5, -0.5);
            inner.addRoundedRect(edge, edge.height() / 2, edge.height() / 2);
            painter.strokePath(inner, QPen(border, 1));
            break;
        }
        // Calls and acts share the plain petrol capsule; a call then gets the phone drawn over it.
        default:
            painter.fillPath(capsule, petrol);
        }
        // Without symbols, or when the image comes back null, the capsule stays plain.
        if (kind_ == Kind::call && environment_.symbols) {
            const QImage phone = environment_.symbols->image(
                "phone.fill", environment_.color(ColorTokens::onColor), 8, paintRatio(painter));
            if (!phone.isNull())
                painter.drawImage(QRectF(4, 1, 8, 8), phone);
        }
    }

private:
    // Refers to the legend's own member, which the swatch reads at each paint, so it must not
    // outlive the legend's use of it.
    const ViewEnvironment& environment_;
    Kind kind_;
};

YearLegend::YearLegend(ViewEnvironment environment, QWidget* parent)
    : QWidget(parent), environment_(std::move(environment)) {
    // The events mark must stay last: hiding and showing it goes through marks_.back().
    const std::pair<Swatch::Kind, const char*> marks[] = {
        {Swatch::Kind::call, "year.legendCall"},
        {Swatch::Kind::act, "year.legendDo"},
        {Swatch::Kind::late, "year.legendLate"},
        {Swatch::Kind::booked, "year.legendBooked"},
        {Swatch::Kind::projected, "year.legendProjected"},
        {Swatch::Kind::events, "year.legendEvents"}};
    for (const auto& [kind, key] : marks) {
        auto* row = new QWidget(this);
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(swatchSpacing);
        auto* swatch = new Swatch(environment_, kind, row);
        line->addWidget(swatch, 0, Qt::AlignVCenter);
        auto* text = new PlainLabel(row);
        text->setText(environment_.text(key));
        line->addWidget(text, 1, Qt::AlignVCenter);
        marks_.push_back({row, swatch, text});
    }
    note_ = new MarginNote(environment_, environment_.text("year.note").toStdString(),
                           MarginNote::Arrow::downTrailing, this);
    // Starts hidden, and takes no room until setShowsEvents(true).
    marks_.back().row->hide();
    followLook(*this, environment_, [this] { applyLook(); });
}

void YearLegend::applyLook() {
    for (const Mark& mark : marks_) {
        mark.text->setFont(environment_.type().font(TextStyle::caption));
        QPalette colors = mark.text->palette();
        colors.setColor(QPalette::WindowText, secondaryTextColor(environment_));
        mark.text->setPalette(colors);
        mark.row->adjustSize();
    }
    updateGeometry();
    // Placed at once, because a new font can change the rows without the legend itself being
    // resized.
    arrange(width(), true);
    update();
}

void YearLegend::setShowsEvents(bool shows) {
    // Asks about visibility relative to the legend, so the answer holds even while the legend
    // itself is not on screen.
    if (marks_.back().row->isVisibleTo(this) == shows)
        return;
    marks_.back().row->setVisible(shows);
    updateGeometry();
    arrange(width(), true);
}

std::vector<QString> YearLegend::markTexts() const {
    std::vector<QString> texts;
    for (const Mark& mark : marks_)
        if (mark.row->isVisibleTo(this))
            texts.push_back(mark.text->text());
    return texts;
}

// Gives the size of swatch, gap and words, on one line if they fit the room and wrapped otherwise.
// With a 24-point swatch, 30 points go before the text: words 80 wide need 110, and in a room of
// 90 they wrap within 60 and the mark takes all 90. At least one point is left for text, however
// small the room.
QSize YearLegend::markSize(const Mark& mark, int room) {
    const QSize swatch = mark.swatch->size();
    const QFontMetrics metrics(mark.text->font());
    const QRect oneLine = metrics.boundingRect(QRect(0, 0, QWIDGETSIZE_MAX, QWIDGETSIZE_MAX),
                                               Qt::AlignLeft, mark.text->text());
    const int around = swatch.width() + swatchSpacing;
    if (around + oneLine.width() <= room)
        return {around + oneLine.width(), std::max(swatch.height(), oneLine.height())};
    const QRect lines =
        metrics.boundingRect(QRect(0, 0, std::max(room - around, 1), QWIDGETSIZE_MAX),
                             Qt::AlignLeft | Qt::TextWordWrap, mark.text->text());
    return {std::max(room, around + 1), std::max(swatch.height(), lines.height())};
}

// Returns the full height with padding for a width. With place false no widget moves, though
// oneLine_ is still set.
int YearLegend::arrange(int width, bool place) const {
    const int room = std::max(0, width - 2 * horizontalPadding);
    std::vector<const Mark*> shown;
    int oneLine = 0;
    int lineHeight = 0;
    for (const Mark& mark : marks_)
        if (!mark.row->isHidden()) {
            shown.push_back(&mark);
            const QSize size = markSize(mark, QWIDGETSIZE_MAX);
            // The gap is counted after the last mark too, which parts it from the note. Marks of
            // 100 and 80 take 216, so a note of 120 fits on the line from a room of 336, a width
            // of 368.
            oneLine += size.width() + oneLineSpacing;
            lineHeight = std::max(lineHeight, size.height());
        }
    const QSize note = note_->sizeHint();
    oneLine_ = oneLine + note.width() <= room;
    if (oneLine_) {
        const int height = std::max(lineHeight, note.height());
        if (place) {
            int x = horizontalPadding;
            for (const Mark* mark : shown) {
                const QSize size = markSize(*mark, QWIDGETSIZE_MAX);
                mark->text->setWordWrap(false);
                mark->row->setGeometry(x, verticalPadding + (height - size.height()) / 2,
                                       size.width(), size.height());
                x += size.width() + oneLineSpacing;
            }
            note_->setGeometry(horizontalPadding + room - note.width(), verticalPadding,
                               note.width(), height);
        }
        return height + 2 * verticalPadding;
    }
    // Line after line; a line is as tall as its tallest mark.
    int x = 0;
    int y = 0;
    int line = 0;
    for (const Mark* mark : shown) {
        const QSize size = markSize(*mark, room);
        // In a room of 200, marks of 90 and 80 end at 182, and a third of 60 would start at 194
        // and so goes to the next line. The first mark of a line stays there even when it is too
        // wide, which avoids an empty line.
        if (x > 0 && x + size.width() > room) {
            x = 0;
            y += line + flowSpacing;
            line = 0;
        }
        if (place) {
            // Words wrap only where the room made the mark narrower than its one-line size.
            mark->text->setWordWrap(size.width() < markSize(*mark, QWIDGETSIZE_MAX).width());
            mark->row->setGeometry(horizontalPadding + x, verticalPadding + y, size.width(),
                                   size.height());
        }
        x += size.width() + flowSpacing;
        line = std::max(line, size.height());
    }
    // Adds the last line's height, which the loop counts only when a further line begins.
    y += line + stackSpacing;
    const int noteHeight = note_->hasHeightForWidth() ? note_->heightForWidth(room) : note.height();
    if (place)
        note_->setGeometry(horizontalPadding, verticalPadding + y, room, noteHeight);
    return y + noteHeight + 2 * verticalPadding;
}

int YearLegend::heightForWidth(int width) const {
    return arrange(width, false);
}

QSize YearLegend::sizeHint() const {
    return {600, heightForWidth(600)};
}

QSize YearLegend::minimumSizeHint() const {
    // The least height is the one needed at the present width, so it grows as the marks wrap,
    // while the width itself may shrink freely.
    return {0, heightForWidth(std::max(width(), 1))};
}

void YearLegend::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    arrange(width(), true);
}

} // namespace norvalle
