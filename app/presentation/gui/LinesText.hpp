#pragma once

#include <QWidget>

// A plain text laid out with QTextLayout over at most `maxLines` lines, the last one
// elided when the text goes on, with the whole text as its tooltip; its height follows its
// width.
namespace norvalle {

class LinesText final : public QWidget {
public:
    LinesText(QString text, int maxLines, QWidget* parent = nullptr);

    const QString& text() const { return text_; }
    void setText(QString text);
    void setMaxLines(int maxLines);
    // The lines the text takes at that width, at most the maximum.
    int lineCount(int width) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    bool isCut() const;
    void updateToolTip();

    QString text_;
    int maxLines_;
};

} // namespace norvalle
