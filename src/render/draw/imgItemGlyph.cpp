#include "imgItemGlyph.h"

imgItemGlyph::imgItemGlyph() : x(0), y(0), glyph(nullptr), scalePercent(0) {}

imgItemGlyph::~imgItemGlyph() {}
