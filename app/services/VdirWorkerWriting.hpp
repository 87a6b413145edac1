#pragma once

// The reads and writes the vdir store hands a request on its worker.

#include "app/services/CalendarStore.hpp"
#include "app/services/VdirEventWriter.hpp"

#include <QString>
#include <memory>
#include <vector>

namespace norvalle {

class VdirReader;

// Reads and writes the events of the calendars of `roots` on the thread it runs on,
// reading their files through `reader`, waiting for a file another thread reads as long
// as it takes; floating and whole-day times in `zone`. A value that owns what it uses.
class VdirWorkerWriting : public StoreWriting {
public:
    VdirWorkerWriting(std::shared_ptr<VdirReader> reader, std::vector<QString> roots,
                      DayBridge zone);

    std::optional<StoreCalendar> calendar(const std::string& id) const override;
    std::optional<StoreEvent> event(const std::string& identifier) const override;
    bool save(StoreEvent& event, EventSpan span) override;
    bool remove(const StoreEvent& event, EventSpan span) override;
    int failedWriteErrno() const override { return writer_.failedErrno(); }

    // Whether a save or a removal was made.
    bool wrote() const { return wrote_; }

private:
    std::shared_ptr<VdirReader> reader_;
    std::vector<QString> roots_;
    DayBridge zone_;
    VdirEventWriter writer_;
    bool wrote_ = false;
};

} // namespace norvalle
