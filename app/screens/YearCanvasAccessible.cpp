// The accessible interfaces of the year canvas, its capsules and its rows.
#include "app/screens/YearCanvasAccessible.hpp"

#include "app/presentation/gui/PaintedPartAccessible.hpp"
#include "app/screens/YearCanvas.hpp"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>

namespace norvalle {
namespace {

// A part of the canvas by its place: the capsules first, then the rows.
class PartAccessible final : public PaintedPartAccessible<YearCanvas>,
                             public QAccessibleActionInterface {
public:
    using PaintedPartAccessible::PaintedPartAccessible;

    // The canvas is tested before partCount() reads it. A part is known by its index alone, so one
    // kept by a client becomes invalid when a refresh leaves fewer parts.
    bool isValid() const override { return canvas_ && index_ < partCount(); }
    QString text(QAccessible::Text kind) const override {
        if (!isValid() || kind != QAccessible::Name)
            return {};
        return isCapsule() ? canvas_->capsuleAccessibleName(capsule())
                           : canvas_->rowAccessibleName(row());
    }
    QRect rect() const override {
        if (!isValid())
            return {};
        const QRect local =
            (isCapsule() ? canvas_->capsuleRect(capsule()) : canvas_->rowRect(row()))
                .toAlignedRect();
        return onScreen(local);
    }
    QAccessible::Role role() const override {
        return isCapsule() ? QAccessible::Button : QAccessible::ListItem;
    }
    // Capsules offer the press action; rows answer with null. The cast matters because the result
    // is a void pointer: the action interface is a second base, whose address can differ from that
    // of this object.
    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ActionInterface && isCapsule()
                   ? static_cast<QAccessibleActionInterface*>(this)
                   : nullptr;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    // Checked again here, as the part may have become invalid or turned into a row since the
    // client asked for its actions.
    void doAction(const QString& name) override {
        if (isValid() && isCapsule() && name == pressAction())
            canvas_->chooseCapsule(capsule());
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    int capsules() const { return static_cast<int>(canvas_->eventsLayout().capsules.size()); }
    int partCount() const { return capsules() + static_cast<int>(canvas_->rows().size()); }
    bool isCapsule() const { return index_ < capsules(); }
    std::size_t capsule() const { return static_cast<std::size_t>(index_); }
    // Rows follow the capsules: with 3 capsules, index 5 is row 2.
    std::size_t row() const { return static_cast<std::size_t>(index_ - capsules()); }
};

class CanvasAccessible final : public QAccessibleWidget {
public:
    explicit CanvasAccessible(YearCanvas* canvas)
        : QAccessibleWidget(canvas, QAccessible::List), canvas_(canvas) {}
    // The parts are registered with Qt by id, so they are taken out here along with their canvas.
    ~CanvasAccessible() override {
        for (const QAccessible::Id id : made_)
            QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override {
        return static_cast<int>(canvas_->eventsLayout().capsules.size() + canvas_->rows().size());
    }
    // Makes a part when it is first asked for and returns the same one afterwards, which
    // indexOfChild() depends on. An id of 0 marks a place not made yet; made_ is mutable because
    // this method is const.
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount())
            return nullptr;
        if (index >= static_cast<int>(made_.size()))
            made_.resize(static_cast<std::size_t>(index) + 1, 0);
        auto& id = made_[static_cast<std::size_t>(index)];
        if (id == 0)
            id = QAccessible::registerAccessibleInterface(new PartAccessible(canvas_, index));
        return QAccessible::accessibleInterface(id);
    }
    // Compares by identity among the parts made so far; others give -1.
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (std::size_t index = 0; index < made_.size(); ++index)
            if (made_[index] != 0 && QAccessible::accessibleInterface(made_[index]) == child)
                return static_cast<int>(index);
        return -1;
    }

private:
    YearCanvas* canvas_;
    mutable std::vector<QAccessible::Id> made_;
};

// The cast decides, not the class name. Null for other objects lets Qt ask its other factories.
QAccessibleInterface* canvasFactory(const QString&, QObject* object) {
    if (auto* canvas = dynamic_cast<YearCanvas*>(object))
        return new CanvasAccessible(canvas);
    return nullptr;
}

} // namespace

void installYearCanvasAccessibility() {
    // A static local is initialised once, so repeated calls install a single factory.
    static const bool installed = [] {
        QAccessible::installFactory(canvasFactory);
        return true;
    }();
    (void)installed;
}

} // namespace norvalle
