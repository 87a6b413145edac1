/*
 * Paints a kind's symbol and name on one row and presents the widget to assistive technology as a
 * heading. The name and font are settled in the constructor, while the colour is read from the
 * palette at each paint. sizeHint and paintEvent both build on symbolSide and gap, so a change to
 * the row's arrangement has to be made in both.
 */
#include "app/editor/PickerHeading.hpp"

#include "app/presentation/gui/CategorySymbol.hpp"
#include "app/presentation/gui/Symbols.hpp"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPainter>

namespace norvalle {

namespace {

constexpr int gap = 4;

QAccessibleInterface* headingInterface(const QString& className, QObject* object) {
    // The comparison needs the full name with its namespace; for anything else, null leaves the
    // object to other factories.
    if (className != QLatin1String("norvalle::PickerHeading") || !object->isWidgetType())
        return nullptr;
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Heading);
}

void installHeadingFactory() {
    // Installed once per process, however many headings are made.
    static const bool installed = [] {
        QAccessible::installFactory(headingInterface);
        return true;
    }();
    (void)installed;
}

} // namespace

PickerHeading::PickerHeading(const ViewEnvironment& environment, const std::string& kindId,
                             QWidget* parent)
    : QWidget(parent), environment_(environment), kindId_(kindId),
      name_(QString::fromStdString(environment.styles->style(kindId).name)) {
    installHeadingFactory();
    setFont(environment_.type().font(TextStyle::caption, QFont::DemiBold));
    setAccessibleName(name_);
    // The height stays at the hint, while the width may grow or shrink with the layout.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

double PickerHeading::symbolSide() const {
    return environment_.type().pointSize(TextStyle::caption);
}

QSize PickerHeading::sizeHint() const {
    const QFontMetrics metrics(font());
    // The side is cut to a whole number here and again where the text is drawn: a side of 13.5
    // gives 13 + 4, so the name starts at 17 in both.
    return {int(symbolSide()) + gap + metrics.horizontalAdvance(name_),
            std::max(metrics.height(), int(symbolSide()))};
}

void PickerHeading::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QColor secondary = palette().color(QPalette::PlaceholderText);
    const double side = symbolSide();
    const QImage symbol = environment_.symbols->image(categorySymbol(*environment_.styles, kindId_),
                                                      secondary, side, devicePixelRatioF());
    // Without an image the name keeps its indent, so it still lines up with other headings.
    if (!symbol.isNull())
        painter.drawImage(QRectF(0, (height() - side) / 2, side, side), symbol);
    painter.setPen(secondary);
    painter.drawText(rect().adjusted(int(side) + gap, 0, 0, 0), Qt::AlignLeading | Qt::AlignVCenter,
                     name_);
}

} // namespace norvalle
