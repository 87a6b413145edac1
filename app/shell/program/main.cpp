// The norvalle program: a personal planner for the Linux desktop.

#include "app/services/LeavableQueue.hpp"
#include "app/shell/program/Program.hpp"
#include "app/storage/ProgramHeap.hpp"

#include <QApplication>
#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[]) {
    norvalle::programHeap::reserve();
    int code = 0;
    {
        QApplication application(argc, argv);
        QApplication::setApplicationName("norvalle");
        QApplication::setDesktopFileName("norvalle");
        code = norvalle::runProgram(application);
    }
    // A calendar listing stuck in a file was left to its thread at quit: the program ends
    // without the destructors of its globals, which that thread may still be using.
    if (norvalle::LeavableQueue::leftSomethingBehind()) {
        std::fflush(nullptr);
        std::_Exit(code);
    }
    return code;
}
