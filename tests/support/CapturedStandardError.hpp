#pragma once

// What the process writes to standard error, caught for a test: file descriptor 2 goes to
// a temporary file while this lives, whichever thread or library writes to it.

#include <cstdio>
#include <string>
#include <unistd.h>

namespace norvalle {

class CapturedStandardError {
public:
    CapturedStandardError() : file_(std::tmpfile()), saved_(::dup(STDERR_FILENO)) {
        std::fflush(stderr);
        ::dup2(::fileno(file_), STDERR_FILENO);
    }
    ~CapturedStandardError() {
        std::fflush(stderr);
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
        std::fclose(file_);
    }
    CapturedStandardError(const CapturedStandardError&) = delete;
    CapturedStandardError& operator=(const CapturedStandardError&) = delete;

    // Everything written so far.
    std::string text() const {
        std::fflush(stderr);
        std::string written;
        char buffer[4096];
        for (off_t at = 0;;) {
            const auto read = ::pread(::fileno(file_), buffer, sizeof buffer, at);
            if (read <= 0)
                return written;
            written.append(buffer, std::size_t(read));
            at += read;
        }
    }

private:
    std::FILE* file_;
    int saved_;
};

} // namespace norvalle
