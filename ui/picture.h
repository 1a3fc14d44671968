// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/gamestate.h"

#include <QImage>

#include <string>

// A loaded bitmap, RGB32 so that drawing it is opaque.
struct Picture
{
    QImage image;
};

// Loads a BMP file by bare name, resolved against the current folder. Raises
// std::runtime_error "Cannot open file NAME" when the file cannot be opened, and
// "Bitmap image is not valid" when its content is not a whole, sound bitmap.
PictureRef LoadBitmapPicture(const std::string &bareName);
