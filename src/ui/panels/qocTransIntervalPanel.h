#pragma once
// The interval transposition panel ("音程移調"): the whole score moves by
// an interval chosen as quality and degree or as a number of semitones;
// the two choices follow each other.
//
// Qualities: 0 "重減", 1 "減", 2 "短", 3 "完全", 4 "長", 5 "増", 6 "重増".
// Degrees 1..8 ("1 度"..), semitones 0..12 ("00"..).

#include "qocTransPanel.h"

class qoToolChoice;

class qocTransIntervalPanel : public qocTransPanel {
public:
  qocTransIntervalPanel();
  ~qocTransIntervalPanel() override;

  // 0 the quality list, 1 the degree list, the label "半音数", 2 the
  // semitone list, 3 "上に移調", 4 "下に移調"; then a perfect fifth (7).
  bool createControls() override;
  // 0 quality chosen: the degrees refilled, then the semitones; 1 degree
  // chosen: the semitones; 2 semitones chosen: quality and degree; 3 up,
  // 4 down.
  bool onControl(int controlId) override;

  virtual bool fillQualities();
  // The degrees the selected quality offers; the degree selected before
  // stays selected when offered, else the first one is. True.
  virtual bool fillDegrees();
  virtual bool fillSemitones();
  // The semitone list shows the interval's semitones; an interval the
  // table does not hold leaves it. True.
  virtual bool semitonesFromInterval();
  // Quality and degree of the selected semitones (degree 0 and quality 0
  // for none); the degrees are refilled. True.
  virtual bool intervalFromSemitones();
  // The selected semitones in the direction (+1 up, -1 down) through the
  // edit manager, then the layout, redraw and follow-up update. False
  // without an edit manager.
  virtual bool transposeBy(int direction);

  // The semitones of an interval; -1 when the quality does not offer the
  // degree.
  static int semitonesOf(int quality, int degree);
  // The plainest interval of 0..12 semitones; degree 0, quality 0 for any
  // other value.
  static bool intervalOf(int semitones, int& degree, int& quality);

  qoToolChoice* qualities;
  qoToolChoice* degrees;
  qoToolChoice* semitones;
};
