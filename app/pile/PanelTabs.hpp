#pragma once

#include "app/model/state/ModelEnums.hpp"
#include "app/presentation/gui/ViewEnvironment.hpp"

#include <QAbstractButton>
#include <QFont>
#include <QString>
#include <QWidget>
#include <array>
#include <optional>

// The four tabs at the top of the side panel (done, to place, planned, estimated): the
// current one filled, the count of things to place on its tab, and a petrol border on
// the tab of the view where the chosen thing is when the current view does not list it.
// In one row when they fit, else two rows of two of equal width, else one column.
// For assistive tools the strip is a page-tab list named "pile.views".
namespace norvalle {

class AppModel;

class PanelTab final : public QAbstractButton {
    Q_OBJECT

public:
    PanelTab(AppModel& model, ViewEnvironment environment, PanelView view, QWidget* parent);

    PanelView view() const { return view_; }
    bool isChosenHere() const;
    // The one-line width of the tab, at which its title does not wrap.
    int naturalWidth() const;
    void setStacked(bool stacked);
    void setShowsHints(bool shows);
    // Reads the model again: current, chosen mark, tooltip; `count` is the number of
    // things to place, shown on the to-place tab.
    void refresh(int count);

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString title() const;
    QString hint() const;
    int count() const;
    // The count's pill, 0 wide without a count.
    double badgeWidth() const;
    // The count in the badge, grouped as the locale writes numbers.
    QString badgeText() const;
    // The title's box in a tab `width` wide: one line, or wrapped beside the count when
    // the tab is stacked.
    QSizeF titleSize(int width) const;

    AppModel& model_;
    ViewEnvironment environment_;
    PanelView view_;
    bool stacked_ = false;
    bool showsHints_ = false;
    int count_ = 0;
    // The last width measured, with what it was measured of: the tabs are laid out
    // several times per pass, and each measure shapes the title anew.
    struct MeasuredWidth {
        QString title;
        int count = 0;
        QFont titleFont;
        QFont badgeFont;
        int width = 0;
    };
    mutable std::optional<MeasuredWidth> measured_;
};

class PanelTabs final : public QWidget {
    Q_OBJECT

public:
    enum class Arrangement { row, twoColumns, column };

    PanelTabs(AppModel& model, const ViewEnvironment& environment, QWidget* parent = nullptr);

    void setShowsHints(bool shows);
    Arrangement arrangement() const { return arrangement_; }
    PanelTab& tab(PanelView view) const;
    void refresh();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    Arrangement arrangementFor(int width) const;
    // Places the tabs for the width, or only measures (`place` false): the height.
    int layOut(int width, bool place);

    AppModel& model_;
    ViewEnvironment environment_;
    std::array<PanelTab*, 4> tabs_{};
    Arrangement arrangement_ = Arrangement::row;
};

// The tooltip of the chosen thing's tab: "pile.chosenHere" with its title; empty when no
// thing is chosen or it is not listed.
QString chosenHereText(const AppModel& model, const LocaleTexts& texts);

} // namespace norvalle
