#pragma once

#include "app/model/listing/Listing.hpp"
#include "app/presentation/gui/ViewEnvironment.hpp"

#include <QWidget>
#include <optional>
#include <string>

// The thing line as a widget of its own, for the few things a sheet lists as separate
// controls: the painted line (badge, title with its pill, status after the rhythm) at the
// line's height, read aloud as the line says it.
namespace norvalle {

class ThingLineView final : public QWidget {
public:
    // `pillName` is whom the thing is for, none for no pill.
    ThingLineView(const ViewEnvironment& environment, Entry entry,
                  std::optional<std::string> pillName, QWidget* parent = nullptr);

    const Entry& entry() const { return entry_; }
    // What the line says: the category, the title, whom it is for and the status line.
    QString description() const;
    // The status drawn in coralText: late and not snoozed.
    bool isStatusLate() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ViewEnvironment environment_;
    Entry entry_;
    std::optional<std::string> pillName_;
};

} // namespace norvalle
