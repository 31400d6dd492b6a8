#include "app/first_frame_exit.h"

#include <QApplication>
#include <QRegularExpression>
#include <QWidget>

// The bare Qt Widgets program the start-up of componi is measured against:
// one empty window, of the size given as WIDTHxHEIGHT on the command line,
// with the same first-frame hook as the program.
int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QSize size(800, 600);
    if (argc > 1) {
        const auto match
            = QRegularExpression(QStringLiteral("^(\\d+)x(\\d+)$")).match(QString::fromLocal8Bit(argv[1]));
        if (match.hasMatch())
            size = QSize(match.captured(1).toInt(), match.captured(2).toInt());
    }
    QWidget window;
    window.resize(size);
    exitAfterFirstFrameIfAsked(&window);
    window.show();
    return app.exec();
}
