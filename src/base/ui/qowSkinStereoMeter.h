#pragma once
// Level meters drawn from a skin style's meter pictures: kind 50 two
// horizontal bars (picture 38: lit, unlit and over rows), kind 51 one
// vertical bar (picture 39: lit, unlit and over columns). Levels are power
// ratios, 1.0 at full scale; a meter spans 96 dB in 3-pixel steps.
// Interface thread only.

#include "qoCtrl.h"

class qowSkinStereoMeter : public qoCtrl {
public:
  qowSkinStereoMeter();
  bool drawAt(qoDraw* draw, int x, int y, int w, int h) override;
  bool copyFrom(const qoCtrl* other) override;
  // Levels 0, no over.
  virtual bool reset();
  // 0 for x <= 0; else trunc(L x (10 log10 x + 96) / 96) within 0..L,
  // rounded down to a multiple of 3 below L.
  virtual int litLength(int length, double level);

  double levelA;
  double levelB;
  bool overA;
  bool overB;
};

class qowSkinVerticalMeter : public qoCtrl {
public:
  qowSkinVerticalMeter();
  bool drawAt(qoDraw* draw, int x, int y, int w, int h) override;
  bool copyFrom(const qoCtrl* other) override;
  virtual bool reset();
  virtual int litLength(int length, double level);

  double level;
  bool over;
};

// The lit length both meters share.
int qowSkinMeterLitLength(int length, double level);
