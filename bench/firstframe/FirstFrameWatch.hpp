#pragma once

// Watches an X screen for a process's first painted frame: its top-level window is
// viewable and the screen inside that window no longer shows what it showed before the
// process started. Qt's windows have no background of their own, so mapping one
// changes nothing on the screen until the program paints it.

#include <cstdint>
#include <string>
#include <sys/types.h>
#include <vector>

struct xcb_connection_t;

namespace norvalle::firstframe {

class FirstFrameWatch {
public:
    enum class Stage { noWindow, mapped, painted };

    // Connects to `display`; throws std::runtime_error when it cannot.
    explicit FirstFrameWatch(const std::string& display);
    ~FirstFrameWatch();
    FirstFrameWatch(const FirstFrameWatch&) = delete;
    FirstFrameWatch& operator=(const FirstFrameWatch&) = delete;

    // Keeps a copy of the whole screen as it is now, to compare frames against.
    void takeBackground();
    // How far the windows of process `pid` (by their _NET_WM_PID) have come.
    Stage stage(pid_t pid);

private:
    struct Area {
        int x, y, width, height;
    };
    // Pixels of the screen in `area`, 32 bits each, row after row.
    std::vector<std::uint32_t> pixels(const Area& area);
    bool differsFromBackground(const Area& area);

    xcb_connection_t* connection_ = nullptr;
    std::uint32_t root_ = 0;
    std::uint32_t pidAtom_ = 0;
    int screenWidth_ = 0;
    int screenHeight_ = 0;
    std::vector<std::uint32_t> background_;
};

} // namespace norvalle::firstframe
