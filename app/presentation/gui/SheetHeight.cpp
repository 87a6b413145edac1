// Sizing a sheet to its content and placing it inside the screen, frame included.
#include "app/presentation/gui/SheetHeight.hpp"

#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace norvalle {
namespace {

bool isFramed(const QWidget& window) {
    return window.frameGeometry() != window.geometry();
}

// The frame to reserve around a sheet: its own once framed, else that of the window it
// stands over (the desktop frames both alike), else a typical one.
QMargins sheetFrame(const QWidget& sheet, const QWidget& over) {
    if (isFramed(sheet))
        return frameAroundWindow(sheet);
    return frameAroundWindow(over);
}

// Places the sheet once more when the desktop frames it with another frame than the one
// reserved, unless it was moved or resized since.
class FramedAgain final : public QObject {
public:
    static constexpr const char* objectName_ = "sheetFramedAgain";

    FramedAgain(QWidget& sheet, const QWidget& over, QMargins reserved)
        : QObject(&sheet), sheet_(sheet), over_(&over), reserved_(reserved),
          placed_(sheet.geometry()) {
        setObjectName(objectName_);
        sheet.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const auto type = event->type();
        if (watched != &sheet_ ||
            (type != QEvent::Move && type != QEvent::Show && type != QEvent::Resize))
            return false;
        if (!isFramed(sheet_))
            return false;
        const QMargins frame = frameAroundWindow(sheet_);
        const bool untouched = sheet_.size() == placed_.size();
        QPointer<const QWidget> over = over_;
        // Once: a later move is the user's.
        sheet_.removeEventFilter(this);
        setObjectName({});
        deleteLater();
        if (frame != reserved_ && untouched && over)
            placeSheetOver(sheet_, *over);
        return false;
    }

private:
    QWidget& sheet_;
    QPointer<const QWidget> over_;
    QMargins reserved_;
    QRect placed_;
};

} // namespace

QMargins frameAroundWindow(const QWidget& window) {
    const QRect framed = window.frameGeometry();
    const QRect inner = window.geometry();
    if (framed == inner)
        return typicalWindowFrame;
    return {inner.left() - framed.left(), inner.top() - framed.top(),
            framed.right() - inner.right(), framed.bottom() - inner.bottom()};
}

void fitToContentHeight(QWidget& sheet, const QWidget& framed) {
    const QSize wanted = sheet.sizeHint();
    const QScreen* screen = framed.screen();
    if (!screen) {
        sheet.resize(wanted);
        return;
    }
    const QMargins frame = sheetFrame(sheet, framed);
    const QRect available = screen->availableGeometry();
    sheet.resize(wanted.width(),
                 std::min(wanted.height(), available.height() - frame.top() - frame.bottom()));
    placeSheetOver(sheet, framed);
}

void placeSheetOver(QWidget& sheet, const QWidget& over) {
    const QScreen* screen = over.screen() ? over.screen() : sheet.screen();
    if (!screen)
        return;
    const QMargins frame = sheetFrame(sheet, over);
    const QRect available = screen->availableGeometry();
    const QSize most(available.width() - frame.left() - frame.right(),
                     available.height() - frame.top() - frame.bottom());
    if (sheet.width() > most.width() || sheet.height() > most.height())
        sheet.resize(sheet.size().boundedTo(most).expandedTo(sheet.minimumSize()));
    // The frame's rectangle, centred over the window's and moved into the screen; the
    // sheet's own area is given by its geometry, which never counts the frame, whether or
    // not the desktop has framed it yet.
    QRect place(QPoint(), sheet.size().grownBy(frame));
    place.moveCenter(over.frameGeometry().center());
    place.moveLeft(
        std::max(available.left(), std::min(place.left(), available.right() + 1 - place.width())));
    place.moveTop(
        std::max(available.top(), std::min(place.top(), available.bottom() + 1 - place.height())));
    sheet.setGeometry(place.marginsRemoved(frame));
    if (!isFramed(sheet) &&
        !sheet.findChild<QObject*>(FramedAgain::objectName_, Qt::FindDirectChildrenOnly))
        new FramedAgain(sheet, over, frame);
}

} // namespace norvalle
