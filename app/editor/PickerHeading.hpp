#pragma once

// The heading of one kind's section in the new-thing picker: the kind's symbol beside its
// name, drawn as one element that assistive technology reads as a heading labelled with
// the name.

#include "app/presentation/gui/ViewEnvironment.hpp"

#include <QWidget>
#include <string>

namespace norvalle {

class PickerHeading final : public QWidget {
    Q_OBJECT

public:
    PickerHeading(const ViewEnvironment& environment, const std::string& kindId,
                  QWidget* parent = nullptr);

    const QString& name() const { return name_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double symbolSide() const;

    ViewEnvironment environment_;
    std::string kindId_;
    QString name_;
};

} // namespace norvalle
