#pragma once

#include "app/presentation/gui/ViewEnvironment.hpp"

#include <QWidget>

// The banner over the screens that says, while the book lacks changes the user made,
// that they are not saved, why and in which folder; and, in a line of its own, while
// calendar changes wait to be written, why and in which calendar folder. It goes by
// itself once they are written, and takes no space until then.

class QLabel;

namespace norvalle {

class AppModel;
class SymbolLabel;

class UnsavedChangesBanner final : public QWidget {
public:
    UnsavedChangesBanner(AppModel& model, const ViewEnvironment& environment,
                         QWidget* parent = nullptr);

    QString message() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void applyLook();
    void follow();

    AppModel& model_;
    ViewEnvironment environment_;
    SymbolLabel* symbol_;
    QLabel* message_;
};

} // namespace norvalle
