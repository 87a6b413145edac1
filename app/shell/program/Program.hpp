#pragma once

// The program from its start to its end.

class QApplication;

namespace norvalle {

// Takes the book (or hands this launch to the copy that has it), checks the built-in
// resources, makes the services, the model and the windows, runs until the quit has
// ended and, when the user asked for it, starts the program anew. The exit status:
// 0, or 1 when a built-in resource is broken or the new copy did not start.
int runProgram(QApplication& application);

} // namespace norvalle
