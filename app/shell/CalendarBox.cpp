/*
 * Shows one calendar as a row of tick, coloured dot and title, and passes the user's ticks to the
 * model under the calendar's id. update() carries the state the other way, from the model and the
 * given item into the three widgets. The main agenda calendar is a special case throughout:
 * ticked, not changeable and marked in its title. Look changes redraw the dot and the title from
 * the stored color_ and isMain_, without a new update().
 */
#include "app/shell/CalendarBox.hpp"

#include "app/model/AppModel.hpp"
#include "app/presentation/Phrases.hpp"
#include "app/presentation/gui/CalendarColor.hpp"
#include "app/presentation/gui/LineFirstLabel.hpp"
#include "app/presentation/gui/LookFollowing.hpp"
#include "app/presentation/gui/PlainLabel.hpp"
#include "app/presentation/gui/ShellLook.hpp"
#include "app/presentation/gui/SymbolLabel.hpp"

#include <QCheckBox>
#include <QHBoxLayout>

namespace norvalle {

// dot_ is made from color_ and from dotSide(), which reads environment_, so the class must declare
// both before dot_.
CalendarBox::CalendarBox(AppModel& model, const ViewEnvironment& environment,
                         const CalendarAccount::Item& calendar, QWidget* parent)
    : QWidget(parent), model_(model), environment_(environment), calendarId_(calendar.id),
      color_(calendarColor(calendar.color)), tick_(new QCheckBox(this)),
      dot_(new SymbolLabel(environment, "circle.fill", color_, dotSide(), this)),
      // A name takes the line it has; a long one wraps rather than widen the tab.
      title_(new LineFirstLabel({}, this)) {
    auto* line = new QHBoxLayout(this);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(5);
    tick_->setProperty("calendarItemId", QString::fromStdString(calendar.id));
    line->addWidget(tick_, 0, Qt::AlignTop);
    line->addWidget(dot_, 0, Qt::AlignTop);
    line->addWidget(title_, 1);
    connect(tick_, &QCheckBox::toggled, this,
            [this](bool on) { model_.toggleHiddenCalendar(calendarId_, on); });
    whenLookChanges(*dot_, environment_, [this] { dot_->draw(color_, dotSide()); });
    whenLookChanges(*title_, environment_, [this] { colorTitle(); });
    update(calendar, true);
}

double CalendarBox::dotSide() const {
    return symbolSideFor(environment_.type().font(TextStyle::caption2)) * 0.7;
}

void CalendarBox::update(const CalendarAccount::Item& calendar, bool accountShown) {
    const auto main = model_.mainAgendaCalendarId();
    isMain_ = main && *main == calendar.id;
    {
        // setChecked() would emit toggled and write the state back to the model as if the user had
        // clicked; the block ends the silence right after it.
        const QSignalBlocker quiet(tick_);
        // The main calendar shows as ticked even if its id is among the hidden ones.
        tick_->setChecked(isMain_ || !model_.hiddenCalendars().contains(calendar.id));
    }
    // When its account is not shown, the box is greyed but keeps its tick.
    tick_->setEnabled(!isMain_ && accountShown);
    tick_->setToolTip(isMain_ ? environment_.text("settings.readCalendarsMainHint") : QString());
    const QColor color = calendarColor(calendar.color);
    if (color != color_) {
        color_ = color;
        dot_->draw(color_, dotSide());
    }
    const QString name = model_.titlesMasked() ? environment_.text("settings.hiddenName")
                                               : QString::fromStdString(calendar.title);
    // The mark wraps whatever name was chosen, so a masked main calendar is still recognisable as
    // the main one.
    title_->setText(isMain_ ? QString::fromStdString(environment_.phrases().sentence(
                                  "settings.mainAgendaMark", {name.toStdString()}))
                            : name);
    colorTitle();
}

// The colour depends on both isMain_ and the look, so update() and the look callback each come
// through here.
void CalendarBox::colorTitle() {
    QPalette palette = title_->palette();
    palette.setColor(QPalette::WindowText, isMain_ ? environment_.color(ColorTokens::petrol)
                                                   : primaryTextColor(environment_));
    title_->setPalette(palette);
}

QString CalendarBox::title() const {
    return title_->text();
}

} // namespace norvalle
