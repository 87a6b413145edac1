/*
 * Ties widgets to the look through its changed signal. followLook applies once and then connects
 * through whenLookChanges; the helpers for font, row wrap and text colour pass it a function that
 * reads the look anew at each call.
 */
#include "app/presentation/gui/LookFollowing.hpp"

#include "app/presentation/gui/ShellLook.hpp"
#include "app/presentation/gui/ViewEnvironment.hpp"

#include <QFormLayout>
#include <QWidget>

namespace norvalle {

void followLook(QObject& owner, const ViewEnvironment& environment, std::function<void()> apply) {
    apply();
    whenLookChanges(owner, environment, std::move(apply));
}

void whenLookChanges(QObject& owner, const ViewEnvironment& environment,
                     std::function<void()> react) {
    // The owner is the connection's context, so destroying it ends the connection. That is what
    // lets followFont and followTextColor capture their widget by reference.
    QObject::connect(environment.look.get(), &Look::changed, &owner, std::move(react));
}

void followFont(QWidget& widget, const ViewEnvironment& environment, TextStyle style,
                std::optional<QFont::Weight> weight) {
    // The look itself is not captured: the connection ends with it or with the widget.
    const Look* look = environment.look.get();
    // Copied, because the caller's environment may be gone by the next change.
    const TextSize largest = environment.largestSize;
    followLook(widget, environment, [&widget, look, largest, style, weight] {
        widget.setFont(look->type().atMost(largest).font(style, weight));
    });
}

void followRowWrap(QObject& owner, QFormLayout& form, const ViewEnvironment& environment) {
    // The form is captured by reference but does not end the connection, so it must live as long
    // as the owner.
    const Look* look = environment.look.get();
    const TextSize largest = environment.largestSize;
    followLook(owner, environment, [&form, look, largest] {
        form.setRowWrapPolicy(look->type().atMost(largest).isAccessibility()
                                  ? QFormLayout::WrapAllRows
                                  : QFormLayout::DontWrapRows);
    });
}

void followTextColor(QWidget& widget, const ViewEnvironment& environment,
                     QColor (*color)(const ViewEnvironment&)) {
    followLook(widget, environment,
               [&widget, environment, color] { setTextColor(widget, color(environment)); });
}

} // namespace norvalle
