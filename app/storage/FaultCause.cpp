// The causes a user can act on, from the errno of the system call that failed.
#include "app/storage/FaultCause.hpp"

#include <cerrno>

namespace norvalle {

std::optional<FaultCause> faultCauseOfErrno(int systemErrno) {
    switch (systemErrno) {
    case ENOSPC:
        return FaultCause::diskFull;
    case EDQUOT:
        return FaultCause::quotaFull;
    case EROFS:
        return FaultCause::readOnlyDevice;
    case EIO:
        return FaultCause::inputOutputError;
    case EACCES:
    case EPERM:
        return FaultCause::folderNotWritable;
    default:
        return std::nullopt;
    }
}

} // namespace norvalle
