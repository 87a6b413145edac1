#pragma once

#include "app/presentation/gui/TypeScale.hpp"

#include <QColor>
#include <QFont>
#include <functional>
#include <optional>

// How a widget that takes its palette, fonts or icons from the look when it is made keeps
// them when the look changes: it applies them again, and is never made anew.

class QFormLayout;
class QObject;
class QWidget;

namespace norvalle {

struct ViewEnvironment;

// Calls `apply` now and again each time the environment's look changes, while `owner`
// lives.
void followLook(QObject& owner, const ViewEnvironment& environment, std::function<void()> apply);
// Calls `react` each time the environment's look changes, while `owner` lives; for a view
// that applied the look already as it was made.
void whenLookChanges(QObject& owner, const ViewEnvironment& environment,
                     std::function<void()> react);

// Gives the widget the style's font at the look's text size (at most the environment's
// largest), now and after each change of look.
void followFont(QWidget& widget, const ViewEnvironment& environment, TextStyle style,
                std::optional<QFont::Weight> weight = std::nullopt);

// Lays the form's rows out for the look's text size, now and after each change of look,
// while `owner` lives: at the accessibility sizes each label goes above its control.
void followRowWrap(QObject& owner, QFormLayout& form, const ViewEnvironment& environment);

// Gives the widget's text the colour `color` reads from the environment, now and after
// each change of look.
void followTextColor(QWidget& widget, const ViewEnvironment& environment,
                     QColor (*color)(const ViewEnvironment&));

} // namespace norvalle
