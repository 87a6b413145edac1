/*
 * Finds out how far a process has come in showing a window by asking the X server afresh at each
 * call. The constructor learns the root window, the screen's size and the atom that marks a
 * window's process; takeBackground then saves the screen, and stage compares the process's
 * viewable windows with that copy. takeBackground must run before stage, because the comparison
 * looks up saved pixels by their place on the screen.
 */
#include "bench/firstframe/FirstFrameWatch.hpp"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <xcb/xcb.h>

namespace norvalle::firstframe {
namespace {

// xcb's replies are malloc'ed.
template <class Reply> using Owned = std::unique_ptr<Reply, decltype(&std::free)>;
template <class Reply> Owned<Reply> owned(Reply* reply) {
    return Owned<Reply>(reply, &std::free);
}

// A depth-24 screen keeps 32 bits per pixel; the top byte is padding.
constexpr std::uint32_t colourBits = 0x00FFFFFF;

} // namespace

FirstFrameWatch::FirstFrameWatch(const std::string& display) {
    connection_ = xcb_connect(display.c_str(), nullptr);
    // xcb_connect returns an object even when it fails, so failure shows only through this check,
    // and the failed object still has to be released.
    if (xcb_connection_has_error(connection_)) {
        xcb_disconnect(connection_);
        throw std::runtime_error("no connection to the X display " + display);
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
    root_ = screen->root;
    screenWidth_ = screen->width_in_pixels;
    screenHeight_ = screen->height_in_pixels;
    const char name[] = "_NET_WM_PID";
    // The length leaves out the closing zero byte. The 0 before it (only_if_exists) has the server
    // create the atom if no program has used it yet.
    auto atom = owned(xcb_intern_atom_reply(
        connection_, xcb_intern_atom(connection_, 0, sizeof name - 1, name), nullptr));
    if (!atom)
        throw std::runtime_error("no _NET_WM_PID atom");
    pidAtom_ = atom->atom;
}

FirstFrameWatch::~FirstFrameWatch() {
    xcb_disconnect(connection_);
}

void FirstFrameWatch::takeBackground() {
    background_ = pixels({0, 0, screenWidth_, screenHeight_});
}

// Returns the furthest stage that any of the process's windows has reached. Only direct children
// of the root are looked at, and a tree that cannot be read counts as no window.
FirstFrameWatch::Stage FirstFrameWatch::stage(pid_t pid) {
    auto tree =
        owned(xcb_query_tree_reply(connection_, xcb_query_tree(connection_, root_), nullptr));
    if (!tree)
        return Stage::noWindow;
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    const int count = xcb_query_tree_children_length(tree.get());
    // All questions first, then the answers: one round trip for the whole tree.
    std::vector<xcb_get_window_attributes_cookie_t> attributes;
    std::vector<xcb_get_property_cookie_t> pids;
    std::vector<xcb_get_geometry_cookie_t> geometries;
    for (int i = 0; i < count; ++i) {
        attributes.push_back(xcb_get_window_attributes(connection_, children[i]));
        // Asks for one 32-bit unit of type CARDINAL. A window without the property, or with
        // another type, answers with an empty value and fails the length test below.
        pids.push_back(
            xcb_get_property(connection_, 0, children[i], pidAtom_, XCB_ATOM_CARDINAL, 0, 1));
        geometries.push_back(xcb_get_geometry(connection_, children[i]));
    }
    Stage reached = Stage::noWindow;
    for (int i = 0; i < count; ++i) {
        auto attribute =
            owned(xcb_get_window_attributes_reply(connection_, attributes[i], nullptr));
        auto property = owned(xcb_get_property_reply(connection_, pids[i], nullptr));
        auto geometry = owned(xcb_get_geometry_reply(connection_, geometries[i], nullptr));
        // A window may be destroyed after the tree was read; its replies are then null and it is
        // passed over.
        if (!attribute || !property || !geometry ||
            attribute->map_state != XCB_MAP_STATE_VIEWABLE ||
            xcb_get_property_value_length(property.get()) != 4)
            continue;
        std::uint32_t owner = 0;
        std::memcpy(&owner, xcb_get_property_value(property.get()), sizeof owner);
        if (owner != static_cast<std::uint32_t>(pid))
            continue;
        // Relies on the order of the Stage values: a later window can raise the result but not
        // lower it.
        reached = std::max(reached, Stage::mapped);
        // The window's parent is the root, so its geometry is already in screen coordinates.
        if (differsFromBackground({geometry->x, geometry->y, geometry->width, geometry->height}))
            return Stage::painted;
    }
    return reached;
}

std::vector<std::uint32_t> FirstFrameWatch::pixels(const Area& area) {
    // The image is taken from the root, so it shows what is on the screen in that area, other
    // windows included. The area must lie within the screen, or the server refuses and this
    // throws.
    auto image = owned(xcb_get_image_reply(
        connection_,
        xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, root_, static_cast<int16_t>(area.x),
                      static_cast<int16_t>(area.y), static_cast<uint16_t>(area.width),
                      static_cast<uint16_t>(area.height), ~0u),
        nullptr));
    std::vector<std::uint32_t> result(static_cast<std::size_t>(area.width) *
                                      static_cast<std::size_t>(area.height));
    if (!image)
        throw std::runtime_error("the screen's image does not read");
    const auto length = static_cast<std::size_t>(xcb_get_image_data_length(image.get()));
    std::memcpy(result.data(), xcb_get_image_data(image.get()),
                std::min(length, result.size() * sizeof(std::uint32_t)));
    return result;
}

bool FirstFrameWatch::differsFromBackground(const Area& window) {
    // The part of the window on the screen.
    const int left = std::max(window.x, 0);
    const int top = std::max(window.y, 0);
    const int right = std::min(window.x + window.width, screenWidth_);
    const int bottom = std::min(window.y + window.height, screenHeight_);
    // A window wholly off the screen has no pixels to compare, so it stays at mapped.
    if (right <= left || bottom <= top)
        return false;
    const Area shown{left, top, right - left, bottom - top};
    const std::vector<std::uint32_t> now = pixels(shown);
    for (int y = 0; y < shown.height; ++y) {
        // The saved copy has rows as wide as the screen, the new image only as wide as the shown
        // part. With a screen 1920 wide, left = 100 and top = 50, the first saved pixel is at 50 *
        // 1920 + 100 = 96100 and the first new one at 0.
        const std::uint32_t* before =
            background_.data() + static_cast<std::size_t>(top + y) * screenWidth_ + left;
        const std::uint32_t* after = now.data() + static_cast<std::size_t>(y) * shown.width;
        for (int x = 0; x < shown.width; ++x) {
            // One differing pixel is enough. A window painted in exactly the colours that were
            // there before still counts as unpainted.
            if ((before[x] & colourBits) != (after[x] & colourBits))
                return true;
        }
    }
    return false;
}

} // namespace norvalle::firstframe
