/*
 * Starts drags of things and completions once a pull has been recognised, and draws the picture
 * they carry. WeekDrag plugs into the click actions through actions() and remembers in refused_
 * that a pull was not allowed, so that pullEnded() can explain it; DoneDrag keeps no such mark.
 * Both check allows() at the moment of the pull, so a change of view since the item was built
 * counts.
 */
#include "app/items/ItemDrags.hpp"

#include "app/model/AppModel.hpp"
#include "app/presentation/gui/CategoryBadge.hpp"
#include "app/views/AppModelThingViews.hpp"
#include "app/views/ThingDrop.hpp"
#include "core/agenda/Offers.hpp"

#include <QPainter>
#include <QWidget>
#include <cmath>

namespace norvalle {

QPixmap dragPreview(const ViewEnvironment& environment, const std::string& category,
                    qreal devicePixelRatio) {
    constexpr double badge = 28;
    constexpr double padding = 3;
    constexpr double side = badge + 2 * padding;
    // Rounded up so the disc is not cut off: side is 34, which at a ratio of 1.25 gives 42.5 and
    // so 43 pixels.
    const int pixels = static_cast<int>(std::ceil(side * devicePixelRatio));
    QPixmap pixmap(pixels, pixels);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    // A new pixmap starts with undefined content, so the corners around the disc have to be
    // cleared.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(environment.color(ColorTokens::paper));
    painter.drawEllipse(QRectF(0, 0, side, side));
    paintCategoryBadge(painter, environment, category, QRectF(padding, padding, badge, badge));
    return pixmap;
}

WeekDrag::WeekDrag(AppModel& model, ViewEnvironment environment, std::string trackerId,
                   bool fromPanel)
    : model_(model), environment_(std::move(environment)), trackerId_(std::move(trackerId)),
      fromPanel_(fromPanel) {}

bool WeekDrag::allows() const {
    if (!model_.showsTimeGrid()) {
        return false;
    }
    const auto entry = model_.entry(trackerId_);
    return entry && Offers::make(entry->cycle(), entry->tracker().rule).weekDrop.has_value();
}

void WeekDrag::pull(QWidget* source) {
    refused_ = !allows();
    if (refused_) {
        return;
    }
    // allows() has just found this entry, so it is used without another check.
    const auto entry = model_.entry(trackerId_);
    AppModelThingViews views(model_);
    startThingDrag(source, views, trackerId_, {fromPanel_, std::nullopt},
                   dragPreview(environment_, entry->tracker().category,
                               source ? source->devicePixelRatioF() : 1.0));
}

void WeekDrag::pullEnded() {
    if (refused_) {
        refused_ = false;
        model_.explainRefusedDrag(trackerId_);
    }
}

ItemClicks::Actions WeekDrag::actions(QWidget* source, ItemClicks::Actions clicks) const {
    // The drag keeps no state across calls but the refusal of its last pull.
    auto drag = std::make_shared<WeekDrag>(*this);
    // Both callbacks share one drag object; with a copy each, pullEnded() would not see the
    // refusal that pull() noted. The source is held as a plain pointer and, unless null, must
    // still exist when a pull starts.
    clicks.pull = [drag, source] { drag->pull(source); };
    clicks.pullEnded = [drag] { drag->pullEnded(); };
    return clicks;
}

DoneDrag::DoneDrag(AppModel& model, ViewEnvironment environment, DoneSlot done)
    : model_(model), environment_(std::move(environment)), done_(std::move(done)) {}

bool DoneDrag::allows() const {
    return model_.showsTimeGrid();
}

void DoneDrag::pull(QWidget* source) {
    if (!allows()) {
        return;
    }
    AppModelThingViews views(model_);
    startThingDrag(
        source, views, done_.trackerId, {false, done_.occurrenceId},
        dragPreview(environment_, done_.category, source ? source->devicePixelRatioF() : 1.0));
}

} // namespace norvalle
