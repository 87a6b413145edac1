// Every byte written, each write checked.
#include "app/storage/WriteAll.hpp"

#include <cerrno>

namespace norvalle {

int writeAll(int descriptor, std::string_view bytes, WriteCall write) {
    std::size_t done = 0;
    // A write may take fewer bytes than asked: of 10 with 4 taken, the next round asks for 6 from
    // offset 4. Empty `bytes` gives 0 without calling `write`.
    while (done < bytes.size()) {
        auto written = write(descriptor, bytes.data() + done, bytes.size() - done);
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return errno;
        if (written == 0)
            return EIO;
        done += static_cast<std::size_t>(written);
    }
    return 0;
}

} // namespace norvalle
