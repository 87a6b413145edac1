// Telling a run of steps once.
#include "app/model/state/ChangeBatch.hpp"

namespace norvalle {

void ChangeBatch::note() {
    if (depth_ > 0)
        pending_ = true;
    else
        tell_();
}

void ChangeBatch::close() {
    if (--depth_ > 0 || !pending_)
        return;
    pending_ = false;
    tell_();
}

} // namespace norvalle
