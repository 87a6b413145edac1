// The norvalle program: a personal planner for the Linux desktop.

#include "app/shell/program/Program.hpp"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName("norvalle");
    QApplication::setDesktopFileName("norvalle");
    return norvalle::runProgram(application);
}
