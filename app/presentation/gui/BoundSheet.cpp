#include "app/presentation/gui/BoundSheet.hpp"

#include "app/presentation/gui/SheetHeight.hpp"

#include <QDialog>
#include <QVBoxLayout>

namespace norvalle {

BoundSheet::BoundSheet(QWidget& anchor, Binding binding, QObject* parent)
    : QObject(parent), anchor_(anchor), binding_(std::move(binding)) {}

BoundSheet::~BoundSheet() {
    if (dialog_) {
        dialog_->disconnect(this);
        delete dialog_;
    }
}

void BoundSheet::follow() {
    const std::optional<std::string> wanted = binding_.identity();
    if (wanted && !binding_.content) {
        // Nothing can show this sheet yet: left set, its state would count as an open
        // sheet that the user has no way to close.
        binding_.clear();
        return;
    }
    if (wanted == shown_)
        return;
    close();
    if (wanted && (!binding_.mayOpen || binding_.mayOpen()))
        open(*wanted);
}

void BoundSheet::open(const std::string& identity) {
    dialog_ = new QDialog(anchor_.window(), Qt::Sheet);
    dialog_->setWindowModality(Qt::WindowModal);
    auto* layout = new QVBoxLayout(dialog_);
    layout->setContentsMargins(0, 0, 0, 0);
    if (binding_.fixedSize)
        layout->setSizeConstraint(QLayout::SetFixedSize);
    content_ = binding_.content(dialog_);
    layout->addWidget(content_);
    // The sheet's window bears the title its content gives itself, as it changes.
    dialog_->setWindowTitle(content_->windowTitle());
    connect(content_, &QWidget::windowTitleChanged, dialog_, &QWidget::setWindowTitle);
    shown_ = identity;
    // Closed by the user (Escape, the window's close button or the content's own
    // reject): the state is written back; the model then finds nothing to show.
    connect(dialog_, &QDialog::finished, this, [this] {
        close();
        binding_.clear();
    });
    dialog_->open();
    // Shown, the content has hidden what its state does not show: its height is known.
    // Every sheet stands inside the screen with its title bar, by which it can be moved.
    if (binding_.asTallAsContent)
        fitContentHeight();
    else
        placeSheetOver(*dialog_, *anchor_.window());
}

void BoundSheet::fitContentHeight() {
    // The sheet's own title bar is taken to be as high as its window's.
    fitToContentHeight(*dialog_, *anchor_.window());
}

void BoundSheet::close() {
    shown_.reset();
    content_ = nullptr;
    if (!dialog_)
        return;
    QDialog* closing = dialog_;
    dialog_ = nullptr;
    closing->disconnect(this);
    closing->hide();
    closing->deleteLater();
}

} // namespace norvalle
