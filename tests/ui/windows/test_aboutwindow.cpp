// SPDX-License-Identifier: GPL-3.0-or-later
// The About window: the title picture "Flitta.bmp" from the current folder, and what is
// shown when it cannot be loaded.
#include "tests/ui/windows/windowsfixture.h"
#include "tests/shared/parts.h"
#include "ui/unit2.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <memory>

class AboutWindowTest : public QObject
{
    Q_OBJECT

private:
    // Path of the title picture inside the temporary folder; the form is expected to find it by
    // the bare name "Flitta.bmp" because init makes this folder current.
    QString picturePath() const { return m_folder->filePath(QStringLiteral("Flitta.bmp")); }

    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<TestDesktop> m_services;
    QString m_previousFolder;

private slots:
    void init()
    {
        // Each test gets a fresh folder, made current before any form exists, because TForm2 loads
        // its picture when it is constructed.
        m_folder = std::make_unique<QTemporaryDir>();
        QVERIFY(m_folder->isValid());
        m_previousFolder = QDir::currentPath();
        QVERIFY(QDir::setCurrent(m_folder->path()));
        m_services = std::make_unique<TestDesktop>();
    }

    void cleanup()
    {
        // The services go first, and the old folder is restored before the temporary one is
        // deleted, so the process is never left inside a removed directory.
        m_services.reset();
        QDir::setCurrent(m_previousFolder);
        m_folder.reset();
    }

    // The picture sits at the image's corner, neither stretched nor centred: a small one
    // leaves the rest of the area empty.
    void titlePictureIsLoadedFromTheCurrentFolderAtCreation()
    {
        // Distinct corner pixels show where the picture lands: if it were stretched to 500 by 500,
        // pixel (119, 89) would be the fill colour rather than (4, 5, 6).
        QImage picture(120, 90, QImage::Format_RGB32);
        picture.fill(qRgb(200, 30, 90));
        picture.setPixel(0, 0, qRgb(1, 2, 3));
        picture.setPixel(119, 89, qRgb(4, 5, 6));
        QVERIFY(picture.save(picturePath(), "BMP"));

        TForm2 form(m_services->desktop);

        QVERIFY(m_services->boxes.errors.isEmpty());
        QCOMPARE(Part<QLabel>(form, "Image1")->pixmap().toImage().convertToFormat(QImage::Format_RGB32), picture);
        const QImage shown = Part<QLabel>(form, "Image1")->grab().toImage();
        QCOMPARE(shown.size(), QSize(500, 500));
        QCOMPARE(shown.pixel(0, 0), qRgb(1, 2, 3));
        QCOMPARE(shown.pixel(119, 89), qRgb(4, 5, 6));
        // Point (300, 300) lies outside the 120 by 90 picture, so it must not show the fill colour
        // found at the picture's centre (60, 45).
        QVERIFY(shown.pixel(300, 300) != picture.pixel(60, 45));
    }

    void pictureThatCannotBeLoadedIsReportedAndLeavesTheAreaEmpty_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("message");
        // Empty content means no file is written, which gives the missing-file case.
        QTest::newRow("missing") << QByteArray() << QStringLiteral("Cannot open file Flitta.bmp");
        QTest::newRow("not a bitmap") << QByteArray("no picture here") << QStringLiteral("Bitmap image is not valid");
    }
    void pictureThatCannotBeLoadedIsReportedAndLeavesTheAreaEmpty()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        if (!content.isEmpty())
            QVERIFY(writeFileBytes(picturePath(), content));

        TForm2 form(m_services->desktop);

        QCOMPARE(m_services->boxes.errors, QStringList{message});
        QVERIFY(Part<QLabel>(form, "Image1")->pixmap().isNull());
        // Button1 hides the form rather than destroying it, and the error box from construction
        // must not appear a second time.
        form.ShowOrRaise();
        QVERIFY(form.isVisible());
        QTest::mouseClick(Part<QPushButton>(form, "Button1"), Qt::LeftButton);
        QVERIFY(form.isHidden());
        QCOMPARE(m_services->boxes.errors.size(), 1);
    }
};

QTEST_MAIN(AboutWindowTest)
#include "test_aboutwindow.moc"
