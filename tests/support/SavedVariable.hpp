#pragma once

// An environment variable as it was, put back when a test ends.

#include <QByteArray>
#include <QtGlobal>

namespace norvalle {

class SavedVariable {
public:
    explicit SavedVariable(const char* name)
        : name_(name), wasSet_(qEnvironmentVariableIsSet(name)), value_(qgetenv(name)) {}
    ~SavedVariable() {
        if (wasSet_)
            qputenv(name_, value_);
        else
            qunsetenv(name_);
    }
    SavedVariable(const SavedVariable&) = delete;
    SavedVariable& operator=(const SavedVariable&) = delete;

private:
    const char* name_;
    bool wasSet_;
    QByteArray value_;
};

} // namespace norvalle
