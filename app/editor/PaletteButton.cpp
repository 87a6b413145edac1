/*
 * Keeps one palette key as the state behind the swatch, the menu's check mark and the value read
 * to assistive technology. Choosing an entry goes through setSelection, which stores the key and
 * refreshes all three, and then emits selectionChosen; a caller's setSelection takes the same path
 * without the signal. The callback given to followLook sizes the button and builds the entries,
 * and checkSelection needs those entries to exist.
 */
#include "app/editor/PaletteButton.hpp"

#include "app/editor/TypesSheetState.hpp"
#include "app/presentation/gui/LookFollowing.hpp"
#include "app/presentation/gui/PlainMenuText.hpp"
#include "app/presentation/gui/ShellLook.hpp"
#include "app/presentation/gui/Symbols.hpp"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QActionGroup>
#include <QMenu>
#include <QPainter>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

namespace norvalle {
namespace {

QColor keyColor(const ViewEnvironment& environment, std::string_view key) {
    return environment.color(categoryColor(key));
}

// The platform's separator: a faint line in the text colour of the scheme.
QColor separator(const ViewEnvironment& environment) {
    // The last number is the opacity out of 255: about 16% white on dark, about 10% black
    // otherwise.
    return environment.scheme() == ColorScheme::dark ? QColor(255, 255, 255, 40)
                                                     : QColor(0, 0, 0, 26);
}

// A menu button whose value is the chosen colour's name: Qt 6.4's button interface
// offers no value, so this one answers it and keeps the press and menu actions.
class PaletteButtonAccessible final : public QAccessibleWidget {
public:
    explicit PaletteButtonAccessible(PaletteButton* button)
        : QAccessibleWidget(button, QAccessible::ButtonMenu) {}

    QString text(QAccessible::Text kind) const override {
        // Only the value is answered here; name, description and the rest come from the base
        // class.
        if (kind == QAccessible::Value)
            return button()->selectionName();
        return QAccessibleWidget::text(kind);
    }

    QStringList actionNames() const override {
        return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& name) override {
        if (name == showMenuAction() || name == pressAction()) {
            // Both actions open the menu, as a press does under InstantPopup.
            button()->showMenu();
            return;
        }
        QAccessibleWidget::doAction(name);
    }

private:
    // The cast holds because the constructor accepts nothing but a PaletteButton.
    PaletteButton* button() const { return static_cast<PaletteButton*>(widget()); }
};

QAccessibleInterface* paletteButtonInterface(const QString& className, QObject* object) {
    // Qt passes the class name from the meta-object, namespace included. If the class is renamed
    // or moved, this string must follow, or the button silently falls back to Qt's default
    // interface. Null lets other factories answer for other objects.
    if (className != QLatin1String("norvalle::PaletteButton") || !object->isWidgetType())
        return nullptr;
    return new PaletteButtonAccessible(static_cast<PaletteButton*>(object));
}

void installAccessibility() {
    // The static's initialiser runs once per process, so further buttons do not install the
    // factory again.
    static const bool installed = [] {
        QAccessible::installFactory(paletteButtonInterface);
        return true;
    }();
    (void)installed;
}

} // namespace

PaletteButton::PaletteButton(const ViewEnvironment& environment, std::string selection, double side,
                             QWidget* parent)
    : QToolButton(parent), environment_(environment), selection_(std::move(selection)),
      side_(side) {
    installAccessibility();
    setPopupMode(QToolButton::InstantPopup);
    setAutoRaise(true);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(environment_.text("types.color"));
    setToolTip(environment_.text("types.color"));
    setMenu(new QMenu(this));
    menu()->setTitle(environment_.text("types.color"));
    followLook(*this, environment_, [this] {
        const int diameter = int(std::lround(environment_.type().scaled(side_)));
        // Equal sides make the ellipse in paintEvent a circle.
        setFixedSize(diameter, diameter);
        // A menu is a window of its own: it takes the look's colours itself.
        applyLook(*menu(), environment_);
        makeEntries();
        update();
    });
}

QString PaletteButton::keyName(const ViewEnvironment& environment, std::string_view key) {
    return environment.text("palette." + std::string(key));
}

QString PaletteButton::selectionName() const {
    return keyName(environment_, selection_);
}

void PaletteButton::setSelection(std::string key) {
    // The same key causes no repaint and no accessibility event. Choosing the checked entry again
    // still emits selectionChosen, since the menu's handler does that itself.
    if (key == selection_)
        return;
    // Stored first: the check marks, the repaint and the announced value all read selection_.
    selection_ = std::move(key);
    checkSelection();
    update();
    QAccessibleValueChangeEvent event(this, selectionName());
    QAccessible::updateAccessibility(&event);
}

// The entries are drawn in the look's colours: made again when the look changes.
void PaletteButton::makeEntries() {
    // Clearing deletes the old entries, which the menu owns, and their connections with them. The
    // group belongs to the button, so it is deleted separately; on the first run it is null and
    // the delete does nothing.
    menu()->clear();
    delete entries_;
    entries_ = new QActionGroup(this);
    entries_->setExclusive(true);
    const double iconSide = QFontMetricsF(menu()->font()).height();
    for (const std::string_view key : paletteKeys) {
        QAction* entry = menu()->addAction(plainMenuText(keyName(environment_, key)));
        // The key travels as data because the entry's text is localised. The size is passed along
        // because a string view need not end in a null character.
        entry->setData(QString::fromUtf8(key.data(), qsizetype(key.size())));
        entry->setCheckable(true);
        if (environment_.symbols)
            entry->setIcon(QPixmap::fromImage(environment_.symbols->image(
                "circle.fill", keyColor(environment_, key), iconSide, devicePixelRatioF())));
        entries_->addAction(entry);
        connect(entry, &QAction::triggered, this, [this, entry] {
            const QString key = entry->data().toString();
            // The selection changes before the signal, so a listener that reads selection() gets
            // the new key.
            setSelection(key.toStdString());
            emit selectionChosen(key);
        });
    }
    checkSelection();
}

void PaletteButton::checkSelection() {
    // setChecked emits toggled but not triggered, so marking entries here cannot call the menu's
    // handler.
    for (QAction* entry : entries_->actions())
        entry->setChecked(entry->data().toString().toStdString() == selection_);
}

void PaletteButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // For a side of 20 the disc runs from 0.5 to 19.5. The ring's path runs from 1 to 19, and its
    // line of 1 covers 0.5 to 1.5, just within the disc's edge. The focus line of 2 covers 0.5 to
    // 2.5 and so hides the ring.
    const QRectF circle = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(Qt::NoPen);
    painter.setBrush(keyColor(environment_, selection_));
    painter.drawEllipse(circle);
    // The ring lies inside the circle's edge.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(separator(environment_), 1));
    painter.drawEllipse(circle.adjusted(0.5, 0.5, -0.5, -0.5));
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
        painter.drawEllipse(circle.adjusted(1, 1, -1, -1));
    }
}

} // namespace norvalle
