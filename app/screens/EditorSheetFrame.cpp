/*
 * Builds the shell of an editor sheet: a title, a scrolling page for form rows, and a row of three
 * buttons. It fills in no title or rows and gives the buttons no effect; the sheet that holds it
 * does so through the accessors. Escape and Return are turned into clicks on Cancel and Save, so a
 * handler connected to a button serves the keyboard too. Fonts, row wrapping and button direction
 * are registered to follow the environment's look.
 */
#include "app/screens/EditorSheetFrame.hpp"

#include "app/presentation/gui/LookFollowing.hpp"
#include "app/presentation/gui/PlainLabel.hpp"
#include "app/presentation/gui/PlainMenuText.hpp"
#include "app/presentation/gui/ProminentButton.hpp"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QVBoxLayout>

namespace norvalle {

// The page and its form start as null because they need the scroll area, which is made in the
// body.
EditorSheetFrame::EditorSheetFrame(const ViewEnvironment& environment, const char* deleteKey,
                                   QWidget* parent)
    : QWidget(parent), environment_(environment), title_(new PlainLabel(this)), formPage_(nullptr),
      form_(nullptr), delete_(new QPushButton(plainMenuText(environment.text(deleteKey)), this)),
      cancel_(new QPushButton(plainMenuText(environment.text("add.cancel")), this)),
      save_(new QPushButton(plainMenuText(environment.text("edit.save")), this)) {
    followFont(*this, environment_, TextStyle::body);
    setFixedWidth(460);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(16);
    followLook(*title_, environment_, [this] {
        QFont font("Bricolage Grotesque");
        font.setPointSizeF(environment_.type().scaled(20));
        font.setWeight(QFont::Black);
        title_->setFont(font);
    });
    title_->setWordWrap(true);
    column->addWidget(title_);

    // A tall form at a large text size scrolls inside the window.
    auto* scroll = new QScrollArea(this);
    // The page is stretched to the scroll area's width, and scrolls only where its rows need more
    // than the room given.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    formPage_ = new QWidget(scroll);
    form_ = new QFormLayout(formPage_);
    form_->setContentsMargins(0, 0, 0, 0);
    followRowWrap(*formPage_, *form_, environment_);
    scroll->setWidget(formPage_);
    // The stretch of 1 gives spare height to the form, while the title and the buttons keep
    // theirs.
    column->addWidget(scroll, 1);

    // At the accessibility sizes the buttons stand one above the other, so that
    // their texts keep the sheet's width.
    auto* buttons = new QBoxLayout(QBoxLayout::LeftToRight);
    delete_->setObjectName("delete");
    buttons->addWidget(delete_);
    // Pushes Delete to the left edge and Cancel and Save to the right.
    buttons->addStretch(1);
    buttons->addWidget(cancel_);
    buttons->addWidget(save_);
    save_->setDefault(true);
    save_->setAutoDefault(true);
    makeProminent(*save_, environment_);
    column->addLayout(buttons);
    followLook(*this, environment_, [this, buttons] {
        buttons->setDirection(environment_.type().isAccessibility() ? QBoxLayout::TopToBottom
                                                                    : QBoxLayout::LeftToRight);
    });
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // The key works only while the focus is in this sheet or a widget inside it, so other windows
    // keep their own Escape.
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, cancel_, &QPushButton::click);
    auto* enter = new QShortcut(QKeySequence(Qt::Key_Return), this);
    enter->setContext(Qt::WidgetWithChildrenShortcut);
    connect(enter, &QShortcut::activated, save_, [this] {
        // Return does nothing while the owner keeps Save disabled.
        if (save_->isEnabled())
            save_->click();
    });
}

} // namespace norvalle
