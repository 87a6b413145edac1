/*
 * Carries a signal out of its handler, where few calls are allowed, to the event loop through a
 * socket pair. The handler writes one byte to one end, and the notifier on the other runs the
 * drain that emits the quit request. The pair exists before the handlers are installed and is
 * closed after they are removed.
 */
#include "app/shell/QuitSignals.hpp"

#include "core/base/Diagnostics.hpp"

#include <atomic>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace norvalle {
namespace {

std::atomic<int> writeEnd{-1};

void onSignal(int) {
    // The interrupted code may be about to read errno, which a failing write would change.
    int saved = errno;
    char byte = 1;
    (void)!::write(writeEnd.load(), &byte, 1);
    errno = saved;
}

void handle(int signal, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(signal, &action, nullptr);
}

} // namespace

QuitSignals::QuitSignals(QObject* parent) : QObject(parent) {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, ends_) != 0) {
        Diagnostics::report("QuitSignals", "no pipe for SIGTERM and SIGINT: they end the program "
                                           "without a save");
        return;
    }
    writeEnd = ends_[0];
    notifier_ = std::make_unique<QSocketNotifier>(ends_[1], QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, &QuitSignals::drain);
    handle(SIGTERM, onSignal);
    handle(SIGINT, onSignal);
}

QuitSignals::~QuitSignals() {
    if (ends_[0] < 0)
        return;
    handle(SIGTERM, SIG_DFL);
    handle(SIGINT, SIG_DFL);
    writeEnd = -1;
    notifier_.reset();
    ::close(ends_[0]);
    ::close(ends_[1]);
}

void QuitSignals::drain() {
    char bytes[16];
    // Both ends are non-blocking, so the loop stops once nothing is left; signals whose bytes are
    // read together make one request.
    while (::read(ends_[1], bytes, sizeof bytes) > 0) {
    }
    emit quitRequested();
}

} // namespace norvalle
