#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>
#include <cstdint>
#include <cstring>
#include <unordered_map>
#include <utility>
#include <vector>

// A clock label changes its caption up to a hundred times a second, and a full text layout, with
// its shaping, costs more than drawing the glyphs. For captions made only of digits and the
// punctuation of times and numbers, this cache places each character's glyph by its advance and the
// kerning of each pair, as the layout would. A character is taken only after the layout has shown,
// alone and beside every character taken before, that it keeps its glyph (no ligature, no fallback
// font), and how far each pair stands apart; any other caption is laid out as usual.
class TGlyphCache {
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
        char16_t previous = 0;
        for (const QChar character : text) {
            const TGlyph* glyph = Find(character);
            if (glyph == nullptr)
                return false;
            if (previous != 0)
                x += kerning_.at(PairKey(previous, character.unicode()));
            glyphIndexes_.push_back(glyph->index);
            positions_.push_back(QPointF(x, 0));
            x += glyph->advance;
            previous = character.unicode();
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

    static std::uint32_t PairKey(char16_t first, char16_t second) {
        return std::uint32_t(first) << 16 | second;
    }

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
        if (!LaysOutAlone(character, glyph))
            return glyph;
        // The pair of the character with itself, then with every character taken before.
        std::vector<std::pair<std::uint32_t, qreal>> pairs;
        qreal kerning = 0;
        if (!LaysOutPair(character, glyph, character, glyph, kerning))
            return glyph;
        pairs.emplace_back(PairKey(character.unicode(), character.unicode()), kerning);
        for (const auto& [code, other] : glyphs_) {
            if (!other.usable)
                continue;
            if (!LaysOutPair(character, glyph, QChar(code), other, kerning))
                return glyph;
            pairs.emplace_back(PairKey(character.unicode(), code), kerning);
            if (!LaysOutPair(QChar(code), other, character, glyph, kerning))
                return glyph;
            pairs.emplace_back(PairKey(code, character.unicode()), kerning);
        }
        kerning_.insert(pairs.begin(), pairs.end());
        glyph.usable = true;
        return glyph;
    }

    // The full layout of text in this font alone, as one run of glyphs.
    bool LayOut(const QString& text, QGlyphRun& run, qreal& width) const {
        QTextLayout layout(text, font_);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        layout.endLayout();
        const QList<QGlyphRun> runs = layout.glyphRuns();
        if (!line.isValid() || runs.size() != 1 || runs[0].rawFont() != raw_)
            return false;
        run = runs[0];
        width = line.naturalTextWidth();
        return true;
    }

    bool LaysOutAlone(QChar character, const TGlyph& glyph) const {
        QGlyphRun run;
        qreal width = 0;
        return LayOut(QString(character), run, width) && run.glyphIndexes() == QList<quint32>{glyph.index} &&
               run.positions()[0].x() == 0 && width == glyph.advance;
    }

    // Whether the layout gives the pair its two glyphs, and by how much it moves the second one from
    // the first's advance.
    bool LaysOutPair(QChar first, const TGlyph& firstGlyph, QChar second, const TGlyph& secondGlyph,
                     qreal& kerning) const {
        QGlyphRun run;
        qreal width = 0;
        if (!LayOut(QString(first) + second, run, width) ||
            run.glyphIndexes() != QList<quint32>{firstGlyph.index, secondGlyph.index})
            return false;
        kerning = run.positions()[1].x() - run.positions()[0].x() - firstGlyph.advance;
        return width == firstGlyph.advance + kerning + secondGlyph.advance;
    }

    QFont font_;
    QRawFont raw_;
    QFontMetricsF metrics_;
    std::unordered_map<char16_t, TGlyph> glyphs_;
    // How far the layout moves the second of each pair of usable characters from the first's advance.
    std::unordered_map<std::uint32_t, qreal> kerning_;
    QList<quint32> glyphIndexes_;
    QList<QPointF> positions_;
};
