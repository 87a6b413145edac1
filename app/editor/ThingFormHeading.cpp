// The top of the thing form: the heading beside or above the kind menu, and the
// assistant's banner with its offer or its way back.
#include "app/editor/FormSecondaryText.hpp"
#include "app/editor/FormTexts.hpp"
#include "app/editor/MarkedLabel.hpp"
#include "app/editor/StepHeading.hpp"
#include "app/editor/ThingForm.hpp"
#include "app/model/AppModel.hpp"
#include "app/model/session/AppSession.hpp"
#include "app/presentation/gui/CategorySymbol.hpp"
#include "app/presentation/gui/LookFollowing.hpp"
#include "app/presentation/gui/PlainLabel.hpp"
#include "app/presentation/gui/PlainMenuText.hpp"
#include "app/presentation/gui/QtText.hpp"
#include "app/presentation/gui/Symbols.hpp"

#include <QActionGroup>
#include <QBoxLayout>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>

namespace norvalle {
namespace {

// The heading beside the kind menu while both fit on one row, under it otherwise.
class HeadingRow final : public QWidget {
public:
    // Starts as one row, in step with oneRow_ being true, since arrange() changes the layout only
    // when its decision differs from that flag. The width known here is provisional; resizeEvent
    // decides again once the row gets its real one.
    HeadingRow(QWidget* menu, QLabel* text, int headingMinWidth, QWidget* parent)
        : QWidget(parent), menu_(menu), text_(text), headingMinWidth_(headingMinWidth) {
        layout_ = new QBoxLayout(QBoxLayout::LeftToRight, this);
        layout_->setContentsMargins(0, 0, 0, 0);
        layout_->setSpacing(10);
        layout_->addWidget(menu_, 0, Qt::AlignLeft | Qt::AlignVCenter);
        layout_->addWidget(text_, 1);
        arrange(width());
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        arrange(width());
    }

private:
    void arrange(int width) {
        // The 10 is the spacing of the one-row layout and must change with it. With a menu 120
        // wide and a heading minimum of 150, needed is 280: a single row is kept down to 280, but
        // a stacked one returns to it only from 304.
        const int needed = menu_->sizeHint().width() + 10 + headingMinWidth_;
        // A margin before going back to one row: the stacked heading may take the room
        // a scroll bar leaves, and must not flip back and forth with it.
        const bool oneRow = oneRow_ ? width >= needed : width >= needed + 24;
        if (oneRow == oneRow_)
            return;
        oneRow_ = oneRow;
        // Laid out on the next turn, never from inside a layout pass, as last decided.
        QMetaObject::invokeMethod(
            this,
            [this] {
                // Reads oneRow_ when it runs instead of capturing the decision, so several changes
                // queued in one turn all end in the latest arrangement. Having `this` as context
                // drops the call if the row is destroyed first.
                layout_->setDirection(oneRow_ ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
                layout_->setSpacing(oneRow_ ? 10 : 6);
                layout_->setAlignment(menu_,
                                      oneRow_ ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignLeft);
            },
            Qt::QueuedConnection);
    }

    QWidget* menu_;
    QLabel* text_;
    bool oneRow_ = true;
    int headingMinWidth_;
    QBoxLayout* layout_;
};

} // namespace

QWidget* ThingForm::makeHeading() {
    headingText_ = PlainLabel::wrapped({}, this);
    followLook(*headingText_, environment_, [this] {
        QFont font = environment_.type().font(TextStyle::title2, QFont::Black);
        font.setFamily(QStringLiteral("Bricolage Grotesque"));
        // Enlarges the style's own size by 20/17 instead of setting a fixed one, so the heading
        // still follows the text size: 17 points become 20, and 34 become 40.
        font.setPointSizeF(font.pointSizeF() * 20.0 / 17.0);
        headingText_->setFont(font);
    });
    kind_ = new QToolButton(this);
    kind_->setPopupMode(QToolButton::InstantPopup);
    kind_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    kind_->setToolTip(environment_.text("add.kindMenu"));
    kind_->setAccessibleName(environment_.text("add.kindMenu"));
    auto* menu = new QMenu(kind_);
    kind_->setMenu(menu);
    // Made afresh each time it opens: the kinds may have changed meanwhile.
    connect(menu, &QMenu::aboutToShow, this, [this, menu] {
        // Clearing deletes the actions the menu owns, and their connections with them, so a kind
        // chosen later is not handled twice.
        menu->clear();
        auto* kinds = new QActionGroup(menu);
        kinds->setExclusive(true);
        for (const std::string& id : environment_.styles->allIds()) {
            const CategoryStyles::Style style = environment_.styles->style(id);
            QAction* action = menu->addAction(plainMenuText(qString(style.name)));
            action->setCheckable(true);
            action->setChecked(id == state_->answers().category);
            kinds->addAction(action);
            // The id is captured by value, because the loop's reference is gone by the time the
            // user chooses.
            connect(action, &QAction::triggered, this,
                    [this, id] { state_->edit([&](FormAnswers& a) { a.category = id; }); });
        }
        menu->addSeparator();
        // This entry and the next only set a mode in the session; the form's answers stay as they
        // are while the types are being edited.
        connect(menu->addAction(plainMenuText(environment_.text("types.addMenu"))),
                &QAction::triggered, this,
                [this] { model_.session().setTypesSheet(TypesSheetMode::create); });
        connect(menu->addAction(plainMenuText(environment_.text("types.manage"))),
                &QAction::triggered, this,
                [this] { model_.session().setTypesSheet(TypesSheetMode::manage); });
    });
    const int headingMinWidth = int(environment_.type().scaled(150));
    // The kind's icon is a finished picture with colour, size and text height drawn in, so a
    // change of look has to run refreshHeading again.
    whenLookChanges(*this, environment_, [this] { refreshHeading(); });
    return new HeadingRow(kind_, headingText_, headingMinWidth, this);
}

QWidget* ThingForm::makeBanner() {
    banner_ = new QWidget(this);
    auto* column = new QVBoxLayout(banner_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    auto* line = new QHBoxLayout;
    auto* sparkles = new QLabel(banner_);
    // Without symbols the label stays empty and the line still works. The picture is as tall as
    // the callout font's line, to match the text beside it.
    if (environment_.symbols)
        sparkles->setPixmap(QPixmap::fromImage(environment_.symbols->image(
            "sparkles", environment_.color(ColorTokens::petrol),
            QFontMetricsF(environment_.type().font(TextStyle::callout)).height(),
            devicePixelRatioF())));
    assistLine_ = new MarkedLabel({}, banner_);
    followFont(*assistLine_, environment_, TextStyle::callout);
    followTextColor(*assistLine_, environment_, formSecondaryText);
    line->addWidget(sparkles, 0, Qt::AlignTop);
    line->addWidget(assistLine_, 1);
    column->addLayout(line);
    // A label takes the whole row so that its text can wrap at the full width; any other widget
    // keeps its own width and is held left by the stretch after it.
    const auto indented = [&](QWidget* widget) {
        auto* row = new QHBoxLayout;
        row->setContentsMargins(28, 0, 0, 0);
        row->addWidget(widget, widget->inherits("QLabel") ? 1 : 0);
        if (!widget->inherits("QLabel"))
            row->addStretch(1);
        column->addLayout(row);
    };
    const auto linkButton = [&](const char* key, std::function<void()> action) {
        auto* button = new QPushButton(plainMenuText(environment_.text(key)), banner_);
        button->setFlat(true);
        // In a dialog, a push button is otherwise an automatic default that Return may press, and
        // in this form Return is meant to save.
        button->setAutoDefault(false);
        button->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
        followLook(*button, environment_, [this, button] {
            QPalette palette = button->palette();
            palette.setColor(QPalette::ButtonText, environment_.color(ColorTokens::petrol));
            button->setPalette(palette);
        });
        connect(button, &QPushButton::clicked, this, std::move(action));
        return button;
    };
    // The offer is tested once, while the banner is built, and its button calls `take` without
    // testing it. Whoever gives an offer must therefore also give a callable `take`; ownInstead
    // may be empty, and then has no button.
    if (actions_.offer) {
        const std::string offer =
            environment_.phrases().sentence("add.assistOffer", {actions_.offer->title});
        auto* text = PlainLabel::wrapped(qString(offer), banner_);
        followTextColor(*text, environment_, formSecondaryText);
        indented(text);
        indented(linkButton("add.assistTakeOffer", [this] { actions_.offer->take(); }));
    }
    if (actions_.ownInstead)
        indented(linkButton("add.assistOwnInstead", [this] { actions_.ownInstead(); }));
    return banner_;
}

// Redraws everything that depends on the category: the button's text, icon and tooltip, besides
// the heading, which also serves as the window title. It runs for changes of look too, so it reads
// the state afresh and keeps nothing between calls.
void ThingForm::refreshHeading() {
    headingText_->setText(qString(headingText(*state_)));
    setWindowTitle(headingText_->text());
    const std::string& category = state_->answers().category;
    const CategoryStyles::Style style = environment_.styles->style(category);
    kind_->setText(plainMenuText(qString(style.name)));
    kind_->setAccessibleDescription(qString(style.name));
    const double side = QFontMetricsF(kind_->font()).height();
    const double ratio = devicePixelRatioF();
    // The pixmap is sized in device pixels but painted in logical ones: with a side of 18 and a
    // ratio of 2 it holds 36 by 36 pixels, and the painter still works in 18 by 18. The ratio must
    // be set before painting begins.
    QPixmap icon(QSize(int(side * ratio), int(side * ratio)));
    icon.setDevicePixelRatio(ratio);
    kind_->setIconSize(QSize(int(side), int(side)));
    // A new pixmap has undefined contents, so it is cleared first, and before the painter opens
    // it. Without symbols the icon then stays transparent.
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    if (environment_.symbols)
        painter.drawImage(
            QRectF(0, 0, side, side),
            environment_.symbols->image(categorySymbol(*environment_.styles, category),
                                        environment_.categoryColor(category), side, ratio));
    // The mark fills the lower right corner, over the symbol: with a side of 20 it starts at 9 and
    // is 11 wide, ending exactly at the edge. It has to be drawn after the symbol to stay visible.
    if (state_->categoryIsGuess())
        painter.drawPixmap(QPointF(side * 0.45, side * 0.45),
                           guessMark(environment_, side * 0.55, ratio));
    // Painting is ended explicitly because the painter would otherwise still be active on the
    // pixmap when the icon takes it.
    painter.end();
    kind_->setIcon(icon);
    // Set on each refresh in both cases, so the line about the guess disappears once the category
    // is no longer one.
    kind_->setToolTip(state_->categoryIsGuess()
                          ? environment_.text("add.kindMenu") + QStringLiteral("\n") +
                                environment_.text("add.assistGuess")
                          : environment_.text("add.kindMenu"));
}

} // namespace norvalle
