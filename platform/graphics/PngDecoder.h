#pragma once

class TPngImage;
class TStream;

// Decodes one PNG from a stream into a picture, converting it to the picture's two layouts (see
// TPngImage). libpng reports errors by longjmp; the decoder confines those jumps to frames that hold
// no C++ objects and turns them into exceptions afterwards.
class TPngDecoder {
public:
    // Reads from the stream's position to the end of the PNG. On failure image is left unchanged.
    static void Decode(TStream& stream, TPngImage& image);
};
