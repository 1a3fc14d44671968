// SPDX-License-Identifier: GPL-3.0-or-later
// The speed-control window: five speed choices whose buttons only hide the window.
#include "tests/ui/windows/windowsfixture.h"
#include "tests/shared/parts.h"
#include "ui/unit4.h"

#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <algorithm>

class SpeedControlTest : public QObject
{
    Q_OBJECT

private slots:
    // Reads the captions of the group's radio buttons in child order and expects Very slow, Slow,
    // Normal, Fast and Very fast. Exactly one must be checked at the start, and it must be the
    // third one, Normal.
    void offersFiveSpeedsOfWhichOneIsChosen()
    {
        TForm4 form;
        const auto choices = Part<QGroupBox>(form, "RadioGroup1")->findChildren<QRadioButton *>();
        QStringList captions;
        for (const QRadioButton *choice : choices)
            captions << choice->text();
        QCOMPARE(captions, (QStringList{QStringLiteral("Very slow"), QStringLiteral("Slow"), QStringLiteral("Normal"),
                                        QStringLiteral("Fast"), QStringLiteral("Very fast")}));
        // The count is taken before and after clicking the first choice. Each time it must be
        // exactly one, so a click moves the selection instead of adding to it.
        QCOMPARE(std::count_if(choices.begin(), choices.end(), [](auto *c) { return c->isChecked(); }), 1);
        QVERIFY(choices.at(2)->isChecked());
        QTest::mouseClick(choices.first(), Qt::LeftButton);
        QCOMPARE(std::count_if(choices.begin(), choices.end(), [](auto *c) { return c->isChecked(); }), 1);
    }

    // The choice is neither stored nor used: no settings file comes into being.
    void okAndCancelOnlyHide_data()
    {
        // Adds one row per button: the OK row presses Button2 and the Cancel row presses Button1.
        QTest::addColumn<bool>("ok");
        QTest::newRow("OK") << true;
        QTest::newRow("Cancel") << false;
    }
    void okAndCancelOnlyHide()
    {
        QFETCH(bool, ok);
        // The folder is declared before the form, so it outlives the form. It gives a fresh path
        // where no settings file exists at the start, and the final check relies on that.
        SettingsFolder settings;
        // Whatever errors are recorded while this object lives must stay empty after the button is
        // pressed.
        RecordingMessageBoxes boxes;
        TForm4 form;
        form.show();
        // Picking the last choice, Very fast, moves the selection away from Normal before the
        // button is pressed. A form that kept the choice would then have something to write.
        Part<QGroupBox>(form, "RadioGroup1")->findChildren<QRadioButton *>().last()->click();

        // With ok true this presses Button2, and with ok false it presses Button1. Either button
        // must leave the form hidden.
        QTest::mouseClick(ok ? Part<QPushButton>(form, "Button2") : Part<QPushButton>(form, "Button1"), Qt::LeftButton);

        QVERIFY(form.isHidden());
        QVERIFY(boxes.errors.isEmpty());
        QVERIFY(!QFileInfo::exists(settings.path()));
    }
};

QTEST_MAIN(SpeedControlTest)
#include "test_speedcontrol.moc"
