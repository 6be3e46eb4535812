#pragma once
// The instrument field of a channel window's header (kind 54): the
// player's instrument name cut to 16 bytes ("..." after a cut, a
// double-byte character never split), or "no sound" without a player; with
// a player also its output level on the meter (0 .. 1 over 96 dB), the
// over lamp while the player's clip hold is above 0, and the mark of the
// chooser flag. The skinned slot display qowSkinSlotView is the landed
// qowSkinLevelLabel (kind 47). The field takes no press of its own: its
// window decides. The player is not owned. Interface thread only.

#include "qowSkinImageLabel.h"
#include "qoStr.h"

class suVqsInst;

class suGuiwInstField : public qowSkinLevelLabel {
public:
  static constexpr int kKind = 54;
  static constexpr int kLabelBytes = 16;

  suGuiwInstField();
  ~suGuiwInstField() override;

  // Player (none allowed) and the chooser flag. True.
  virtual bool bind(suVqsInst* player, bool chooser);
  // What the field shows.
  virtual qoStr shownText() const;
  // The meter's fill; 0 without a player.
  virtual double meterLevel() const;
  // The over lamp; off without a player.
  virtual bool lampLit() const;
  bool drawAt(qoDraw* draw, int x, int y, int w, int h) override;

  suVqsInst* player() const { return m_player; }
  bool chooser() const { return m_chooser; }

private:
  suVqsInst* m_player;  // not owned
  bool m_chooser;
};
