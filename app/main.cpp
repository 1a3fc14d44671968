// The program's main block "Flitta".
#include "logbox.h"
#include "messageboxes.h"
#include "qtsound.h"
#include "soundcues.h"
#include "meadow.h"
#include "startup.h"
#include "unit1.h"
#include "unit2.h"
#include "unit3.h"
#include "unit4.h"
#include "unit5.h"
#include "unit6.h"
#include "app/report/reportwindow.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(ApplicationTitle);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/flitta/flitta.png")));
    // Options windows close by hiding; only Exit ends the program.
    QApplication::setQuitOnLastWindowClosed(false);
    UseSystemDecimalSeparator();
    QtSoundService sound;
    SetSoundService(&sound);

    if (!LoadSettingsAndSpecies())
        return 1;

    int result;
    {
        TForm1 Form1;
        TForm2 Form2;
        TForm3 Form3;
        TForm4 Form4;
        TForm5 Form5;
        TForm6 Form6;
        // Made last, so it is gone first: its solver stops before the game's tables go.
        ReportWindow RunReport;
        Form1.setWindows(&Form2, &Form3, &Form5, &Form6);
        Form1.setReportWindow(&RunReport);
        Form1.show();
        result = QApplication::exec();
    }
    FreeTables();
    SetSoundService(nullptr);
    return result;
}
