#pragma once
// The tremolo page of the curves container: the layer's tremolos by name
// and the selected one's waveform type, rate, depth, phase and random
// phase, with the rows its type adds: the pulse width for the pulse, the
// inversion for the sawtooth and, for the harmonic-sum type, the list of its
// harmonics at the right. A press-and-hold "試聴" plays a 440 Hz test tone
// whose amplitude the tremolo shapes. Interface thread.

#include "suGuiwHarmonicList.h"
#include "suGuiwModPage.h"
#include "suToneTremolo.h"
#include "suTremoloList.h"

class suGuiwToneTremolo : public suGuiwModPage<suToneTremolo, suTremoloList, suGuiwTremoloList> {
public:
  static constexpr int kAddId = 1900;
  static constexpr int kDuplicateId = 1901;
  static constexpr int kDeleteId = 1902;
  static constexpr int kRenameId = 1903;
  static constexpr int kHarmonicId = 1904;
  static constexpr int kRateId = 1905;
  static constexpr int kDepthId = 1906;
  static constexpr int kTypeId = 1907;
  static constexpr int kListenId = 1908;
  static constexpr int kPhaseId = 1909;
  static constexpr int kRandomId = 1910;
  static constexpr int kPulseId = 1911;
  static constexpr int kInvertId = 1912;
  // The types that add a row.
  static constexpr int kSawType = 3;
  static constexpr int kPulseType = 5;
  static constexpr int kHarmonicsType = 6;

  suGuiwToneTremolo();
  ~suGuiwToneTremolo() override;

  // The harmonics list shows tremolo's harmonics when it is of the
  // harmonic-sum type, else none.
  virtual bool attachHarmonics(suToneTremolo* tremolo);

  bool setNotifyTarget(suGuiwToneNotify* target) override;
  bool attach(suKeyNode* tone, suTone* layer) override;
  bool setOwner(qoColorSet* owner) override;
  // The list and bar; the rows type (chooser 90), rate (90), depth (160),
  // phase (50) with random, the type's own row, then after one more
  // spacing the listen button (80), labels 60 wide; for the harmonic-sum type
  // the harmonics list 180 right of the values, 340 wide and the page's
  // height. Controls of rows not shown get no room.
  bool arrange() override;
  bool draw(qoDraw* draw, int originX, int originY) override;

  qoCtrlType1 pulseLabel, invertLabel;
  suGuiwSlider pulseSlider;
  qoCtrlType26 invertToggle;
  suGuiwHarmonicList harmonics;

protected:
  suTremoloList* records() override;
  bool tellChanged(suToneTremolo* item) override;
  bool tellRemoved(suToneTremolo* item) override;
  suSource* makePreviewTone(suToneTremolo* item, double rate, double level) override;
  bool fillTypes(qoChoiceList& choices) override;
  qoStr typeName(int type) override;
  int pressOwnSlider(qoCtrlEvent* event) override;
  int pressOwnToggle(qoCtrlEvent* event) override;
  int pressRest(qoCtrlEvent* event) override;
  int moveOwn(qoCtrlEvent* event) override;
  int releaseOwn(qoCtrlEvent* event) override;
  bool editOwn(int id, const qoStr& text) override;
  bool commandOwn(int id, int code) override;
  bool showOwn(suToneTremolo* item) override;
  bool enableOwn(suToneTremolo* item) override;
  bool rowsChanged() override;

private:
  // The current tremolo's type; 0 without one.
  int currentType();
};
