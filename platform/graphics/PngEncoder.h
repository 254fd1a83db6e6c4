#pragma once

class TPngImage;
class TStream;

// Encodes a picture as a non-interlaced PNG of its own colour type at bit depth 8.
class TPngEncoder {
public:
    static void Encode(const TPngImage& image, TStream& stream);
};
