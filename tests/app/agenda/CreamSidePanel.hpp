#pragma once

#include "app/agenda/AgendaSidePanel.hpp"

#include <QPalette>

// A side panel that stands in for the pile in the agenda's tests: a cream ground that
// remembers the edge the agenda gives it.
namespace norvalle {

class CreamSidePanel final : public AgendaSidePanel {
public:
    CreamSidePanel(const QColor& cream, QWidget* parent) : AgendaSidePanel(parent) {
        setAutoFillBackground(true);
        QPalette shades = palette();
        shades.setColor(QPalette::Window, cream);
        setPalette(shades);
    }

    void setEdge(Edge edge) override { edge_ = edge; }
    Edge edge() const override { return edge_; }

private:
    Edge edge_ = Edge::leading;
};

} // namespace norvalle
