// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QImage>

#include <vector>

// Writes an icon group as one .ico file. Each image must be indexed with a two- or sixteen-colour
// table; it is stored at one or four bits a pixel, fully opaque.
QByteArray icoFile(const std::vector<QImage> &images);
