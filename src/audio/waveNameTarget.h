#pragma once

#include "qoStr.h"

class qoChoiceList;

// Where the sample and sample-set lists write their names for a choice
// field: any list that can be emptied and takes items of a number and a
// text. The editors pass the choices of their drop-down fields through
// waveChoiceNameTarget.
class waveNameTarget {
public:
  virtual ~waveNameTarget();
  virtual bool clearNames() = 0;
  virtual bool addName(int number, qoStr text) = 0;
};

// Fills a drop-down field's choice list: the text as the label, the number
// as the value ("%d").
class waveChoiceNameTarget : public waveNameTarget {
public:
  explicit waveChoiceNameTarget(qoChoiceList& choices);
  ~waveChoiceNameTarget() override;
  bool clearNames() override;
  // False when the entry cannot be made.
  bool addName(int number, qoStr text) override;

private:
  qoChoiceList& choices;
};
