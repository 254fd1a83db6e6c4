#pragma once

#include <QByteArray>
#include <QImage>
#include <vector>

// A Windows icon file holding one picture per size, in the order given. Pictures of 256 pixels are
// stored as PNG; the smaller ones as 32-bit bottom-up DIBs with their AND mask, which every version of
// Windows and every icon reader takes. Each picture must be square, 1 to 256 pixels.
namespace IcoWriter {

QByteArray Encode(const std::vector<QImage>& pictures);

} // namespace IcoWriter
