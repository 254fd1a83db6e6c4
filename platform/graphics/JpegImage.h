#pragma once

#include "platform/core/Exception.h"

#include <memory>
#include <string>

class TBitmap;
class TRgbPixels;
class TStream;

// An error that the JPEG library reported, with the library's own message.
class EJPEG : public Exception {
public:
    using Exception::Exception;
};

// A picture to be written as a JPEG file: baseline, 24-bit colour, at the compression quality
// given, with the JPEG library's defaults for everything else.
class TJPEGImage {
public:
    // Takes a copy of the bitmap's pixels; later drawing on the bitmap does not change this picture.
    void Assign(TBitmap& bitmap);

    int Width() const;
    int Height() const;

    // From 1 (smallest file) to 100 (best picture); values outside are taken as the nearer end.
    int CompressionQuality() const { return quality_; }
    void SetCompressionQuality(int quality);

    // Raises EJPEG where the library cannot encode the picture (it is too large, or empty). A
    // failure of the stream itself propagates as the stream raised it.
    void SaveToStream(TStream& stream) const;
    // Encodes the whole picture in memory, then saves it as SaveFile does: a picture that cannot be
    // encoded leaves an earlier file untouched.
    void SaveToFile(const std::string& fileName) const;

    // Raises the EJPEG that saving a picture of this size would raise for its size, without a
    // picture: a caller can learn that a picture is too large before it draws one.
    static void CheckDimensions(int width, int height);

private:
    // Null while the picture is empty.
    std::shared_ptr<const TRgbPixels> pixels_;
    int quality_ = 75;
};
