/*
 * Binds a player to the field and turns its name, peak level and clip state into one drawing call,
 * reading the player afresh on each draw.
 */
#include "suGuiwInstField.h"

#include "qoLevel.h"
#include "qoValueText.h"
#include "suVqsInst.h"

suGuiwInstField::suGuiwInstField() : m_player(nullptr), m_chooser(false) { kind = kKind; }

suGuiwInstField::~suGuiwInstField() {}

// The pointer is used on later draws, so bind null before the player is destroyed.
bool suGuiwInstField::bind(suVqsInst* player, bool chooser) {
  m_player = player;
  m_chooser = chooser;
  return true;
}

qoStr suGuiwInstField::shownText() const {
  if (!m_player) return qoStr("no sound");
  // shortTextOrDash is the landed truncatedOrDash.
  return truncatedOrDash(m_player->instrumentNameOrNone(), kLabelBytes, true);
}

double suGuiwInstField::meterLevel() const {
  return m_player ? levelToMeter(m_player->levels[suVqsInst::levelBlockPeak]) : 0.0;
}

bool suGuiwInstField::lampLit() const {
  return m_player && m_player->levels[suVqsInst::levelClipBlock] > 0.0;
}

bool suGuiwInstField::drawAt(qoDraw* draw, int x, int y, int w, int h) {
  // The chooser mark needs a player as well as the flag.
  return drawWithLevel(draw, x, y, w, h, shownText(), meterLevel(), lampLit(), m_player && m_chooser);
}
