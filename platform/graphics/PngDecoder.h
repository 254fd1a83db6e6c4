#pragma once

class TPngImage;
class TStream;
struct TPngCallbackState;

// Decodes one PNG from a stream into a picture, converting it to the picture's two layouts (see
// TPngImage). libpng reports errors by longjmp; the decoder confines those jumps to frames that hold
// no C++ objects and turns them into exceptions afterwards.
class TPngDecoder {
public:
    // Reads from the stream's position to the end of the PNG. On failure image is left unchanged.
    // Plain pictures take TPngPlainDecoder's quick path; every other file, damaged ones included, is
    // read by libpng.
    static void Decode(TStream& stream, TPngImage& image);
    // libpng alone, for every file: the reference that the quick path must agree with.
    static void DecodeWithLibpng(TStream& stream, TPngImage& image);

private:
    static void DecodeWithLibpng(TPngCallbackState& state, TPngImage& image);
};
