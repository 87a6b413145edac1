#pragma once

#include "app/presentation/gui/ViewEnvironment.hpp"
#include "core/agenda/PanelDrop.hpp"

#include <QVariantAnimation>
#include <QWidget>
#include <optional>

// What dropping on the side panel would do, shown over the panel while a drag hovers:
// a pale petrol area with a dashed border and, in its centre, a petrol capsule naming
// the action. It takes no clicks and fades in and out over 0.12 s.
namespace norvalle {

class PanelDropZone final : public QWidget {
public:
    // Covers `parent` (inset by 8), following its size.
    PanelDropZone(ViewEnvironment environment, QWidget& parent);

    // The drop to show; none fades the zone out.
    void setDrop(std::optional<PanelDrop> drop);
    const std::optional<PanelDrop>& drop() const { return drop_; }
    // The label of the drop shown (or last shown while it fades out).
    QString labelText() const;
    double opacity() const { return opacity_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void cover();

    ViewEnvironment environment_;
    std::optional<PanelDrop> drop_;
    std::optional<PanelDrop> shown_;
    double opacity_ = 0;
    QVariantAnimation fade_{this};
};

} // namespace norvalle
