#pragma once
// The vibrato page of the curves container: the layer's vibratos by name
// and the selected one's type, rate, depth, range, phase and random phase,
// with a press-and-hold "試聴" that plays a 440 Hz test tone whose phase
// the vibrato moves. The type row, which has no other place, is the first
// value row, as on the tremolo page. Interface thread.

#include "suGuiwModPage.h"
#include "suToneVibrato.h"
#include "suVibratoList.h"

class suGuiwToneVibrato : public suGuiwModPage<suToneVibrato, suVibratoList, suGuiwVibratoList> {
public:
  static constexpr int kAddId = 1914;
  static constexpr int kDuplicateId = 1915;
  static constexpr int kDeleteId = 1916;
  static constexpr int kRenameId = 1917;
  static constexpr int kRateId = 1918;
  static constexpr int kDepthId = 1919;
  static constexpr int kRangeId = 1920;
  static constexpr int kTypeId = 1921;
  static constexpr int kListenId = 1922;
  static constexpr int kPhaseId = 1923;
  static constexpr int kRandomId = 1924;

  suGuiwToneVibrato();
  ~suGuiwToneVibrato() override;

  bool setOwner(qoColorSet* owner) override;
  // The list and bar; then the rows: type (chooser 90 wide), rate (80),
  // depth (160) with the range (50), phase (50) with random, and after one
  // more spacing the listen button (80), labels 70 wide.
  bool arrange() override;
  bool draw(qoDraw* draw, int originX, int originY) override;

  qoCtrlType1 rangeLabel;
  qoCtrlType20 rangeField;

protected:
  suVibratoList* records() override;
  bool tellChanged(suToneVibrato* item) override;
  bool tellRemoved(suToneVibrato* item) override;
  suSource* makePreviewTone(suToneVibrato* item, double rate, double level) override;
  bool fillTypes(qoChoiceList& choices) override;
  qoStr typeName(int type) override;
  int pressOwnField(qoCtrlEvent* event) override;
  bool editOwn(int id, const qoStr& text) override;
  bool showOwn(suToneVibrato* item) override;
  bool enableOwn(suToneVibrato* item) override;
};
