#pragma once

// The texts of a window that are drawn cut: each shown widget's own drawn texts (read by
// DrawnTexts.hpp) against its box, its painter's clip and every parent's frame up to the
// window, as a person sees them. A text passes when it is drawn whole in them, or elided
// ("…") by the style with the widget's tooltip telling it; a text reduced to "…" alone,
// or cut at any edge, fails. A scroll area cuts a line at its side, scroll bar or not,
// and hides nothing out of sight but the content it scrolls: a title or a banner in it
// must show whole. A text that is not drawn at all fails too: a label or button that holds
// a text and draws none, and a part a canvas paints (a block, a mark, a chip, a bar) that
// is named for assistive technologies, lies in sight, and draws no text inside its frame.

#include "app/presentation/gui/LinesText.hpp"
#include "tests/support/DrawnTexts.hpp"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAccessible>
#include <QGraphicsEffect>
#include <QLabel>
#include <QScrollBar>
#include <QToolButton>
#include <algorithm>
#include <string>
#include <vector>

namespace norvalle {

namespace cut_texts_detail {

// Half a pixel of rounding each side, and the antialiased edge of a glyph box.
constexpr double tolerance = 1.0;

inline bool isScrollViewport(const QWidget& widget) {
    const auto* area = qobject_cast<const QAbstractScrollArea*>(widget.parentWidget());
    return area && area->viewport() == &widget;
}

// Whether `inner` lies in `outer`, horizontally and, unless only across, vertically.
inline bool holds(const QRectF& outer, const QRectF& inner, bool across = false) {
    const bool wide =
        inner.left() >= outer.left() - tolerance && inner.right() <= outer.right() + tolerance;
    const bool tall =
        inner.top() >= outer.top() - tolerance && inner.bottom() <= outer.bottom() + tolerance;
    return wide && (across || tall);
}

inline std::string describe(const QWidget& widget) {
    std::string name = widget.metaObject()->className();
    if (!widget.objectName().isEmpty())
        name += " \"" + widget.objectName().toStdString() + "\"";
    return name;
}

inline std::string rectText(const QRectF& rect) {
    return "(" + std::to_string(qRound(rect.x())) + "," + std::to_string(qRound(rect.y())) + " " +
           std::to_string(qRound(rect.width())) + "x" + std::to_string(qRound(rect.height())) + ")";
}

// The whole text a widget holds, where it holds one.
inline QString ownText(const QWidget& widget) {
    if (const auto* label = qobject_cast<const QLabel*>(&widget))
        return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(&widget))
        return button->text();
    if (const auto* lines = dynamic_cast<const LinesText*>(&widget))
        return lines->text();
    return {};
}

// Whether a scroll area holds content that scrolls (a grid, a list, a page of settings):
// an area that takes the room its parent leaves it may grow past its content's height.
// One that never grows past it holds a block meant to be read whole, such as a banner:
// nothing in it may be scrolled out of sight.
inline bool scrollsContent(const QAbstractScrollArea& area) {
    return (area.sizePolicy().verticalPolicy() & QSizePolicy::GrowFlag) != 0;
}

// Why the part of a text that lies at `showing` in a scroll area's viewport is cut by it;
// empty when the viewport shows it whole, or when its content scrolls it into sight from
// above or below. `showing` is narrowed to what the viewport shows of it.
inline std::string cutByViewport(const QWidget& viewport, QRectF& showing) {
    const auto& area = static_cast<const QAbstractScrollArea&>(*viewport.parentWidget());
    const QRectF frame(viewport.rect());
    // A line cut at the side is cut for whoever reads it, scroll bar or not.
    if (!holds(frame, showing, true))
        return "runs out of the side of the scrolled area of " + describe(area);
    if (holds(frame, showing))
        return {};
    if (!scrollsContent(area))
        return "is scrolled out of sight in " + describe(area) + " " + rectText(frame) +
               ", which is no content to scroll";
    if (!area.verticalScrollBar()->isVisible())
        return "is cut by the scrolled area of " + describe(area) + " " + rectText(frame) +
               ", which has no scroll bar to show it";
    showing &= frame;
    return {};
}

// Why a drawn text of `widget` is cut; empty when it is whole.
inline std::string cutOf(const QWidget& widget, const DrawnText& drawn) {
    static const QString ellipsis = QStringLiteral("…");
    if (drawn.text.trimmed() == ellipsis)
        return "reduced to \"…\"";
    // A scrolled view's rows may run past its top or bottom edge: its area judges them.
    const bool scrolled = isScrollViewport(widget);
    if (!holds(QRectF(widget.rect()), drawn.rect, scrolled))
        return "runs out of its widget " + rectText(QRectF(widget.rect()));
    if (drawn.clip && !holds(*drawn.clip, drawn.rect))
        return "cut by its clip " + rectText(*drawn.clip);
    const QString whole = ownText(widget);
    if (drawn.text.endsWith(ellipsis) && !whole.isEmpty() && !whole.endsWith(ellipsis) &&
        widget.toolTip().isEmpty())
        return "elided without a tooltip";
    // Up the parents to the window: a text a parent's frame cuts is cut, and so is one a
    // scroll area cuts at its side or hides where it scrolls no content. What an area
    // shows of a text scrolled partly into sight is judged further up.
    QRectF rect = drawn.rect;
    if (scrolled) {
        if (std::string why = cutByViewport(widget, rect); !why.empty())
            return why;
        if (rect.isEmpty())
            return {};
    }
    for (const QWidget* child = &widget; !child->isWindow() && child->parentWidget();
         child = child->parentWidget()) {
        const QWidget* parent = child->parentWidget();
        rect.translate(child->pos());
        if (isScrollViewport(*parent)) {
            if (std::string why = cutByViewport(*parent, rect); !why.empty())
                return why;
            if (rect.isEmpty())
                return {};
            continue;
        }
        if (!holds(QRectF(parent->rect()), rect))
            return "cut by " + describe(*parent) + " " + rectText(QRectF(parent->rect()));
    }
    return {};
}

// Whether the widget, holding a text of its own, is meant to draw it: a tool button shown
// by its icon alone keeps its text for its tooltip and its name.
inline bool drawsItsText(const QWidget& widget) {
    if (ownText(widget).trimmed().isEmpty())
        return false;
    if (const auto* tool = qobject_cast<const QToolButton*>(&widget))
        return tool->toolButtonStyle() != Qt::ToolButtonIconOnly || tool->icon().isNull();
    return true;
}

// The parts the widget paints itself that carry a name, as assistive technologies read
// them, each with its frame in the widget's coordinates: those in the widget's box with
// room for a letter and no child widget over them. An item view's cells are painted by
// its viewport.
struct NamedPart {
    QString name;
    QRectF frame;
};

inline std::vector<NamedPart> paintedParts(QWidget& widget) {
    constexpr double leastSide = 12;
    std::vector<NamedPart> parts;
    QWidget* owner = &widget;
    if (isScrollViewport(widget) && qobject_cast<const QAbstractItemView*>(widget.parentWidget()))
        owner = widget.parentWidget();
    else if (qobject_cast<const QAbstractItemView*>(&widget))
        return parts;
    QAccessibleInterface* canvas = QAccessible::queryAccessibleInterface(owner);
    if (!canvas)
        return parts;
    for (int index = 0; index < canvas->childCount(); ++index) {
        QAccessibleInterface* part = canvas->child(index);
        // Children with an object of their own are widgets, walked by themselves.
        if (!part || part->object() || part->text(QAccessible::Name).trimmed().isEmpty())
            continue;
        const QRect onScreen = part->rect();
        const QRectF frame(widget.mapFromGlobal(onScreen.topLeft()), onScreen.size());
        if (frame.width() < leastSide || frame.height() < leastSide ||
            !QRectF(widget.rect()).contains(frame.center()))
            continue;
        // A part under a child widget, as a list's row under the card that opens it, is
        // shown by that widget, walked by itself. The widget is looked for over the part's
        // shown middle: a row running past the bottom may have its centre on the bottom
        // edge, which childAt counts outside the widget.
        const QRectF shown = frame & QRectF(widget.rect());
        if (QWidget* over = widget.childAt(shown.center().toPoint()); over && over->isVisible())
            continue;
        parts.push_back({part->text(QAccessible::Name), frame});
    }
    return parts;
}

} // namespace cut_texts_detail

// The texts a window's shown widgets draw, and one line for each that is drawn cut: the
// widget, the text, where it was drawn and what cuts it.
struct TextWalk {
    std::size_t texts = 0;
    std::vector<std::string> cuts;
};

inline TextWalk walkTexts(QWidget& window) {
    std::vector<QWidget*> widgets{&window};
    for (QWidget* child : window.findChildren<QWidget*>())
        if (child->isVisible() && child->window() == &window)
            widgets.push_back(child);
    TextWalk walk;
    for (QWidget* widget : widgets) {
        // An effect, as a shadow, draws the widget into a picture first: its texts are
        // read without it.
        QGraphicsEffect* effect = widget->graphicsEffect();
        const bool effectOn = effect && effect->isEnabled();
        if (effectOn)
            effect->setEnabled(false);
        const std::vector<DrawnText> texts = drawnTexts(*widget);
        for (const DrawnText& drawn : texts) {
            ++walk.texts;
            const std::string why = cut_texts_detail::cutOf(*widget, drawn);
            if (!why.empty())
                walk.cuts.push_back(cut_texts_detail::describe(*widget) + ": \"" +
                                    drawn.text.toStdString() + "\" at " +
                                    cut_texts_detail::rectText(drawn.rect) + " " + why);
        }
        // A widget of no height or width shows nothing: it is folded away.
        if (texts.empty() && !widget->rect().isEmpty() && cut_texts_detail::drawsItsText(*widget))
            walk.cuts.push_back(cut_texts_detail::describe(*widget) + ": \"" +
                                cut_texts_detail::ownText(*widget).toStdString() +
                                "\" is not drawn in its " +
                                cut_texts_detail::rectText(QRectF(widget->rect())));
        for (const cut_texts_detail::NamedPart& part : cut_texts_detail::paintedParts(*widget)) {
            const bool carried =
                std::any_of(texts.begin(), texts.end(), [&](const DrawnText& drawn) {
                    return part.frame.contains(drawn.rect.center());
                });
            if (!carried)
                walk.cuts.push_back(cut_texts_detail::describe(*widget) + ": the part \"" +
                                    part.name.toStdString() + "\" at " +
                                    cut_texts_detail::rectText(part.frame) + " draws no text");
        }
        if (effectOn)
            effect->setEnabled(true);
    }
    return walk;
}

} // namespace norvalle
