#pragma once

// One tile of the new-thing picker's grid: the ready-made thing's picture, or its kind's
// symbol in the kind's colour, beside its title cut after two lines (whole in its tooltip),
// on a faint rounded rectangle of the kind's colour that takes clicks anywhere.

#include "app/content/CatalogEntry.hpp"
#include "app/presentation/gui/ViewEnvironment.hpp"

#include <QAbstractButton>
#include <filesystem>
#include <map>

namespace norvalle {

class SuggestionTile final : public QAbstractButton {
    Q_OBJECT

public:
    SuggestionTile(const ViewEnvironment& environment, const std::filesystem::path& resources,
                   const CatalogEntry& entry, QWidget* parent = nullptr);

    const std::string& entryId() const { return entryId_; }
    // The title as drawn, at most two lines.
    QString shownTitle() const;
    // Whether the picture of the entry stands in place of the kind's symbol.
    bool showsPicture() const { return showsPicture_; }

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The width left to the title in a tile of that width.
    int textWidth(int width) const;

    ViewEnvironment environment_;
    std::string entryId_;
    QString title_;
    QColor color_;
    QFont font_;
    // The picture or the symbol, in a frame `iconSize_` wide and high at `leading_`
    // from the left edge.
    QPixmap icon_;
    QSize iconSize_;
    int leading_ = 0;
    bool showsPicture_ = false;
    // The title cut for the text width last drawn.
    mutable QString shown_;
    mutable int shownWidth_ = -1;
    // The heights for the widths last asked: layouts ask for a few widths, again on every
    // change of the list.
    mutable std::map<int, int> heights_;
};

// The text laid out in `width` with the font, cut after two lines, the second ending
// in an ellipsis when text is left over.
QString twoLineText(const QString& text, const QFont& font, int width);

} // namespace norvalle
