#pragma once

#include <cstdint>
#include <exception>
#include <vector>

class TPngImage;
class TStream;

// A quick decoder for the plainest PNG files, the kind the program's own artwork is: 8-bit RGB or
// RGBA, not interlaced, with no chunks but IHDR, pHYs, IDAT and IEND, every checksum right. It
// inflates all image data in one call with libdeflate, where libpng inflates row by row with zlib,
// which makes it several times faster on the hand picture that is decoded ten times a second.
//
// It decides nothing about a file it does not accept: any other kind of file, any damage, a stream
// failure or a shortage of memory makes it give up, and TPngDecoder then lets libpng read the same
// bytes again (Consumed(), then Failure()) so that libpng reports what it reports for that file.
class TPngPlainDecoder {
public:
    explicit TPngPlainDecoder(TStream& stream) : stream_(stream) {}

    // True when the picture was decoded into image; false when libpng must decide.
    bool Decode(TPngImage& image);

    // The bytes taken from the stream so far, and the stream's exception that stopped the reading.
    const std::vector<std::uint8_t>& Consumed() const { return consumed_; }
    std::exception_ptr Failure() const { return failure_; }

private:
    // Appends count bytes of the stream to consumed_; false when the stream ends or fails first.
    bool Take(std::size_t count);
    bool TakeChunk(std::uint32_t& length, std::uint32_t& type, std::size_t& dataOffset);
    bool Inflate(std::size_t outputSize);
    bool Unfilter(std::size_t rowBytes, std::uint32_t rows, int bytesPerPixel);

    TStream& stream_;
    std::vector<std::uint8_t> consumed_;
    std::vector<std::uint8_t> compressed_;
    std::vector<std::uint8_t> filtered_;
    std::exception_ptr failure_;
};
