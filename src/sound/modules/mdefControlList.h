#pragma once
// The system or the channel controls of a definition: collects the
// controls a panel shows for a tone, and passes the removal of a segment or
// a parameter on to every control.

#include "qoPtrList.h"
#include "qoStr.h"

class mdefControlBase;
class mdefParam;
class mdefSegment;
class mdefTone;

class mdefControlList {
public:
  mdefControlList();
  mdefControlList(const mdefControlList&) = delete;
  mdefControlList& operator=(const mdefControlList&) = delete;
  // Deletes the elements first.
  virtual ~mdefControlList();
  // Deletes every element in list order; true.
  virtual bool deleteAll();
  // The list owns entry from here; none (logged, entry deleted) when it
  // cannot be kept.
  virtual mdefControlBase* append(mdefControlBase* entry);
  virtual mdefControlBase* insertAt(int index, mdefControlBase* entry);
  // None outside the list.
  virtual mdefControlBase* get(int index) const;
  // Deletes the element; false outside the list.
  virtual bool removeAt(int index);
  // -1 when absent or none.
  virtual int indexOf(const mdefControlBase* entry) const;
  // Empties target (which owns nothing), then adds in list order the
  // controls of every tone, then those of tone (none adds nothing more);
  // a control of the extended effects only when withExtended. True.
  virtual bool collect(qoPtrList<mdefControlBase*>& target, const mdefTone* tone, bool withExtended) const;
  // A segment is being removed: passed to every control; true.
  virtual bool forgetPrimary(const mdefSegment* segment);
  // A parameter is being removed: passed to every control; true.
  virtual bool forgetSecondary(const mdefParam* param);

  int count() const { return items.count(); }

  qoPtrList<mdefControlBase*> items;  // owned
};
