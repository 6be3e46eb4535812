#pragma once
// The jump signs that apply on chosen passes 1..4 or carry the "n" flag
// instead (segno, to coda, coda): their pass keys, parameters 2..5, the
// one pass-choice row and the stored record (version 0, four pass flags)
// are the same for all three, kept here once. Each sign names its log tag
// and draws itself.

#include "qocItem.h"

class qocItemPassMark : public qocItem {
public:
  ~qocItemPassMark() override;
  // Pass 3 or 4 set.
  bool isFreeIncompatible() const override;
  bool onConductorPart() const override;
  qocPropField* makePropertyField(qocItemParamList& panel, int& nextId, int number) override;
  int propertyGroup(int number) const override;
  bool listGroupedProperties(qoPtrList<int>& numbers) const override;
  bool listProperties(qoPtrList<int>& numbers) const override;
  bool setParam(int number, int value) override;
  int param(int number) const override;
  bool writeBinary(qoByteBuffer& out) const override;
  // A record that ends early is refused (logged, false); the item keeps
  // what it had.
  bool readBinary(qoMemReader& in) override;
  bool setProperty(qoStr key, qoStr value) override;
  qoStr getProperty(qoStr key) const override;

  unsigned int passMask;  // bits 0..3 passes 1..4; bit 24 the "n" flag

protected:
  // tag: the sign's log tag (its class name), for a short record (check 2)
  // and a row that cannot be made (check 3).
  explicit qocItemPassMark(const char* tag);

private:
  const char* m_tag;
};
