#pragma once

class QVBoxLayout;
class QWidget;

namespace norvalle {

// A settings tab's page of sections, which scroll down when large text makes them taller
// than the window and keep to its width, with no side scroll bar. The page fills the tab;
// its column (20-point margins) takes the sections, made with the page,
// `column.parentWidget()`, as their parent.
QVBoxLayout& scrolledSections(QWidget& tab);

} // namespace norvalle
