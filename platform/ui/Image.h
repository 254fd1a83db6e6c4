#pragma once

#include "platform/core/Exception.h"
#include "platform/ui/ArgbPixels.h"
#include "platform/ui/Control.h"

#include <cstdint>
#include <string>

class TPngImage;
class TRgbPixels;
class TStream;

class EInvalidGraphic : public Exception {
public:
    using Exception::Exception;
};

// A picture control. It keeps its own copy of its picture and never scales it. A picture with
// per-pixel alpha is always blended over what lies beneath; a bitmap is drawn opaque, or, when the
// control is transparent, with every pixel of its bottom-left pixel's colour left out.
class TImage : public TControl {
public:
    explicit TImage(TComponent* owner);

    // The control takes the size of each picture assigned to it.
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool on);
    // Centres the picture, offsetting it by half the difference in size with the fraction dropped
    // towards zero; otherwise the picture sits at the top-left corner.
    bool Center() const { return center_; }
    void SetCenter(bool on);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool on);

    // A picture with per-pixel alpha; an empty picture empties the control.
    void SetPicture(TArgbPixels picture);
    // A copy of a PNG picture, drawn with its own alpha (opaque for a picture without alpha); an empty
    // picture empties the control.
    void SetPicture(const TPngImage& picture);
    // A bitmap without alpha.
    void SetBitmap(const TRgbPixels& bitmap);
    // Reads a bitmap file (BMP) from the stream's position to its end. Raises EInvalidGraphic and
    // keeps the current picture when the data are not a bitmap.
    void LoadBitmapFromStream(TStream& stream);
    void ClearPicture();

    bool Empty() const { return picture_.Empty(); }
    bool HasAlpha() const { return kind_ == Kind::Alpha; }
    // The picture as assigned, premultiplied (a bitmap's pixels are all opaque). For a transparent
    // bitmap it is rebuilt on first call and kept until the picture or the transparency changes.
    const TArgbPixels& Picture() const;
    // Where the picture's top-left corner lies, relative to the control.
    TPoint PictureOffset() const;
    // The smallest rectangle, relative to the control, that holds every pixel of the picture that is
    // not wholly transparent; empty without a picture.
    TRect VisibleArea() const;

    void Paint(TControlCanvas& canvas) override;
    std::string ClassName() const override { return "TImage"; }

private:
    enum class Kind { None, Bitmap, Alpha };

    void PictureChanged();
    bool KeyLeftOut() const { return kind_ == Kind::Bitmap && transparent_; }
    void FindVisible();

    Kind kind_ = Kind::None;
    // The picture as drawn. A transparent bitmap is held without its key-coloured pixels only: a
    // bitmap has no pixel that is wholly transparent, so the picture as assigned is the held one with
    // every transparent pixel in the key colour again.
    TArgbPixels picture_;
    // The colour of a bitmap's bottom-left pixel, opaque.
    std::uint32_t key_ = 0;
    // A transparent bitmap as assigned, built only when asked for.
    mutable TArgbPixels assigned_;
    // Relative to the picture.
    TRect visible_;
    bool autoSize_ = false;
    bool center_ = false;
    bool transparent_ = false;
};
