#pragma once
// The parameters of the workstation itself, behind the numbered-parameter
// interface of the sound side's parameter holders. There is one: id 1, the
// output level, 0.0 .. 1.0, default 1.0. Every other id is unknown and
// answers 0 / 0.0. Interface thread, or the render under the workstation's
// own ordering.

class suWsParams {
public:
  static constexpr int outputLevelId = 1;

  // Output level 1.0.
  suWsParams();
  virtual ~suWsParams();

  // Output level 1.0. True.
  virtual bool reset();
  // False for none; otherwise the output level of other. True.
  virtual bool copyFrom(const suWsParams* other);
  // No integer parameter exists: all 0.
  virtual int intValue(int id) const;
  virtual int intMin(int id) const;
  virtual int intMax(int id) const;
  // Limited to intMin .. intMax of the id, then dropped. True.
  virtual bool setIntValue(int id, int value);
  virtual int paramKind(int id) const;
  virtual double minValue(int id) const;
  // 1.0 for id 1.
  virtual double maxValue(int id) const;
  // The top of a parameter window's scale: 1.27 for id 1.
  virtual double scaleMax(int id) const;
  // Limited to minValue .. maxValue of the id (a value that is no number
  // gives the minimum); stored for id 1. True for every id.
  virtual bool setValue(int id, double value);
  // The output level for id 1.
  virtual double value(int id) const;

  double outputLevel;
};
