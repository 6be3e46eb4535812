#pragma once
// An effect unit whose parameters are rows of a fixed table indexed by
// display id: name, kind, control range and conversion, value range,
// default, value text and stored id. The numbered-parameter model (kinds,
// names, controls, defaults, switches, value texts) and the stored forms
// (switches and selectors as bytes, knobs as doubles) are answered from the
// table, so a type describes its parameters once and keeps only its lists,
// its older layouts and its processing.
//
// Knob values of ids 2 and 3 are the base's inputGain and outputGain, the
// switch of id 1 its power. Every value written through setValue is limited
// to its row's range and no number takes the default: values from files
// never reach the processing outside the ranges the knobs offer.

#include "suFx.h"
#include "suFxChoiceList.h"

struct suFxParamRow {
  // Value texts of knobs.
  static constexpr int kTextGain = 1;       // gainText
  static constexpr int kTextFrequency = 2;  // frequencyText
  static constexpr int kTextFormat = 3;     // format with the value

  const char* name;
  int kind;  // suFx::kKindNone, kKindKnob, kKindSelector or kKindSwitch
  int controlMin;
  int controlMax;
  bool bipolar;  // knobs: bipolar conversions, else the linear ones
  double min;
  double max;
  double def;  // switches and selectors: the default control
  int text;
  const char* format;
  int storedId;  // 0: never stored
};

class suFxTableUnit : public suFx {
public:
  static constexpr int kMaxIds = 18;

  // rows[0 .. lastId], row 0 standing for no parameter; lastId below
  // kMaxIds. The bounds are copied; no value is set (the type resets them).
  suFxTableUnit(const suFxParamRow* rows, int lastId);
  ~suFxTableUnit() override;

  int paramKind(int id) const override;
  // The "OFF"/"ON" list for switches; null otherwise.
  suFxChoiceList* choiceLabels(int id) override;
  // Roles 1, 2 and 3 give ids 1, 2 and 3.
  int paramForRole(int role) const override;
  qoStr paramName(int id) const override;
  int controlMin(int id) const override;
  int controlMax(int id) const override;
  // A switch or selector to its default control, a knob to its default
  // value; nothing is applied. False for an id the table lacks.
  bool resetParam(int id) override;
  int defaultControl(int id) const override;
  double defaultValue(int id) const override;
  // Clamped into the id's control range and stored in its switch or
  // selector; nothing is applied.
  bool setSwitch(int id, int control) override;
  int switchValue(int id) const override;
  // Clamped; a switch or selector is stored as it is, a knob converted;
  // then applyParams, for ids the table lacks too.
  bool setControl(int id, int control) override;
  int control(int id) const override;
  bool hasValueText(int id) const override;
  // Knobs as their row says; switches and selectors the label of their
  // position.
  qoStr valueText(int id) const override;
  bool capabilityFlag() const override;

  // The stored id's parameter: a byte for switches and selectors, a double
  // for knobs. Ids of no row are ignored.
  bool getStored(int id, suParamValue& value) const override;
  // Takes the value back: a byte limited to the control range, a double
  // limited to the range widened by storedSpan, no number giving the
  // default. Ids of no row are ignored.
  bool setStored(int id, const suParamValue& value) override;

  // The value of a knob id; 0 for other ids.
  double value(int id) const;
  // A knob's value limited to its range, no number giving the default;
  // false (nothing stored) for other ids.
  bool setValue(int id, double v);
  // Every knob limited to its range again, no number giving the default;
  // upgrade ends with it.
  bool limitAll();
  // How many times its range an older layout may have stored the id's
  // value (upgrade scales it back): 1 unless a type says more.
  virtual double storedSpan(int id) const;
  // The display id whose row has the stored id; 0 when none.
  int idOfStored(int storedId) const;
  // The switch or selector of the id (0 or 1); 0 for other ids.
  unsigned char byteValue(int id) const;

  // Lower and upper bound of each knob, indexed by display id.
  double minValue[kMaxIds];
  double maxValue[kMaxIds];
  // Knob values indexed by display id; 2 and 3 live in the base's gains.
  double knob[kMaxIds];
  // Switches and selectors (0 or 1) indexed by display id; 1 is power.
  unsigned char byteParam[kMaxIds];
  suFxChoiceList onOff;

protected:
  const suFxParamRow& row(int id) const;
  bool isKnob(int id) const { return row(id).kind == kKindKnob; }
  bool isByte(int id) const { return row(id).kind == kKindSwitch || row(id).kind == kKindSelector; }
  double* knobSlot(int id);
  unsigned char* byteSlot(int id);
  // setValue over the range times span (ranges here are 0-based or
  // symmetric, so the scaled bounds widen them).
  bool setValueWithin(int id, double v, double span);

private:
  const suFxParamRow* m_rows;
  int m_lastId;
};
