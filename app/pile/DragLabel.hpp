#pragma once

#include "app/presentation/gui/ViewEnvironment.hpp"

#include <QWidget>

// The dashed hint on a card that can be dragged onto the time grid: a hand symbol and the
// hint in petrol, on a pale petrol ground that deepens while the pointer is over it, with
// the open hand as pointer. A drag that starts on it is the card's.
namespace norvalle {

class DragLabel final : public QWidget {
public:
    DragLabel(const ViewEnvironment& environment, QString text, QWidget* parent = nullptr);

    const QString& text() const { return text_; }
    bool isHovered() const { return hovered_; }

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QFont font() const;

    ViewEnvironment environment_;
    QString text_;
    bool hovered_ = false;
};

} // namespace norvalle
