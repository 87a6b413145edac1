#pragma once

#include <QWidget>

// The panel that the agenda screen places after its period in a row, or below it in a
// column. The screen tells it which of its sides borders the agenda, so that it draws
// its border there.
namespace norvalle {

class AgendaSidePanel : public QWidget {
public:
    // The side that borders the agenda: leading when the panel stands after it in a row,
    // top when it stands below it.
    enum class Edge { leading, top };

    using QWidget::QWidget;

    virtual void setEdge(Edge edge) = 0;
    virtual Edge edge() const = 0;
};

} // namespace norvalle
