#include "imgMusicGlyph.h"

imgMusicGlyph::imgMusicGlyph() {}

imgMusicGlyph::~imgMusicGlyph() {}
