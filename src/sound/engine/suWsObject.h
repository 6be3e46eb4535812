#pragma once
// What the workstation's commands call on the objects of the sound windows
// (effect and instrument editors, part sound settings). Those classes live
// above the engine; they derive from this and override the operations
// their commands use. Kept to what the commands need: every operation
// does nothing and answers false unless overridden. Called on the drain's
// thread, between blocks.

#include <cstdint>

class suInstFile;
struct suWsSharedSettings;

class suWsObject {
public:
  virtual ~suWsObject() {}

  // Kind 2: the object's value.
  virtual bool setValue(intptr_t value) { (void)value; return false; }
  // Kinds 3 and 4: the object's first and second editable member, each
  // followed by refresh.
  virtual bool setMemberValue(intptr_t value) { (void)value; return false; }
  virtual bool setSecondMemberValue(intptr_t value) { (void)value; return false; }
  virtual bool refresh() { return false; }
  // Kind 10.
  virtual bool release() { return false; }
  // Kind 11: selects the variation of the index; the instrument it yields,
  // or null.
  virtual suInstFile* select(int index) { (void)index; return nullptr; }
  // Kind 12 (argument 1), kinds 15 and 16 (argument 0): the object's one
  // fixed operation.
  virtual bool callFixed(int argument) { (void)argument; return false; }
  // Kind 18: takes the value, or resets its settings for none; then
  // applyStored.
  virtual bool takeValue(intptr_t value) { (void)value; return false; }
  virtual bool resetSettings() { return false; }
  // Kinds 18 and 19: the format operation with its own three stored
  // format values.
  virtual bool applyStored() { return false; }
  // Kind 19: the format operation with a rate (Hz) and a second value.
  virtual bool applyFormat(double rate, intptr_t c) { (void)rate; (void)c; return false; }
  // Kind 20: the two-value operation.
  virtual bool set2(intptr_t a, intptr_t b) { (void)a; (void)b; return false; }
  // Kind 24: a recorded object attaches to the workstation's shared
  // settings record, which outlives it (the workstation owns both).
  virtual bool attachSettings(const suWsSharedSettings* settings) { (void)settings; return false; }
};
