#pragma once

#include <QComboBox>

// A combo box whose chosen text wraps at word boundaries and grows the box's height,
// where QComboBox keeps to one line and cuts a long text: a calendar's long name shows
// whole in a narrow form. Its least width no longer follows its longest choice.

namespace norvalle {

class WrappingComboBox final : public QComboBox {
public:
    explicit WrappingComboBox(QWidget* parent = nullptr);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Where the chosen text is written in a box of `width`.
    QRect textField(int width, int height) const;
};

} // namespace norvalle
