// SPDX-License-Identifier: GPL-3.0-or-later
// Plays cues through the program's real sound service,
// for checking it by ear or against a PulseAudio null sink. Each argument is a cue's file
// name, played at once, or a whole number of milliseconds to wait before the next; the
// program ends after the last.
#include "desktop/sound.h"
#include "desktop/soundcues.h"

#include <QApplication>
#include <QAudioDevice>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMediaDevices>
#include <QTextStream>
#include <QTimer>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QtSoundService sound;
    QTextStream out(stdout);
    QElapsedTimer clock;
    clock.start();
    for (const QString &argument : QApplication::arguments().mid(1)) {
        bool isNumber = false;
        const int wait = argument.toInt(&isNumber);
        if (isNumber) {
            QEventLoop loop;
            QTimer::singleShot(wait, &loop, &QEventLoop::quit);
            loop.exec();
            continue;
        }
        QElapsedTimer call;
        call.start();
        PlayCue(sound, argument.toStdString());
        out << "at " << clock.elapsed() << " ms: " << argument << " (call took "
            << call.nsecsElapsed() / 1000 << " us, audio outputs: " << QMediaDevices::audioOutputs().size()
            << ")\n";
        out.flush();
    }
    return 0;
}
