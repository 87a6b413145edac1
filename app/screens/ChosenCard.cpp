/*
 * Gives assistive technology the name and chosen state of cards, through an accessibility
 * interface that asks the card anew on each query.
 */
#include "app/screens/ChosenCard.hpp"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

namespace norvalle {
namespace {

class ChosenCardAccessible final : public QAccessibleWidget {
public:
    ChosenCardAccessible(QWidget* widget, const ChosenCard& card)
        : QAccessibleWidget(widget, QAccessible::ListItem), card_(card) {}

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.selectable = true;
        state.selected = card_.isChosen();
        return state;
    }
    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name)
            return card_.cardName();
        return QAccessibleWidget::text(kind);
    }

private:
    // The same object as the widget, seen through its other base, so the two live equally long.
    const ChosenCard& card_;
};

QAccessibleInterface* chosenCardAccessible(const QString&, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    // ChosenCard is no QObject, so qobject_cast cannot find it; for other objects the result is
    // null and Qt goes on looking for another interface.
    auto* card = dynamic_cast<ChosenCard*>(object);
    if (widget && card)
        return new ChosenCardAccessible(widget, *card);
    return nullptr;
}

} // namespace

void installChosenCardAccessible() {
    static const bool installed = [] {
        QAccessible::installFactory(&chosenCardAccessible);
        return true;
    }();
    (void)installed;
}

} // namespace norvalle
