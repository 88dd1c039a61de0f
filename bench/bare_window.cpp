// SPDX-License-Identifier: MIT
// The baseline for the start-up benchmark: a bare Qt Widgets window of the mixer's size with
// three scroll bars and three labels in the same places, and nothing else.
//   bare-window                 runs until its window is closed
//   bare-window --first-frame   exits once the first frame is painted (for callgrind)

#include <QApplication>
#include <QLabel>
#include <QScrollBar>
#include <QWidget>

#include <cstring>

int main(int argc, char *argv[])
{
    const bool firstFrameOnly = argc > 1 && std::strcmp(argv[1], "--first-frame") == 0;
    int qtArgumentCount = 1;
    QApplication application(qtArgumentCount, argv);

    QWidget window;
    window.setWindowTitle(QStringLiteral("Additive Color Mixing"));
    window.setFixedSize(792, 573);
    QPalette black = window.palette();
    black.setColor(QPalette::Window, Qt::black);
    window.setPalette(black);
    window.setAutoFillBackground(true);

    const int x[] = {40, 96, 152};
    const QSize labelSizes[] = {{49, 57}, {57, 49}, {65, 49}};
    const char *captions[] = {"Red:10", "Green:10", "Blue:10"};
    for (int i = 0; i < 3; ++i) {
        auto *bar = new QScrollBar(Qt::Vertical, &window);
        bar->setGeometry(x[i], 16, 33, 81);
        bar->setRange(0, 10);
        auto *label = new QLabel(QString::fromLatin1(captions[i]), &window);
        label->setGeometry(QRect(QPoint(x[i], 104), labelSizes[i]));
        label->setStyleSheet(QStringLiteral("color: white"));
    }
    window.show();
    if (firstFrameOnly) {
        QApplication::processEvents();
        return 0;
    }
    return QApplication::exec();
}
