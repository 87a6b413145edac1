// The holder of the book's lock, as its lock file names it.
#include "app/storage/BookLockHolder.hpp"

#include <charconv>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace norvalle {
namespace {

// Room for an identifier and a host name (at most HOST_NAME_MAX bytes).
constexpr std::size_t maximumTextBytes = 32 + HOST_NAME_MAX + 2;

// Accepts the whole text or nothing: one leading '+' is skipped, and a lone "+" fails in
// from_chars because no digits are left.
std::optional<std::int32_t> parsePid(std::string_view text) {
    if (text.empty())
        return std::nullopt;
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    // from_chars takes a leading '-' itself but not a '+'.
    if (*begin == '+' && ++begin != end && (*begin < '0' || *begin > '9'))
        return std::nullopt;
    std::int32_t value = 0;
    auto [stop, error] = std::from_chars(begin, end, value);
    // Trailing characters leave `stop` short of `end`, and a number past the 32-bit range such as
    // 2147483648 sets `error`; both give none.
    if (error != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

} // namespace

std::string thisMachineName() {
    // Zeroed and one byte longer than the size passed on, so the name ends in a null even where
    // gethostname cuts it without one.
    char name[HOST_NAME_MAX + 1] = {};
    if (::gethostname(name, sizeof name - 1) != 0)
        return {};
    return name;
}

bool BookLockHolder::isOnThisMachine() const {
    if (!machine)
        return true;
    const std::string here = thisMachineName();
    return here.empty() || *machine == here;
}

std::string BookLockHolder::text() const {
    const std::string identifier = pid ? std::to_string(*pid) : "?";
    return machine ? identifier + " on " + *machine : identifier;
}

std::string BookLockHolder::ofThisProcess() {
    const std::string machineName = thisMachineName();
    const std::string identifier = std::to_string(::getpid());
    return machineName.empty() ? identifier : identifier + "\n" + machineName + "\n";
}

BookLockHolder BookLockHolder::parse(std::string_view text) {
    const auto lineEnd = text.find('\n');
    // Text without a line break is an identifier alone, the form ofThisProcess writes when there
    // is no machine name. "4321\natelier\n" splits at 4 into 4321 and "atelier"; "4321\n" names no
    // machine.
    if (lineEnd == std::string_view::npos)
        return {parsePid(text), std::nullopt};
    std::string_view machine = text.substr(lineEnd + 1);
    machine = machine.substr(0, machine.find('\n'));
    return {parsePid(text.substr(0, lineEnd)),
            machine.empty() ? std::nullopt : std::optional<std::string>(machine)};
}

BookLockHolder BookLockHolder::read(int descriptor) {
    char bytes[maximumTextBytes];
    // Reads from offset 0 whatever the descriptor's position, and leaves that position unchanged.
    // An empty file and a failed read both give an empty holder.
    const auto count = ::pread(descriptor, bytes, sizeof bytes, 0);
    if (count < 1)
        return {};
    return parse(std::string_view(bytes, static_cast<std::size_t>(count)));
}

BookLockHolder BookLockHolder::read(const std::filesystem::path& dataFolder) {
    const auto path = dataFolder / "book.lock";
    // Without O_CREAT, asking for the holder makes no lock file. Closing this descriptor releases
    // no lock taken through another open, since both flock and F_OFD_SETLK locks belong to the
    // open file description.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (descriptor < 0)
        return {};
    struct stat info {};
    const bool isFile = ::fstat(descriptor, &info) == 0 && S_ISREG(info.st_mode);
    auto holder = isFile ? read(descriptor) : BookLockHolder{};
    ::close(descriptor);
    return holder;
}

} // namespace norvalle
