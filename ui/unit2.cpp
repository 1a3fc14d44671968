// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/unit2.h"

#include "desktop/messageboxes.h"
#include "ui/formlook.h"
#include "ui/picture.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>

namespace {

// The window's outer size, frame included.
constexpr QSize OuterSize(616, 558);
// FormFont is given this size in pixels, so the window's text keeps one size whatever the
// desktop's font is.
constexpr int FontPixels = 13;
// The picture area spans x 8 to 508, so the OK button at x 520 sits 12 pixels to its right,
// centred vertically beside it (248 + 12 is near 500 / 2 + 8).
constexpr QRect Image1Rect(8, 8, 500, 500);
constexpr QRect Button1Rect(520, 248, 65, 25);

constexpr char TitlePictureName[] = "Flitta.bmp";

} // namespace

TForm2::TForm2(const Desktop &desktop, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_desktop(desktop)
{
    setWindowTitle(QCoreApplication::translate("About", "About Flitta"));
    setFont(FormFont(FontPixels));
    // OuterSize counts the frame, so it goes through ClientSizeFor before it becomes the widget's
    // fixed size, which the user then cannot change.
    setFixedSize(ClientSizeFor(OuterSize));

    m_titlePicture = new QLabel(this);
    m_titlePicture->setObjectName(QStringLiteral("Image1"));
    m_titlePicture->setGeometry(Image1Rect);
    // The picture is drawn from the image's corner, neither stretched nor centred.
    m_titlePicture->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto *okButton = PlainButton(this, "Button1", QCoreApplication::translate("About", "OK"), Button1Rect);
    connect(okButton, &QPushButton::clicked, this, &TForm2::Button1Click);
    KeepSecondaryWindow(this, okButton);

    // For screen readers: the picture has no text of its own.
    m_titlePicture->setAccessibleName(QCoreApplication::translate("About", "Flitta title picture"));
    m_titlePicture->setAccessibleDescription(QCoreApplication::translate("About", "A bee flying over a meadow of the six flower species"));
    okButton->setAccessibleDescription(QCoreApplication::translate("About", "Close the About window"));

    // Called last, once m_titlePicture exists, since FormCreate sets that label's pixmap through
    // the pointer.
    FormCreate();
}

void TForm2::FormCreate()
{
    // Guarded runs the load with the desktop's messages; per the header, a picture that fails to
    // load is reported there and the label keeps no pixmap.
    Guarded(m_desktop.messages, [&] {
        const PictureRef picture = LoadBitmapPicture(TitlePictureName);
        m_titlePicture->setPixmap(QPixmap::fromImage(picture->image));
    });
}

void TForm2::Button1Click()
{
    // Hiding rather than closing keeps the window and its picture, so ShowOrRaise can show it
    // again without loading anything.
    hide();
}

void TForm2::ShowOrRaise()
{
    ShowOrRaiseWindow(this);
}
