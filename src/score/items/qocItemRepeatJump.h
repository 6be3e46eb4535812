#pragma once
// The jump marks with a repeat mode (da capo, dal segno): they apply on
// chosen passes 1..4 (or carry the "n" flag) and have a mode: 0 plain
// ("normal"), 1 senza replica ("senza"), 2 con replica ("con"), 3 al fine
// ("al.fine"). Their keys, parameters (2..5 the passes, 6 the mode), rows
// and stored record (version 0, four pass flags, the mode with 1..3 kept,
// else 0) are the same for both, kept here once; each names its log tag,
// draws itself and says which rows it lists.

#include "qocItem.h"

class qocItemRepeatJump : public qocItem {
public:
  ~qocItemRepeatJump() override;
  int placementGroup() const override;
  bool onConductorPart() const override;
  // 1 the passes, 6 the repeat mode (al fine is not offered).
  qocPropField* makePropertyField(qocItemParamList& panel, int& nextId, int number) override;
  int propertyGroup(int number) const override;
  bool setParam(int number, int value) override;
  int param(int number) const override;
  bool writeBinary(qoByteBuffer& out) const override;
  // A record that ends early is refused (logged, false); the item keeps
  // what it had.
  bool readBinary(qoMemReader& in) override;
  bool setProperty(qoStr key, qoStr value) override;
  qoStr getProperty(qoStr key) const override;

  unsigned int passMask;  // bits 0..3 passes 1..4; bit 24 the "n" flag
  int repeatMode;         // 0 plain, 1 senza, 2 con, 3 al fine

protected:
  // tag: the mark's log tag (its class name), for a short record (check
  // 2) and a row that cannot be made (check 3).
  explicit qocItemRepeatJump(const char* tag);

private:
  const char* m_tag;
};
