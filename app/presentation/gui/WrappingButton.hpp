#pragma once

#include <QPushButton>

// A text button that, given less than its one-line width, breaks its text between words
// over as many lines as it needs rather than cutting its symbol and text at both ends. Its
// accessible name stays the whole text on one line.
namespace norvalle {

class WrappingButton final : public QPushButton {
public:
    WrappingButton(const QString& text, QWidget* parent);

    // The text as given, on one line.
    const QString& wholeText() const { return whole_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The button's size around `text`, as the style frames it.
    QSize sizeAround(const QString& text) const;
    // The text broken into the lines that fit a button `width` wide.
    QString linesFor(int width) const;

    QString whole_;
};

} // namespace norvalle
