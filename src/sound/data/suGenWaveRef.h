#pragma once
// The reference wave of a generator that reads a wave of the instrument (the
// noise and PCM kinds) and its region: a mark of that wave, or null for the
// whole wave. Neither is owned; the generator's operations forward here.

class suWaveItem;
class suWaveList;
class waveSample;

class suGenWaveRef {
public:
  suGenWaveRef() : wave(nullptr), region(nullptr) {}

  // Forgets the wave and the region.
  void clear() {
    wave = nullptr;
    region = nullptr;
  }
  // True for the reference wave itself (never for null).
  bool is(const suWaveItem* other) const { return other && other == wave; }
  // True, both forgotten, when other is the reference wave.
  bool drop(const suWaveItem* other);
  // Both forgotten when waves (or no list) does not hold the wave.
  void validate(const suWaveList* waves);
  // The region stays only when the new wave holds it.
  void setWave(suWaveItem* other);

  suWaveItem* wave;
  waveSample* region;
};
