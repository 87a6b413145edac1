/*
 * Wraps a base style to enlarge indicators with the text size and to make Fusion's control edges
 * stand out. pixelMetric multiplies certain metrics by the look's scale, and followTextSize makes
 * check boxes and radio buttons measure themselves again when that scale changes. The draw methods
 * copy the option, swap its palette for one from withVisibleEdge and leave the painting to the
 * base style. withVisibleEdge keeps its results in edgePalettes_, since finding a colour takes a
 * search. installLookStyle puts the style on the application.
 */
#include "app/presentation/gui/LookStyle.hpp"

#include "app/presentation/gui/Look.hpp"
#include "app/presentation/gui/ViewEnvironment.hpp"

#include <QApplication>
#include <QCheckBox>
#include <QRadioButton>
#include <QStyleFactory>
#include <QStyleOption>
#include <algorithm>
#include <cmath>
#include <optional>

namespace norvalle {
namespace {

// WCAG 2's least contrast for the parts of a control that show where it is, with a margin
// for the smoothing of rounded corners.
constexpr double leastEdgeContrast = 3.2;

// Relative luminance, from 0 for black to 1 for white; the channels must be made linear before
// they are weighted.
double edgeLuminance(const QColor& color) {
    const auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(color.redF()) + 0.7152 * linear(color.greenF()) +
           0.0722 * linear(color.blueF());
}

// The order of the colours does not matter. Equal colours give 1, and black on white gives 1.05 /
// 0.05 = 21.
double edgeContrast(const QColor& one, const QColor& other) {
    const double a = edgeLuminance(one);
    const double b = edgeLuminance(other);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// A share of 0 gives `from` and 1 gives `to`; alpha is dropped, so the result is opaque.
QColor mixedColor(const QColor& from, const QColor& to, double share) {
    return QColor::fromRgbF(float(from.redF() + (to.redF() - from.redF()) * share),
                            float(from.greenF() + (to.greenF() - from.greenF()) * share),
                            float(from.blueF() + (to.blueF() - from.blueF()) * share));
}

bool growsWithText(QStyle::PixelMetric metric) {
    switch (metric) {
    case QStyle::PM_MessageBoxIconSize:
    case QStyle::PM_IndicatorWidth:
    case QStyle::PM_IndicatorHeight:
    case QStyle::PM_ExclusiveIndicatorWidth:
    case QStyle::PM_ExclusiveIndicatorHeight:
        return true;
    default:
        return false;
    }
}

} // namespace

LookStyle::LookStyle(std::weak_ptr<const Look> look, QStyle* base)
    : QProxyStyle(base), look_(std::move(look)) {
    // Set before connecting, so that the first change has a scale to compare with.
    laidOutScale_ = indicatorScale();
    if (const std::shared_ptr<const Look> followed = look_.lock())
        connect(followed.get(), &Look::changed, this, &LookStyle::followTextSize);
}

void LookStyle::followTextSize() {
    const double scale = indicatorScale();
    // The look also tells changes of colour scheme, and text sizes below the usual one all give a
    // scale of 1; neither needs a new layout.
    if (scale == laidOutScale_)
        return;
    laidOutScale_ = scale;
    // A button keeps its size hint until told that its style changed.
    for (QWidget* widget : QApplication::allWidgets())
        if (qobject_cast<QCheckBox*>(widget) || qobject_cast<QRadioButton*>(widget)) {
            QEvent change(QEvent::StyleChange);
            QCoreApplication::sendEvent(widget, &change);
        }
}

double LookStyle::indicatorScale() const {
    const std::shared_ptr<const Look> look = look_.lock();
    // Small text never shrinks the indicators, and the usual size applies once the look is gone,
    // as the style holds it only weakly.
    return look ? std::max(1.0, TypeScale::sizeFactor(look->type().size())) : 1.0;
}

int LookStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                           const QWidget* widget) const {
    const int usual = QProxyStyle::pixelMetric(metric, option, widget);
    if (!growsWithText(metric))
        return usual;
    // A usual size of 13 at a scale of 1.5 gives 19.5, rounded to 20.
    return static_cast<int>(std::lround(usual * indicatorScale()));
}

bool LookStyle::drawsFusionEdges() const {
    // The seeded colours rest on how Fusion derives its edges, so under another base style the
    // palettes stay untouched.
    return baseStyle()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0;
}

const QPalette& LookStyle::withVisibleEdge(const QPalette& palette, Edge edge) const {
    // A palette's cache key changes when its contents are modified, so an altered palette gets an
    // entry of its own.
    const auto key = std::make_pair(palette.cacheKey(), edge);
    if (const auto kept = edgePalettes_.find(key); kept != edgePalettes_.end())
        return kept->second;
    // Fusion draws these edges darker than the window colour: Qt 6's outline is the
    // window 140 % darker, a check box's that lightened by 10 %, a radio's the window
    // 150 % darker. The window colour given to Fusion moves towards the text's until the
    // edge it derives stands out from the real window.
    const auto derived = [edge](const QColor& window) {
        switch (edge) {
        case Edge::checkBox:
            return window.darker(140).lighter(110);
        case Edge::radio:
            return window.darker(150);
        case Edge::field:
            break;
        }
        return window.darker(140);
    };
    const QColor window = palette.color(QPalette::Window);
    const QColor text = palette.color(QPalette::WindowText);
    // The first test uses the window colour itself, which stays if its edge already has the
    // contrast. Otherwise each step mixes in 2 % more of the text colour, always measured against
    // the real window and not the seed. A window of grey 240 gives a field edge near grey 171 and
    // a contrast of about 2, so the search moves on. Step 50 is the text colour itself, where it
    // ends even if the contrast is not reached.
    QColor seed = window;
    for (int step = 1; step <= 50 && edgeContrast(derived(seed), window) < leastEdgeContrast;
         ++step)
        seed = mixedColor(window, text, step / 50.0);
    QPalette seeded = palette;
    // One seed, found from the palette's current group, serves all three groups.
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        seeded.setColor(group, QPalette::Window, seed);
    // Clearing comes before the insertions, so the entry returned below is still there. The
    // reference holds only until a later call clears the map, so callers copy the palette at once.
    // As a call adds up to four entries, the map can pass 256 by a few.
    if (edgePalettes_.size() >= 256)
        edgePalettes_.clear();
    // A control that draws another inside it (an editable combo box its field) hands it the
    // seeded palette, which is kept as it is.
    for (const Edge inner : {Edge::field, Edge::checkBox, Edge::radio})
        edgePalettes_.emplace(std::make_pair(seeded.cacheKey(), inner), seeded);
    return edgePalettes_.emplace(key, seeded).first->second;
}

void LookStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                              QPainter* painter, const QWidget* widget) const {
    std::optional<Edge> edge;
    if (element == PE_FrameLineEdit)
        edge = Edge::field;
    else if (element == PE_IndicatorCheckBox)
        edge = Edge::checkBox;
    else if (element == PE_IndicatorRadioButton)
        edge = Edge::radio;
    // Other elements, a missing option or another base style go straight through, with the option
    // unchanged.
    if (!edge || !option || !drawsFusionEdges()) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    // Every option type copies whole through its own class, so the seeded copy is made of
    // the type the element expects.
    if (const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option)) {
        QStyleOptionFrame seeded = *frame;
        seeded.palette = withVisibleEdge(option->palette, *edge);
        QProxyStyle::drawPrimitive(element, &seeded, painter, widget);
    } else if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option)) {
        QStyleOptionButton seeded = *button;
        seeded.palette = withVisibleEdge(option->palette, *edge);
        QProxyStyle::drawPrimitive(element, &seeded, painter, widget);
    } else if (const auto* item = qstyleoption_cast<const QStyleOptionViewItem*>(option)) {
        QStyleOptionViewItem seeded = *item;
        seeded.palette = withVisibleEdge(option->palette, *edge);
        QProxyStyle::drawPrimitive(element, &seeded, painter, widget);
    } else {
        QStyleOption seeded = *option;
        seeded.palette = withVisibleEdge(option->palette, *edge);
        QProxyStyle::drawPrimitive(element, &seeded, painter, widget);
    }
}

void LookStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                   QPainter* painter, const QWidget* widget) const {
    if (option && drawsFusionEdges()) {
        // Both the option's type and the control are checked, since the cast tells only which
        // fields are there, not what is being drawn. Spin and combo boxes share the field's edge.
        if (const auto* spin = qstyleoption_cast<const QStyleOptionSpinBox*>(option);
            spin && control == CC_SpinBox) {
            QStyleOptionSpinBox seeded = *spin;
            seeded.palette = withVisibleEdge(option->palette, Edge::field);
            QProxyStyle::drawComplexControl(control, &seeded, painter, widget);
            return;
        }
        if (const auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(option);
            combo && control == CC_ComboBox) {
            QStyleOptionComboBox seeded = *combo;
            seeded.palette = withVisibleEdge(option->palette, Edge::field);
            QProxyStyle::drawComplexControl(control, &seeded, painter, widget);
            return;
        }
    }
    QProxyStyle::drawComplexControl(control, option, painter, widget);
}

void installLookStyle(const ViewEnvironment& environment) {
    const QStyle* chosen = QApplication::style();
    // The current style may itself be a proxy, such as a LookStyle from an earlier call. Taking
    // its base keeps the indicator scale from being applied twice.
    if (const auto* proxy = qobject_cast<const QProxyStyle*>(chosen))
        chosen = proxy->baseStyle();
    // The base is created anew by name, because setStyle deletes the application's old style and a
    // QProxyStyle owns its base, so the old object cannot be handed on. If the factory does not
    // know the name it gives null, and QProxyStyle then uses the platform's default style.
    QApplication::setStyle(new LookStyle(environment.look, QStyleFactory::create(chosen->name())));
}

} // namespace norvalle
