/*
 * Repeats write(2) from the first byte not yet taken until the whole buffer is out.
 */
#include "app/storage/DescriptorWrite.hpp"

#include <cerrno>
#include <unistd.h>

namespace norvalle {

bool writeAll(int descriptor, std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        auto written = ::write(descriptor, bytes.data() + done, bytes.size() - done);
        if (written < 0 && errno == EINTR)
            continue;
        // Zero fails too: retrying without progress could loop forever.
        if (written <= 0)
            return false;
        done += static_cast<std::size_t>(written);
    }
    return true;
}

} // namespace norvalle
