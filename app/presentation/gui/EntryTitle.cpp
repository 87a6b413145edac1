/*
 * Builds a row that shows a title and, when a name is given, a coral pill after it. entryPillName
 * settles the pill's text, and an empty result passed to the constructor leaves the pill out. Pill
 * and row each register for look changes: the pill renews its tint, font and text colour, the row
 * only its text size.
 */
#include "app/presentation/gui/EntryTitle.hpp"

#include "app/presentation/gui/LookFollowing.hpp"
#include "app/presentation/gui/PlainLabel.hpp"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace norvalle {
namespace {

// The name on a pale coral capsule.
class NamePill : public PlainLabel {
public:
    NamePill(const ViewEnvironment& environment, const std::string& name, QWidget* parent)
        : PlainLabel(parent) {
        setText(QString::fromStdString(name));
        setContentsMargins(6, 1, 6, 1);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        // The callback holds its own copy of the environment, so it doesn't rely on the
        // constructor's reference.
        followLook(*this, environment, [this, environment] { apply(environment); });
    }

private:
    void apply(const ViewEnvironment& environment) {
        tint_ = environment.color(ColorTokens::coral, 0.15);
        setFont(environment.type().font(TextStyle::caption));
        QPalette palette = this->palette();
        palette.setColor(QPalette::WindowText, environment.color(ColorTokens::coralText));
        setPalette(palette);
        update();
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        {
            // The capsule is painted first so that the text lies on top, and this painter must end
            // before the label paints, as a widget takes one active painter at a time.
            QPainter painter(this);
            painter.setRenderHint(QPainter::Antialiasing);
            QPainterPath capsule;
            capsule.addRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
            painter.fillPath(capsule, tint_);
        }
        PlainLabel::paintEvent(event);
    }

private:
    QColor tint_;
};

} // namespace

// A given name wins even when namesUser is set; a name that is present but empty still counts and
// gives a pill.
std::optional<std::string> entryPillName(const std::optional<std::string>& forWhomName,
                                         bool namesUser, const Phrases& phrases) {
    if (forWhomName) {
        return forWhomName;
    }
    if (namesUser) {
        return phrases.text("add.forMe");
    }
    return std::nullopt;
}

EntryTitle::EntryTitle(const ViewEnvironment& environment, const Tracker& tracker,
                       const std::optional<std::string>& pillName, QWidget* parent)
    : AccessibleRow(Qt::AlignVCenter, 6, environment.type().size(), parent),
      title_(new ThingTitle(environment, tracker, this)) {
    addWidget(title_);
    if (pillName) {
        pill_ = new NamePill(environment, *pillName, this);
        addWidget(pill_);
    }
    // The title and the pill take the look themselves, first.
    whenLookChanges(*this, environment,
                    [this, environment] { setTextSize(environment.type().size()); });
}

} // namespace norvalle
