// A band as an agenda item.
#include "app/agenda/BandView.hpp"

#include "app/agenda/BandMenu.hpp"
#include "app/items/ItemDrags.hpp"
#include "app/model/AppModel.hpp"
#include "app/model/session/AppSession.hpp"

#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTextDocument>
#include <QToolTip>

namespace norvalle {

// Shows one band as a widget, painting it from a face read out of the model and turning mouse
// input into changes of the session. setBand stores the band, its mode and its face, which
// painting, tooltips, clicks and the menu then read. A click changes the session, whose signals
// come back through followChosen and move the chosen amount that paintEvent draws. The widget is
// larger than its band by the painter's outset, so painting and tooltips both work from bandRect.
BandView::BandView(AppModel& model, const ViewEnvironment& environment, QWidget* parent)
    : QWidget(parent), model_(model), environment_(environment), views_(model) {
    // Without tracking, moves would arrive only while a button is held, and mouseMoveEvent could
    // not set the cursor on plain hovering.
    setMouseTracking(true);
    AppSession& session = model_.session();
    connect(&session, &AppSession::chosenTrackerIdChanged, this, [this] { followChosen(); });
    connect(&session, &AppSession::panelViewChanged, this, [this] { followChosen(); });
    connect(&chosenSpring_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        chosenAmount_ = value.toDouble();
        update();
    });
}

void BandView::setBand(GridBand band, BandMode mode) {
    // Compared before band_ is overwritten, since afterwards both ids would be equal.
    const bool anotherThing = band.tracker().id != band_.tracker().id;
    band_ = std::move(band);
    mode_ = mode;
    // The face comes before describe and isChosen, which both read it.
    face_ = BandFace::of(model_, environment_, band_);
    describe();
    if (anotherThing) {
        // Another thing stands as it is, with nothing to carry over.
        chosenSpring_.stop();
        // With wasChosen_ already matching, the followChosen call below returns early and no
        // spring runs for a new thing.
        wasChosen_ = isChosen();
        chosenAmount_ = wasChosen_ ? 1 : 0;
    }
    followChosen();
    update();
}

void BandView::followChosen() {
    const bool chosen = isChosen();
    if (chosen == wasChosen_) {
        return;
    }
    wasChosen_ = chosen;
    const double target = chosen ? 1 : 0;
    // A hidden view jumps to the target, so it does not appear halfway through a change.
    if (environment_.look->reducesMotion() || !isVisible()) {
        chosenSpring_.stop();
        chosenAmount_ = target;
        update();
        return;
    }
    // Starts from the amount now drawn: a band released at 0.6 goes from 0.6 to 0 without a jump.
    chosenSpring_.run(chosenAmount_, target);
}

void BandView::describe() {
    setAccessibleName(QString::fromStdString(face_.title));
    // As a chip the title speaks the late text; as an icon the category's name.
    if (mode_ == BandMode::chip)
        setAccessibleDescription(QString::fromStdString(face_.lateText.value_or("")));
    else if (mode_ == BandMode::icon)
        setAccessibleDescription(QString::fromStdString(face_.categoryName));
    else
        setAccessibleDescription({});
}

void BandView::place(const QRectF& rect) {
    const double outset = BandPainter::outset;
    // Rounds outwards to whole pixels, so bandRect can be slightly larger than the rectangle
    // given. With an outset of 6, a band from x 10.4 to 50.2 gets a widget from 4 to 57 and is
    // painted from 10 to 51.
    setGeometry(rect.adjusted(-outset, -outset, outset, outset).toAlignedRect());
}

QRectF BandView::bandRect() const {
    const double outset = BandPainter::outset;
    return QRectF(rect()).adjusted(outset, outset, -outset, -outset);
}

bool BandView::isChosen() const {
    return isChosenBand(model_, face_.trackerId);
}

void BandView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    BandPainter(environment_)
        .paint(painter, bandRect(), face_, {mode_, wasChosen_, hovered_},
               {chosenAmount_, hover_.amount()});
}

void BandView::enterEvent(QEnterEvent*) {
    // The flag flips at once while the amount follows through hover_, whose callback asks for the
    // repaints.
    hovered_ = true;
    hover_.setHovered(true);
}

void BandView::leaveEvent(QEvent*) {
    hovered_ = false;
    hover_.setHovered(false);
}

ItemClicks::Actions BandView::actions() {
    AppSession& session = model_.session();
    // A copy, so that the callbacks keep this thing even if setBand replaces the face meanwhile.
    const std::string id = face_.trackerId;
    return WeekDrag(model_, environment_, id, false)
        .actions(this, {[&session, id] {
                            session.setChosenTrackerId(id);
                            session.setSelection(Selection{Selection::Band{id}});
                        },
                        [&session, id] { session.setSelectedTrackerId(id); },
                        {},
                        {}});
}

void BandView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        clicks_.press(event->position().toPoint());
}

void BandView::mouseMoveEvent(QMouseEvent* event) {
    if (event->buttons() & Qt::LeftButton)
        clicks_.move(event->position().toPoint(), actions());
    else
        setCursor(WeekDrag(model_, environment_, face_.trackerId, false).cursor());
}

void BandView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        clicks_.release(actions());
}

void BandView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        clicks_.doubleClick(actions());
}

void BandView::contextMenuEvent(QContextMenuEvent* event) {
    ThingMenu* menu = makeBandMenu(model_, views_, environment_, face_.trackerId, this);
    // popup returns at once, so the menu has to delete itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

QString BandView::toolTipAt(QPointF at) const {
    // Laid out with the mode and rectangle that paintEvent uses, so the hit areas match what is
    // drawn; a part left out of the row is null and never hit.
    const BandLayout layout = BandPainter(environment_).parts().layout(face_, mode_, bandRect());
    const auto over = [&](BandPart::Kind kind) {
        const BandPart* part = layout.part(kind);
        return part && part->rect.contains(at);
    };
    if (face_.lateText && over(BandPart::Kind::lateIcon) && mode_ == BandMode::band)
        return QString::fromStdString(*face_.lateText);
    if (over(BandPart::Kind::ribbon))
        return environment_.text("bookmark.add");
    if (over(BandPart::Kind::phone))
        return environment_.text("card.call");
    return QString::fromStdString(face_.tooltip(mode_));
}

bool BandView::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        // Converting from plain text keeps a title such as "<b>" from being read as markup, and
        // lets long ones wrap.
        QToolTip::showText(help->globalPos(),
                           Qt::convertFromPlainText(toolTipAt(help->pos()), Qt::WhiteSpaceNormal),
                           this);
        return true;
    }
    return QWidget::event(event);
}

} // namespace norvalle
