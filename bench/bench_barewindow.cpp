// SPDX-License-Identifier: GPL-3.0-or-later
// The least a Qt Widgets program does to show a window: the yardstick for the game's
// start-up time and memory. With the argument "text" the window also shows a line of
// text, which brings in the font machinery a window with any caption or label needs.
#include <QApplication>
#include <QLabel>
#include <QWidget>

#include <cstring>

namespace {

constexpr int WindowWidth = 800;
constexpr int WindowHeight = 600;

} // namespace

int main(int argc, char *argv[])
{
    const bool withText = argc > 1 && std::strcmp(argv[1], "text") == 0;
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    window.resize(WindowWidth, WindowHeight);
    if (withText)
        new QLabel(QStringLiteral("A line of text"), &window);
    window.show();
    return QApplication::exec();
}
