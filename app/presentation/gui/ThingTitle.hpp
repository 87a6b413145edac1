#pragma once

#include "app/presentation/gui/TitleDocument.hpp"
#include "core/calendar/Tracker.hpp"

#include <QWidget>
#include <functional>
#include <memory>

// The title of a thing wherever a thing is shown, with the once pill after it when the
// thing does not come back.
namespace norvalle {

// Wraps at its width like a paragraph; the body font in the petrolDeep colour unless
// the caller sets others. The tooltip "rhythm.once" is on the whole title when the pill
// shows, and the accessible name says the title and "rhythm.once".
class ThingTitle : public QWidget {
public:
    ThingTitle(ViewEnvironment environment, const Tracker& tracker, QWidget* parent = nullptr);

    // Makes the title's font from the look, again at each change of it.
    using FontMaker = std::function<QFont(const ViewEnvironment&)>;

    // The style's font, in the style's weight unless one is given.
    void setTitleFont(TextStyle style, std::optional<QFont::Weight> weight = std::nullopt);
    // Any font, such as the brand family of the sheets' titles.
    void setTitleFont(FontMaker font);
    void setTracker(const Tracker& tracker);

    bool showsOnce() const { return content_.showsOnce; }
    const QTextDocument& document() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Builds the document anew, the pill drawn at the ratio (the widget's by default).
    void rebuild(std::optional<double> ratio = std::nullopt);

    ViewEnvironment environment_;
    TitleContent content_;
    FontMaker font_;
    std::unique_ptr<QTextDocument> document_;
    double builtAtRatio_ = 1;
};

} // namespace norvalle
