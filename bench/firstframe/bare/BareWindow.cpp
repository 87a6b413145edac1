// The floor of the first-frame benchmark: a Qt Widgets program that shows one empty
// window of the planner's size, and nothing else.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle("Bare");
    window.resize(1180, 800);
    window.show();
    return application.exec();
}
