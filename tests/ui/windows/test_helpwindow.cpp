// SPDX-License-Identifier: GPL-3.0-or-later
// The Help window: its eleven lines of help text and the legend of the six species, whose
// pictures are part of the program rather than files of the game folder.
#include "tests/ui/windows/windowsfixture.h"
#include "tests/shared/parts.h"
#include "ui/unit3.h"

#include <QDir>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

#include <memory>

class HelpWindowTest : public QObject
{
    Q_OBJECT

private:
    // Replaces the current folder for each test and is removed in cleanup, after the previous
    // folder is restored.
    std::unique_ptr<QTemporaryDir> m_emptyFolder;
    QString m_previousFolder;

private slots:
    // An empty current folder: the legend must not come from the game's files.
    void init()
    {
        m_emptyFolder = std::make_unique<QTemporaryDir>();
        QVERIFY(m_emptyFolder->isValid());
        m_previousFolder = QDir::currentPath();
        QVERIFY(QDir::setCurrent(m_emptyFolder->path()));
    }

    void cleanup()
    {
        QDir::setCurrent(m_previousFolder);
        m_emptyFolder.reset();
    }

    void helpTextHoldsTheElevenLinesExactly()
    {
        // TForm3 is built without the desktop services, so it cannot report errors through the
        // test boxes.
        TForm3 form;

        const QStringList expected{
            "Click the reset button to bring up the flower screen after starting the program",
            "and to reset the program at the end of a run.",
            "",
            "You can visit up to 15 flowers per run. ",
            "",
            "The point of the program is to maximize reward while minimizing cost  (distance traveled).",
            "",
            "Click the Foraging Data button to copy the data into the Windows clipboard.",
            "This can then be pasted into a spreadsheet such as Excel or a word processor application.",
            "",
            "See legend below for reward listing per flower.",
        };
        // Splitting on newlines keeps the empty lines as empty strings, and the comparison is
        // exact, so the trailing space after "per run." and the double space before "(distance"
        // must both be there.
        QCOMPARE(Part<QPlainTextEdit>(form, "Memo1")->toPlainText().split(QLatin1Char('\n')), expected);
    }

    // Read-only, wrapped to its width, without scroll bars: every line is in view.
    void helpTextIsReadOnlyWrappedAndFullyInView()
    {
        TForm3 form;
        // The form is shown and exposed first, so the layout and the viewport height are real
        // before anything is measured.
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));

        QVERIFY(Part<QPlainTextEdit>(form, "Memo1")->isReadOnly());
        QCOMPARE(Part<QPlainTextEdit>(form, "Memo1")->lineWrapMode(), QPlainTextEdit::WidgetWidth);
        QCOMPARE(Part<QPlainTextEdit>(form, "Memo1")->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(Part<QPlainTextEdit>(form, "Memo1")->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        // A cursor at the document's end marks the last line; its bottom being above the
        // viewport's height means that line is visible without scrolling.
        QTextCursor end(Part<QPlainTextEdit>(form, "Memo1")->document());
        end.movePosition(QTextCursor::End);
        QVERIFY(Part<QPlainTextEdit>(form, "Memo1")->cursorRect(end).bottom() < Part<QPlainTextEdit>(form, "Memo1")->viewport()->height());
    }

    // Each caption sits beside the picture of its own species (numbered as in the species
    // table: 1 Azalea, 2 Poppy, 3 Daisy, 4 Orchid, 5 Rose, 6 Camelia).
    void legendShowsEachSpeciesPictureBesideItsCaption_data()
    {
        QTest::addColumn<QString>("image");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("species");
        QTest::addColumn<QSize>("pictureSize");
        // Object names do not follow species order: for example, Poppy, species 2, uses Image6 and
        // StaticText6. Daisy's picture is 30 by 28, and every other picture is 30 by 30.
        QTest::newRow("Azalea") << "Image1" << "StaticText1" << "Azalea - 1" << 1 << QSize(30, 30);
        QTest::newRow("Poppy") << "Image6" << "StaticText6" << "Poppy - 3" << 2 << QSize(30, 30);
        QTest::newRow("Daisy") << "Image3" << "StaticText3" << "Daisy - 8" << 3 << QSize(30, 28);
        QTest::newRow("Orchid") << "Image5" << "StaticText5" << "Orchid - 5" << 4 << QSize(30, 30);
        QTest::newRow("Rose") << "Image4" << "StaticText4" << "Rose - 7" << 5 << QSize(30, 30);
        QTest::newRow("Camelia") << "Image2" << "StaticText2" << "Camelia - 10" << 6 << QSize(30, 30);
    }
    void legendShowsEachSpeciesPictureBesideItsCaption()
    {
        QFETCH(QString, image);
        QFETCH(QString, caption);
        QFETCH(QString, text);
        QFETCH(int, species);
        QFETCH(QSize, pictureSize);
        TForm3 form;
        // Both labels are looked up only inside Panel1, so a label placed outside the panel fails
        // the null checks below.
        auto *imageLabel = Part<QFrame>(form, "Panel1")->findChild<QLabel *>(image);
        auto *captionLabel = Part<QFrame>(form, "Panel1")->findChild<QLabel *>(caption);
        QVERIFY(imageLabel != nullptr);
        QVERIFY(captionLabel != nullptr);

        QCOMPARE(captionLabel->text(), text);
        QCOMPARE(captionLabel->y(), imageLabel->y());
        // Each caption shares its picture's top edge and starts 40 pixels to the right of the
        // picture's left edge.
        QCOMPARE(captionLabel->x() - imageLabel->x(), 40);
        QCOMPARE(captionLabel->font().family(), QStringLiteral("MS Sans Serif"));
        QCOMPARE(captionLabel->font().pixelSize(), 20);
        QVERIFY(captionLabel->font().bold());
        // The caption is sized exactly to its text.
        QCOMPARE(captionLabel->size(), captionLabel->sizeHint());

        // The label is 33 by 33, larger than the picture, and the picture is neither scaled nor
        // centred, so it sits in the top-left corner with a small margin.
        QCOMPARE(imageLabel->size(), QSize(33, 33));
        QVERIFY(!imageLabel->hasScaledContents());
        QCOMPARE(imageLabel->alignment(), Qt::AlignLeft | Qt::AlignTop);
        const QImage shown = imageLabel->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shown.size(), pictureSize);
        // Reference pictures come from FLITTA_LEGEND_DIR and are named by species number rather
        // than by image label; the empty current folder cannot supply them.
        const QImage drawn(QStringLiteral(FLITTA_LEGEND_DIR "/legend%1.png").arg(species));
        QVERIFY(!drawn.isNull());
        // Both sides are converted to RGB32, so a difference in pixel format alone cannot fail the
        // comparison.
        QCOMPARE(shown, drawn.convertToFormat(QImage::Format_RGB32));
    }

    void legendPanelIsLime()
    {
        TForm3 form;
        QVERIFY(Part<QFrame>(form, "Panel1")->autoFillBackground());
        // The lime colour (0, 255, 0) only shows because autoFillBackground makes the panel paint
        // its Window colour.
        QCOMPARE(Part<QFrame>(form, "Panel1")->palette().color(QPalette::Window), QColor(0, 255, 0));
    }
};

QTEST_MAIN(HelpWindowTest)
#include "test_helpwindow.moc"
