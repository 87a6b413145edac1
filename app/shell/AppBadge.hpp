#pragma once

#include <QObject>
#include <cstdint>
#include <functional>

namespace norvalle {

class AppModel;

// Keeps the dock badge equal to the number of things that need the user now (the
// listing's actionable count). Changes of the state, the day or the passing of time
// are gathered into one refresh at the next turn of the event loop; every refresh
// sends the count, also when it did not change.
class AppBadge final : public QObject {
    Q_OBJECT

public:
    using Show = std::function<void(std::int64_t count)>;

    // Shows the count at once, then follows the model.
    AppBadge(AppModel& model, Show show, QObject* parent = nullptr);

    void refresh();

private:
    AppModel& model_;
    Show show_;
};

} // namespace norvalle
