/*
 * Builds a closed environment for the program and starts copies of it there. The constructor makes
 * the folders and fills one environment, which every launch then reuses, so copies of one session
 * meet at the same data and runtime folders. Each launch writes to files named after it, and
 * errorOutput reads the error file back by that name, even while the copy runs. The folders go
 * when the session does, so it should outlive its copies.
 */
#include "tests/e2e/ProgramSession.hpp"

#include <QDir>
#include <QFile>
#include <csignal>
#include <gtest/gtest.h>

namespace norvalle::e2e {
namespace {

// What the program may take from the test's own environment: the virtual display, the
// private bus, where programs are, and the sanitizers' settings of a sanitized build.
const char* const passedOn[] = {
    "PATH",         "DISPLAY",      "XAUTHORITY",   "DBUS_SESSION_BUS_ADDRESS", "LD_LIBRARY_PATH",
    "ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"};

QString localeOf(const QString& language) {
    // Every language but "en" gets the region FR: "fr" becomes "fr_FR.UTF-8".
    return language == "en" ? QStringLiteral("en_US.UTF-8") : language + "_FR.UTF-8";
}

} // namespace

ProgramSession::ProgramSession(const QString& language) {
    EXPECT_TRUE(root_.isValid());
    const auto system = QProcessEnvironment::systemEnvironment();
    for (const char* name : passedOn) {
        // A variable the caller lacks stays unset rather than being passed on empty.
        if (system.contains(name))
            environment_.insert(name, system.value(name));
    }
    const QDir root(root_.path());
    for (const char* name : {"home", "data", "config", "cache", "runtime"})
        EXPECT_TRUE(root.mkpath(name));
    // Qt and the local socket want a runtime folder only the user can enter.
    EXPECT_TRUE(QFile::setPermissions(folder("runtime"),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    environment_.insert("HOME", folder("home"));
    environment_.insert("XDG_DATA_HOME", folder("data"));
    environment_.insert("XDG_CONFIG_HOME", folder("config"));
    environment_.insert("XDG_CACHE_HOME", folder("cache"));
    environment_.insert("XDG_RUNTIME_DIR", folder("runtime"));
    environment_.insert("LANGUAGE", language);
    environment_.insert("LANG", localeOf(language));
    // An X client on the virtual screen, even when started from a Wayland desktop.
    environment_.insert("QT_QPA_PLATFORM", "xcb");
}

std::filesystem::path ProgramSession::dataFolder() const {
    return dataHome() / "Norvalle";
}

std::filesystem::path ProgramSession::dataHome() const {
    return folder("data").toStdString();
}

std::filesystem::path ProgramSession::configHome() const {
    return folder("config").toStdString();
}

std::unique_ptr<QProcess> ProgramSession::launch(const QString& name,
                                                 const QStringList& arguments) {
    // Environment, folder and redirections must be set before start, which applies them to the new
    // process. Destroying the returned QProcess kills a copy still running.
    auto program = std::make_unique<QProcess>();
    program->setProcessEnvironment(environment_);
    program->setWorkingDirectory(folder("home"));
    program->setStandardInputFile(QProcess::nullDevice());
    program->setStandardOutputFile(folder(name + ".out"));
    // Launching twice under one name empties the earlier copy's file.
    program->setStandardErrorFile(folder(name + ".err"));
    program->start(NORVALLE_PROGRAM, arguments);
    EXPECT_TRUE(program->waitForStarted()) << NORVALLE_PROGRAM << " did not start";
    return program;
}

QString ProgramSession::errorOutput(const QString& name) const {
    QFile file(folder(name + ".err"));
    // A file that cannot be opened reads as empty, just like that of a silent copy.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

bool ProgramSession::terminate(QProcess& program, std::chrono::milliseconds patience) {
    // An ended process has the identifier 0, and kill with 0 would signal the test's own process
    // group.
    if (program.state() != QProcess::Running)
        return true;
    ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
    return program.waitForFinished(static_cast<int>(patience.count()));
}

} // namespace norvalle::e2e
