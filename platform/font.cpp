// Glyph cache and text drawing (stub until written).
#include "platform/font.h"

struct Font::Glyphs {};
Font::Font(int) : Glyphs_(std::make_unique<Glyphs>()) {}
Font::~Font() = default;
void Font::DrawText(uint32_t*, int, int, const TextRect&, std::string_view, uint32_t) const {}
int Font::LineHeight() const { return 0; }
