#include "bench/firstframe/VirtualServer.hpp"

#include <csignal>
#include <fcntl.h>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace norvalle::firstframe {
namespace {

// Starts `arguments` with its standard output on a pipe, and returns the first line it
// writes there (without the line end); "{fd}" in an argument stands for the pipe's
// descriptor in the child.
std::string firstLineOf(std::vector<std::string> arguments, pid_t& child) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        throw std::runtime_error("pipe failed");
    for (std::string& argument : arguments) {
        if (const auto at = argument.find("{fd}"); at != std::string::npos)
            argument.replace(at, 4, std::to_string(pipeEnds[1]));
    }
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        // Their start-up chatter would mix with the figures.
        const int nothing = ::open("/dev/null", O_WRONLY);
        ::dup2(nothing, STDERR_FILENO);
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(pipeEnds[1]);
    std::string line;
    char byte;
    while (::read(pipeEnds[0], &byte, 1) == 1 && byte != '\n')
        line.push_back(byte);
    ::close(pipeEnds[0]);
    if (line.empty())
        throw std::runtime_error(arguments[0] + " did not start");
    return line;
}

void end(pid_t child) {
    if (child > 0) {
        ::kill(child, SIGTERM);
        ::waitpid(child, nullptr, 0);
    }
}

} // namespace

VirtualServer::VirtualServer(const std::string& busConfiguration) {
    // -displayfd: the server takes a free display and writes its number on the pipe
    // once it accepts clients.
    display_ = ":" + firstLineOf({"Xvfb", "-displayfd", "{fd}", "-screen", "0", "1280x1024x24",
                                  "-nolisten", "tcp", "-br"},
                                 xvfb_);
    try {
        busAddress_ = firstLineOf({"dbus-daemon", "--config-file=" + busConfiguration, "--nofork",
                                   "--print-address={fd}"},
                                  bus_);
    } catch (...) {
        end(xvfb_);
        throw;
    }
}

VirtualServer::~VirtualServer() {
    end(bus_);
    end(xvfb_);
}

} // namespace norvalle::firstframe
