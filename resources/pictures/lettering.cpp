// The generator's own bold pixel font, for the few words the pictures carry. Hand-made
// glyphs keep the captions the same on every machine, whatever fonts it has.
#include "resources/pictures/canvas.h"

#include <array>
#include <cmath>
#include <string_view>

namespace art {
namespace {

struct Glyph {
    char letter;
    std::array<std::string_view, 10> rows;  // 8 rows above the baseline, 2 of descender
    int Width() const { return int(rows[0].size()); }
};

// clang-format off
constexpr std::array<Glyph, 24> Glyphs{{
    {'A', {"..##..", ".####.", "##..##", "##..##", "######", "##..##", "##..##", "##..##", "......", "......"}},
    {'C', {".####.", "##..##", "##....", "##....", "##....", "##....", "##..##", ".####.", "......", "......"}},
    {'G', {".####.", "##..##", "##....", "##....", "##.###", "##..##", "##..##", ".#####", "......", "......"}},
    {'H', {"##..##", "##..##", "##..##", "######", "##..##", "##..##", "##..##", "##..##", "......", "......"}},
    {'K', {"##..##", "##.##.", "####..", "###...", "####..", "##.##.", "##..##", "##..##", "......", "......"}},
    {'O', {".####.", "##..##", "##..##", "##..##", "##..##", "##..##", "##..##", ".####.", "......", "......"}},
    {'S', {".####.", "##..##", "##....", ".####.", "....##", "....##", "##..##", ".####.", "......", "......"}},
    {'Z', {"######", "....##", "...##.", "..##..", ".##...", "##....", "##....", "######", "......", "......"}},
    {'a', {".....", ".....", ".###.", "...##", ".####", "##.##", "##.##", ".####", ".....", "....."}},
    {'b', {"##...", "##...", "####.", "##.##", "##.##", "##.##", "##.##", "####.", ".....", "....."}},
    {'c', {".....", ".....", ".###.", "##.##", "##...", "##...", "##.##", ".###.", ".....", "....."}},
    {'e', {".....", ".....", ".###.", "##.##", "#####", "##...", "##.##", ".###.", ".....", "....."}},
    {'i', {"##", "..", "##", "##", "##", "##", "##", "##", "..", ".."}},
    {'l', {"##", "##", "##", "##", "##", "##", "##", "##", "..", ".."}},
    {'m', {".......", ".......", "######.", "##.#.##", "##.#.##", "##.#.##", "##.#.##", "##.#.##", ".......", "......."}},
    {'n', {".....", ".....", "####.", "##.##", "##.##", "##.##", "##.##", "##.##", ".....", "....."}},
    {'o', {".....", ".....", ".###.", "##.##", "##.##", "##.##", "##.##", ".###.", ".....", "....."}},
    {'p', {".....", ".....", "####.", "##.##", "##.##", "##.##", "##.##", "####.", "##...", "##..."}},
    {'r', {".....", ".....", "##.##", "####.", "##...", "##...", "##...", "##...", ".....", "....."}},
    {'s', {".....", ".....", ".####", "##...", ".###.", "...##", "...##", "####.", ".....", "....."}},
    {'t', {"....", ".##.", "####", ".##.", ".##.", ".##.", ".##.", "..##", "....", "...."}},
    {'u', {".....", ".....", "##.##", "##.##", "##.##", "##.##", "##.##", ".####", ".....", "....."}},
    {'v', {".....", ".....", "##.##", "##.##", "##.##", "##.##", ".###.", "..#..", ".....", "....."}},
    {' ', {"...", "...", "...", "...", "...", "...", "...", "...", "...", "..."}},
}};
// clang-format on

constexpr int LetterSpacing = 1;

const Glyph* Find(QChar c)
{
    for (const Glyph& g : Glyphs)
        if (QChar(g.letter) == c) return &g;
    return nullptr;
}

}  // namespace

int LetteringWidth(const QString& text)
{
    int width = 0;
    for (QChar c : text)
        if (const Glyph* g = Find(c)) width += (width > 0 ? LetterSpacing : 0) + g->Width();
    return width;
}

Region Lettering(QPointF origin, const QString& text, qreal size)
{
    // Each glyph with its left edge, in font pixels.
    std::vector<std::pair<int, const Glyph*>> placed;
    int x = 0;
    for (QChar c : text) {
        if (const Glyph* g = Find(c)) {
            placed.emplace_back(x, g);
            x += g->Width() + LetterSpacing;
        }
    }
    return Region([=](QPointF p) {
        const int col = int(std::floor((p.x() - origin.x()) / size));
        const int row = int(std::floor((p.y() - origin.y()) / size));
        if (row < 0 || row >= 10) return false;
        for (const auto& [left, g] : placed)
            if (col >= left && col < left + g->Width()) return g->rows[row][col - left] == '#';
        return false;
    });
}

}  // namespace art
