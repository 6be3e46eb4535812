#pragma once
// What every panel control of a definition has: its class (1 fixed, 2
// variable by MSB/LSB, 3 variable by number), scope (1 system, 2
// channel), name, the tone it belongs to (none: every tone) and whether it
// needs the channel's extended effects. The channel control list doubles
// as the channel's dependency command list: the variable controls switch
// and set the parameters of the type their select value chooses.

#include "qoStr.h"

class mdefParam;
class mdefSegment;
class mdefTone;

class mdefControlBase {
public:
  explicit mdefControlBase(int classCode = 0);
  mdefControlBase(const mdefControlBase&) = delete;
  mdefControlBase& operator=(const mdefControlBase&) = delete;
  virtual ~mdefControlBase();

  // Scope, name, tone (the reference as it stands) and extended of other;
  // classCode stays this class's own. True.
  virtual bool assign(const mdefControlBase& other);
  // 0 here; the control classes give their own.
  virtual int classConstant() const;
  // The names of the entries the control refers to; empty here.
  virtual qoStr refName1() const;
  virtual qoStr refName2() const;
  virtual qoStr refName3() const;
  // The tone's name; empty for a control of every tone.
  virtual qoStr toneName() const;
  // A segment or parameter of the definition is being removed: a control
  // passes it to the bindings of its layout. Nothing to pass here. True.
  virtual bool forgetPrimary(const mdefSegment* segment);
  virtual bool forgetSecondary(const mdefParam* param);

  int classCode;
  int scope;
  qoStr name;
  mdefTone* tone;  // not owned
  unsigned char extended;
};
