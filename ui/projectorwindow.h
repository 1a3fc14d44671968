// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "desktop/desktop.h"
#include <QImage>
#include <QString>
#include <QWidget>

#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;

// The link a QR code holds: the published address of flitta.html (anything after a '#'
// dropped) with #field=CODE; the bare code when there is no address.
QString ClassLinkText(const QString &address, const QString &code);

// The dark modules of a QR code of the text, row by row, from libqrencode (error correction
// level M, the text as bytes); empty when the text is too long for a QR code.
struct QrModules
{
    int size = 0;
    std::vector<bool> dark;
};
QrModules EncodeQr(const QString &text);

// Draws a QR code as large as its square allows, whole pixels to a module, on white with
// the quiet zone readers expect.
class QrView : public QWidget
{
    Q_OBJECT

public:
    explicit QrView(QWidget *parent = nullptr);
    void setModules(QrModules modules);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QrModules m_modules;
};

// The meadow's picture, scaled to fit and kept square.
class MeadowView : public QWidget
{
    Q_OBJECT

public:
    explicit MeadowView(QWidget *parent = nullptr);
    void setPicture(const QImage &picture);
    const QImage &picture() const { return m_picture; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_picture;
};

// "Show Field Code to the Class": the field code in letters readable from the back of a
// classroom, the meadow's picture and a QR code of a link that opens the browser edition on
// this meadow. The address of the class's flitta.html is set in the window itself and kept
// in the settings file.
class ProjectorWindow : public QWidget
{
    Q_OBJECT

public:
    explicit ProjectorWindow(const Desktop &desktop, QWidget *parent = nullptr);
    ~ProjectorWindow() override;

    // Shows the window with this code and picture, or brings it up to date and raises it.
    void Open(const QString &code, const QImage &meadow);
    // The code and picture changed (a new run): shown at once when the window is open.
    void Update(const QString &code, const QImage &meadow);
    // What the QR code holds now.
    QString qrText() const { return m_qrText; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void render();
    void useAddress();
    void fitCodeLetters();

    Desktop m_desktop;

    QString m_code;
    QString m_qrText;
    QLabel *m_codeLabel = nullptr;
    MeadowView *m_meadowView = nullptr;
    QrView *m_qrView = nullptr;
    QLabel *m_linkLabel = nullptr;
    QLineEdit *m_addressEdit = nullptr;
    QPushButton *m_useAddressButton = nullptr;
    QPushButton *m_closeButton = nullptr;
};
