#pragma once

namespace norvalle {

// The holder of the toast shown after an operation, as the change wrapper reaches
// it: a change that opens while no other is open takes the previous toast away.
class ToastHolder {
public:
    virtual ~ToastHolder() = default;

    virtual void clearToast() = 0;
};

} // namespace norvalle
