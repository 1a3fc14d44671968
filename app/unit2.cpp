#include "unit2.h"

#include "messageboxes.h"
#include "picture.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace {

// The window's outer size in the manner of a Windows frame: 4-pixel borders and a
// 26-pixel caption around the client area where the controls are placed.
constexpr QSize OuterSize(616, 558);
constexpr QSize FrameSize(8, 34);
// Asked for by name first. Where it is missing, fontconfig's own stand-in (DejaVu Sans) is
// wide enough to clip the captions sized for it; Liberation Sans has Arial's widths and fits.
const QStringList FontFamilies{QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans")};
constexpr int FontPixels = 13;
constexpr QRect Image1Rect(8, 8, 500, 500);
constexpr QRect Button1Rect(520, 248, 65, 25);

const QString TitlePictureName = QStringLiteral("Flitta.bmp");

} // namespace

TForm2::TForm2(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setWindowTitle(QStringLiteral("About Flitta"));
    QFont font;
    font.setFamilies(FontFamilies);
    font.setPixelSize(FontPixels);
    setFont(font);
    setFixedSize(OuterSize - FrameSize);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(Image1Rect);
    // The picture is drawn from the image's corner, neither stretched nor centred.
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(Button1Rect);
    Button1->setAutoDefault(false);
    connect(Button1, &QPushButton::clicked, this, &TForm2::Button1Click);

    FormCreate();
}

void TForm2::FormCreate()
{
    Guarded([&] {
        const PictureRef picture = LoadBitmapPicture(TitlePictureName.toStdString());
        Image1->setPixmap(QPixmap::fromImage(picture->image));
    });
}

void TForm2::Button1Click()
{
    Guarded([&] { hide(); });
}

void TForm2::ShowOrRaise()
{
    if (isVisible()) {
        raise();
        activateWindow();
    } else {
        show();
    }
}

void TForm2::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (event->spontaneous())
        return;
    // Centred the first time; afterwards the window keeps the place the player left it at.
    if (!m_placed) {
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        move(screen.center() - QPoint(OuterSize.width() / 2, OuterSize.height() / 2));
        m_placed = true;
    }
    Button1->setFocus();
}

// Enter presses the button that has the focus, as space does; the window has no default
// button.
void TForm2::keyPressEvent(QKeyEvent *event)
{
    auto *focused = qobject_cast<QPushButton *>(focusWidget());
    if (focused && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        focused->click();
        return;
    }
    QWidget::keyPressEvent(event);
}
