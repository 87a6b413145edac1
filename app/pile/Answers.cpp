/*
 * Lays out two buttons and wires clicks and keys to the callbacks the owner passes in. A key acts
 * by clicking its button, so both ways in run the same callback.
 */
#include "app/pile/Answers.hpp"

#include "app/presentation/gui/PlainMenuText.hpp"
#include "app/presentation/gui/ProminentButton.hpp"

#include <QHBoxLayout>
#include <QKeySequence>
#include <QPushButton>
#include <QShortcut>

namespace norvalle {

namespace {

// A key that presses `button` while the focus is inside `row`'s window part, and only
// while the button is enabled.
void bindRowKey(QWidget& row, QPushButton* button, Qt::Key key) {
    // The shortcut lives on the row's parent, so the keys also work while the focus is in a field
    // beside the row. The row must therefore be given its parent at construction.
    auto* shortcut =
        new QShortcut(QKeySequence(key), row.parentWidget() ? row.parentWidget() : &row);
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(shortcut, &QShortcut::activated, button, [button] {
        if (button->isEnabled())
            button->click();
    });
}

} // namespace

Answers::Answers(const ViewEnvironment& environment, Answer other, bool otherGivesUp, Answer main,
                 QWidget* parent)
    : QWidget(parent), other_(new QPushButton(plainMenuText(other.title), this)),
      main_(prominentButton(environment, main.title, this)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch(1);
    row->addWidget(other_);
    row->addWidget(main_);
    // Keeps this button from becoming a dialog's default when it takes the focus.
    other_->setAutoDefault(false);
    main_->setDefault(true);
    connect(other_, &QPushButton::clicked, this, [run = std::move(other.run)] { run(); });
    connect(main_, &QPushButton::clicked, this, [run = std::move(main.run)] { run(); });
    bindRowKey(*this, main_, Qt::Key_Return);
    // Qt reports the keypad's Enter as a key of its own.
    bindRowKey(*this, main_, Qt::Key_Enter);
    if (otherGivesUp)
        bindRowKey(*this, other_, Qt::Key_Escape);
}

} // namespace norvalle
