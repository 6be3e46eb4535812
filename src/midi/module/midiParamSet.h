#pragma once
// One parameter segment's runtime state: a value array per parameter, in
// the segment's order, and the segment's controller messages. The three
// levels differ only in what their messages are bound to: the module
// (system), a port's channel, or a note of that channel.

#include "midiParamMsgList.h"
#include "qoPtrList.h"
#include "qoStr.h"

class mdefParam;
class mdefSegment;
class midiModule;
class midiParamValues;

class midiParamSet {
public:
  midiParamSet();
  midiParamSet(const midiParamSet&) = delete;
  midiParamSet& operator=(const midiParamSet&) = delete;
  virtual ~midiParamSet();

  // Destroys the value arrays and the messages; true.
  virtual bool clear();
  // clear, then the segment stored and its arrays built; true.
  virtual bool setEntry(const mdefSegment* segment);
  // One new array per parameter of the segment, each at its initial
  // value; false (logged) when one cannot be made.
  virtual bool buildArrays(const mdefSegment* segment);
  // The segment's name; empty without one.
  virtual qoStr name() const;
  // Every array back to its initial values; true.
  virtual bool resetAll();
  virtual bool deleteArrays();
  // Takes the array (false, the array destroyed, when it cannot).
  virtual bool insertArray(int index, midiParamValues* array);
  virtual bool appendArray(midiParamValues* array);
  // None outside the list.
  virtual midiParamValues* arrayAt(int index) const;
  virtual midiParamValues* findArrayByName(qoStr name) const;
  virtual midiParamValues* findArrayByItem(const mdefParam* item) const;
  // Removes and destroys; false outside the list.
  virtual bool removeArray(int index);
  // -1 when absent.
  virtual int indexOfArray(const midiParamValues* array) const;

  const mdefSegment* entry;  // not owned
  qoPtrList<midiParamValues*> arrays;  // owned
  midiParamMsgList messages;
};

class midiParamSetSystem : public midiParamSet {
public:
  midiParamSetSystem(const mdefSegment* segment, midiModule* module);
};

class midiParamSetChannel : public midiParamSet {
public:
  midiParamSetChannel(const mdefSegment* segment, midiModule* module, int port, int channel);
};

class midiParamSetNote : public midiParamSet {
public:
  midiParamSetNote(const mdefSegment* segment, midiModule* module, int port, int channel, int note);

  int note;
};
