#pragma once

// Launches of the real program for an end-to-end test: each session has a home and
// XDG folders of its own in a temporary folder, a desktop language, and the test's
// display and private bus; nothing else of the caller's environment reaches the program.

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <chrono>
#include <filesystem>
#include <memory>

namespace norvalle::e2e {

class ProgramSession {
public:
    // `language` is a code with a compiled table ("fr", "en"): it is set as LANGUAGE,
    // and as the language of LANG.
    explicit ProgramSession(const QString& language);

    // The program's data folder: where its book and lock live.
    std::filesystem::path dataFolder() const;
    // $XDG_DATA_HOME and $XDG_CONFIG_HOME of the session, for the files a person's
    // desktop holds before the program first starts.
    std::filesystem::path dataHome() const;
    std::filesystem::path configHome() const;
    QProcessEnvironment environment() const { return environment_; }

    // Starts a copy of the program with `arguments`; its standard error goes to a file
    // of the session named after `name` (read with errorOutput).
    std::unique_ptr<QProcess> launch(const QString& name, const QStringList& arguments = {});
    QString errorOutput(const QString& name) const;

    // Sends SIGTERM and waits up to `patience` for the copy to end; true when it did.
    static bool terminate(QProcess& program, std::chrono::milliseconds patience);

private:
    QString folder(const QString& name) const { return root_.filePath(name); }

    QTemporaryDir root_;
    QProcessEnvironment environment_;
};

} // namespace norvalle::e2e
