#pragma once

#include "app/agenda/BandPainter.hpp"
#include "app/items/ItemClicks.hpp"
#include "app/presentation/gui/HoverFade.hpp"
#include "app/presentation/gui/SpringAnimation.hpp"
#include "app/views/AppModelThingViews.hpp"

#include <QWidget>
#include <memory>

// One band as an item of the agenda, placed by its host (the floating lane, the month
// grid): painted in its mode, raised and shadowed while hovered (eased in and out), ringed
// and grown while its thing is chosen (on a quick spring, at once when motion is reduced). A click
// chooses the thing and selects the band, a double click opens the thing, a pull drags the thing
// onto the agenda, and its menu is the band's. Its tooltip is the title (with the late text as a
// chip); over the late icon, the ribbon or the phone it tells what they mean.
namespace norvalle {

class AppModel;

class BandView final : public QWidget {
public:
    BandView(AppModel& model, const ViewEnvironment& environment, QWidget* parent = nullptr);

    void setBand(GridBand band, BandMode mode);
    // Places the band's own rectangle in the parent; the view keeps the painter's outset
    // around it for the ring and the shadow.
    void place(const QRectF& bandRect);

    const GridBand& band() const { return band_; }
    const BandFace& face() const { return face_; }
    BandMode mode() const { return mode_; }
    bool isChosen() const;
    bool isHovered() const { return hovered_; }
    // How far the band is drawn chosen and hovered, 0 to 1.
    double chosenAmount() const { return chosenAmount_; }
    double hoverAmount() const { return hover_.amount(); }
    // The tooltip at a point of the view.
    QString toolTipAt(QPointF at) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool event(QEvent* event) override;

private:
    QRectF bandRect() const;
    ItemClicks::Actions actions();
    void describe();
    // Carries the chosen look to the thing's chosen state when that changed.
    void followChosen();

    AppModel& model_;
    const ViewEnvironment& environment_;
    AppModelThingViews views_;
    GridBand band_;
    BandFace face_;
    BandMode mode_ = BandMode::band;
    bool hovered_ = false;
    HoverFade hover_{[this] { update(); }, this};
    bool wasChosen_ = false;
    double chosenAmount_ = 0;
    SpringAnimation chosenSpring_{{0.18, 0.85}, this};
    ItemClicks clicks_;
};

} // namespace norvalle
