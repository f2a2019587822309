// A glyph's picture cut down to its ink: the covered pixels' bounding box, placed where they
// were. The bake tool stores glyphs this way and the text service caches them this way.
#pragma once

#include "services/glyph_loader.h"

// A picture with no covered pixel comes back with none, its advance kept.
GlyphPicture CropToInk(const GlyphPicture& picture);
