#pragma once

// A label of one line that never asks for more width than it gets: what does not fit
// ends in an ellipsis.

#include <QLabel>

namespace norvalle {

class ElidedLine final : public QLabel {
public:
    explicit ElidedLine(QWidget* parent = nullptr);

    void setFullText(const QString& text);
    const QString& fullText() const { return full_; }

    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void elide();

    QString full_;
};

} // namespace norvalle
