/*
 * Runs a program as a child process and reports its standard output, elapsed time, processor time,
 * peak memory and success. The parent reads a pipe until it closes, and only then reaps the child,
 * which also yields its resource usage. A second function finds the path of the running
 * executable, which can serve as the program to run.
 */
#include "bench/startup/ChildRun.hpp"

#include <chrono>
#include <fcntl.h>
#include <stdexcept>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace norvalle::startup {

ChildRun runChild(const std::vector<std::string>& arguments,
                  const std::map<std::string, std::string>& environment) {
    // Everything the child needs is built before the clock starts.
    std::vector<char*> argv;
    // The pointers refer to the caller's strings, which must stay unchanged until the child has
    // called execvp; the list must end with a null pointer.
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    int output[2];
    if (::pipe(output) != 0) {
        throw std::runtime_error("pipe failed");
    }
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = ::fork();
    if (pid < 0) {
        throw std::runtime_error("fork failed");
    }
    if (pid == 0) {
        for (const auto& [name, value] : environment) {
            ::setenv(name.c_str(), value.c_str(), 1);
        }
        const int nothing = ::open("/dev/null", O_RDONLY);
        ::dup2(nothing, STDIN_FILENO);
        ::dup2(output[1], STDOUT_FILENO);
        ::close(output[0]);
        ::close(output[1]);
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(output[1]);
    ChildRun run;
    char buffer[4096];
    ssize_t count;
    // Reading to the end comes before wait4: a child that fills the pipe would otherwise block on
    // its write while the parent waits for its exit.
    while ((count = ::read(output[0], buffer, sizeof buffer)) > 0) {
        run.output.append(buffer, static_cast<std::size_t>(count));
    }
    ::close(output[0]);
    int status = 0;
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    run.milliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    const auto milliseconds = [](const timeval& time) {
        return static_cast<double>(time.tv_sec) * 1e3 + static_cast<double>(time.tv_usec) / 1e3;
    };
    run.processorMilliseconds = milliseconds(usage.ru_utime) + milliseconds(usage.ru_stime);
    run.peakKilobytes = usage.ru_maxrss;
    // A child killed by a signal counts as failed, as does one whose program could not be started,
    // which exits with 127.
    run.succeeded = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

std::string ownProgram() {
    char path[4096];
    // readlink adds no terminating zero, so the string is made from the returned length.
    const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) {
        throw std::runtime_error("cannot read /proc/self/exe");
    }
    return std::string(path, static_cast<std::size_t>(length));
}

} // namespace norvalle::startup
