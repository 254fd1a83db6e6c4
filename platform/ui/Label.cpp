#include "Label.h"

#include <QGlyphRun>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>
#include <cstring>
#include <unordered_map>

// A clock label changes its caption up to a hundred times a second, and a full text layout, with
// its shaping, costs more than drawing the glyphs. For captions made only of digits and the
// punctuation of times and numbers, this cache places each character's glyph by its advance, as
// the layout would. A character is taken only after the layout has shown, alone and beside every
// character taken before, that its glyph and advance do not change with its neighbours (no kerning,
// no ligature, no fallback font); any other caption is laid out as usual.
class TLabel::TGlyphCache {
public:
    explicit TGlyphCache(const QFont& font) : font_(font), raw_(QRawFont::fromFont(font)), metrics_(font) {}

    const QFont& Font() const { return font_; }

    // Draws text as QPainter::drawText(area, flags, text) draws one line, or returns false when it
    // cannot vouch for doing so.
    bool Draw(QPainter& painter, const QRectF& area, int flags, const QString& text) {
        if (text.isEmpty() || text.size() > MaxQuickLength || !raw_.isValid())
            return false;
        glyphIndexes_.clear();
        positions_.clear();
        qreal x = 0;
        for (const QChar character : text) {
            const TGlyph* glyph = Find(character);
            if (glyph == nullptr)
                return false;
            glyphIndexes_.push_back(glyph->index);
            positions_.push_back(QPointF(x, 0));
            x += glyph->advance;
        }
        const qreal width = x;
        const qreal height = metrics_.ascent() + metrics_.descent();
        qreal left = area.left();
        if (flags & Qt::AlignRight)
            left += area.width() - width;
        else if (flags & Qt::AlignHCenter)
            left += (area.width() - width) / 2;
        qreal top = area.top();
        if (flags & Qt::AlignBottom)
            top += area.height() - height;
        else if (flags & Qt::AlignVCenter)
            top += (area.height() - height) / 2;
        QGlyphRun run;
        run.setRawFont(raw_);
        run.setGlyphIndexes(glyphIndexes_);
        run.setPositions(positions_);
        painter.drawGlyphRun(QPointF(left, top + metrics_.ascent()), run);
        return true;
    }

private:
    static constexpr qsizetype MaxQuickLength = 32;

    struct TGlyph {
        quint32 index = 0;
        qreal advance = 0;
        bool usable = false;
    };

    static bool QuickCharacter(QChar character) {
        const char16_t code = character.unicode();
        return (code >= u'0' && code <= u'9') ||
               (code < 0x80 && code != 0 && std::strchr(" :.,-/", char(code)));
    }

    const TGlyph* Find(QChar character) {
        auto found = glyphs_.find(character.unicode());
        if (found == glyphs_.end())
            found = glyphs_.emplace(character.unicode(), Learn(character)).first;
        return found->second.usable ? &found->second : nullptr;
    }

    TGlyph Learn(QChar character) {
        TGlyph glyph;
        if (!QuickCharacter(character))
            return glyph;
        const QList<quint32> indexes = raw_.glyphIndexesForString(QString(character));
        if (indexes.size() != 1 || indexes[0] == 0)
            return glyph;
        glyph.index = indexes[0];
        glyph.advance = raw_.advancesForGlyphIndexes(indexes).value(0).x();
        if (!LaysOutAs(QString(character), {glyph}))
            return glyph;
        for (const auto& [code, other] : glyphs_) {
            if (!other.usable)
                continue;
            if (!LaysOutAs(QString(character) + QChar(code), {glyph, other}) ||
                !LaysOutAs(QString(QChar(code)) + character, {other, glyph}))
                return glyph;
        }
        glyph.usable = true;
        return glyph;
    }

    // Whether the full layout gives text exactly these glyphs, side by side at their advances, from
    // this font alone.
    bool LaysOutAs(const QString& text, const std::vector<TGlyph>& expected) const {
        QTextLayout layout(text, font_);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        layout.endLayout();
        const QList<QGlyphRun> runs = layout.glyphRuns();
        if (!line.isValid() || runs.size() != 1)
            return false;
        const QGlyphRun& run = runs[0];
        if (run.rawFont() != raw_ || run.glyphIndexes().size() != qsizetype(expected.size()))
            return false;
        qreal x = run.positions().value(0).x();
        for (std::size_t i = 0; i < expected.size(); ++i) {
            if (run.glyphIndexes()[qsizetype(i)] != expected[i].index ||
                run.positions()[qsizetype(i)].x() != x)
                return false;
            x += expected[i].advance;
        }
        return line.naturalTextWidth() == x - run.positions()[0].x();
    }

    QFont font_;
    QRawFont raw_;
    QFontMetricsF metrics_;
    std::unordered_map<char16_t, TGlyph> glyphs_;
    QList<quint32> glyphIndexes_;
    QList<QPointF> positions_;
};

TLabel::TLabel(TComponent* owner) : TControl(owner) {
    SetBounds(0, 0, 65, 17);
}

TLabel::~TLabel() = default;

void TLabel::SetCaption(const std::string& caption) {
    if (caption == caption_)
        return;
    caption_ = caption;
    Invalidate();
}

void TLabel::SetAlignment(TAlignment alignment) {
    alignment_ = alignment;
    Invalidate();
}

void TLabel::SetLayout(TTextLayout layout) {
    layout_ = layout;
    Invalidate();
}

void TLabel::SetTransparent(bool on) {
    transparent_ = on;
    Invalidate();
}

void TLabel::SetColor(TColor color) {
    color_ = color;
    Invalidate();
}

void TLabel::SetFont(const TFont& font) {
    font_ = font;
    glyphs_.reset();
    Invalidate();
}

void TLabel::SetFontColor(TColor color) {
    if (color == font_.Color)
        return;
    font_.Color = color;
    Invalidate();
}

TLabel::TGlyphCache& TLabel::Glyphs() {
    if (!glyphs_)
        glyphs_ = std::make_unique<TGlyphCache>(font_.ToQFont());
    return *glyphs_;
}

void TLabel::Paint(QPainter& painter) {
    const QRect area(0, 0, Width(), Height());
    if (!transparent_)
        painter.fillRect(area, ToQColor(color_));
    int flags = Qt::TextSingleLine;
    flags |= alignment_ == TAlignment::taCenter         ? Qt::AlignHCenter
             : alignment_ == TAlignment::taRightJustify ? Qt::AlignRight
                                                        : Qt::AlignLeft;
    flags |= layout_ == TTextLayout::tlCenter   ? Qt::AlignVCenter
             : layout_ == TTextLayout::tlBottom ? Qt::AlignBottom
                                                : Qt::AlignTop;
    TGlyphCache& glyphs = Glyphs();
    const QString text = QString::fromStdString(caption_);
    painter.setPen(ToQColor(font_.Color));
    if (glyphs.Draw(painter, area, flags, text))
        return;
    painter.setFont(glyphs.Font());
    painter.drawText(area, flags, text);
}
