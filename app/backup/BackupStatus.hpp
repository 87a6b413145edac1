#pragma once

#include "app/clock/Clock.hpp"
#include "app/presentation/gui/ViewEnvironment.hpp"

#include <QWidget>

// The first row of the backup tab's status section: whether the backup runs or is held
// back, when it last succeeded in words relative to now, or that a pass runs; and
// beneath it the update warning while the service asks for a newer program. The
// relative time is drawn again every 30 seconds from when the row was made.

namespace norvalle {

class AppModel;
class PlainLabel;
class SymbolLabel;
class SymbolTextRow;

class BackupStatus final : public QWidget {
public:
    BackupStatus(AppModel& model, Clock& clock, const ViewEnvironment& environment,
                 QWidget* parent = nullptr);

    QString title() const;
    QString detail() const;
    const std::string& symbolName() const;
    // The update warning, hidden while none is due.
    SymbolTextRow* updateWarning() const { return update_; }

private:
    void refresh();
    void armNextEntry();
    // The latest redraw time that is not in the future.
    WallMoment entryTime() const;

    AppModel& model_;
    Clock& clock_;
    ViewEnvironment environment_;
    WallMoment builtWall_;
    BootTime builtBoot_;
    std::int64_t entries_ = 0;
    Timer nextEntry_;
    SymbolLabel* symbol_;
    PlainLabel* title_;
    PlainLabel* detail_;
    SymbolTextRow* update_;
};

} // namespace norvalle
