#pragma once
// The drums of a drum part in display order; owns them. A new list holds
// the drums of the default drum kit.

#include "qoPtrList.h"
#include "qoStr.h"

class qocDrumDef;
class qocDrumKit;
class qocPartSoundList;

class qocDrumList {
public:
  // One drum per entry of the default kit, in the kit's order.
  qocDrumList();
  qocDrumList(const qocDrumList&) = delete;
  qocDrumList& operator=(const qocDrumList&) = delete;

  // Deletes every drum.
  virtual ~qocDrumList();
  virtual bool deleteAll();
  // Deletes every drum, then appends a clone of each of other's. False
  // when a clone cannot be allocated.
  virtual bool copyFrom(const qocDrumList& other);
  // The list takes the drum; false (drum not taken) for none.
  virtual bool append(qocDrumDef* def);
  // The list takes the drum at 0..count; false (drum not taken) for none or
  // an index outside.
  virtual bool insert(int index, qocDrumDef* def);
  // None outside the list.
  virtual qocDrumDef* at(int index) const;
  // Removes the drum without deleting it and hands it over; none when
  // there is no such drum.
  virtual qocDrumDef* detach(int index);
  // Removes and deletes; false when there is no such drum.
  virtual bool remove(int index);
  // By identity; -1 when absent.
  virtual int indexOf(const qocDrumDef* def) const;
  // Every drum's sound reference gets the active kind (1 MIDI module, 2
  // built-in source). True.
  virtual bool setSoundKind(int kind);
  // In every drum's sound reference, a MIDI setting that the first list
  // does not hold, or a built-in one that the second does not hold, is
  // forgotten (a missing list holds nothing). True.
  virtual bool dropMissingSounds(const qocPartSoundList* moduleSettings,
                                 const qocPartSoundList* builtinSettings);
  // The drums whose active sound setting is ready to play.
  virtual int countUsable() const;
  // Every drum's sound reference reset. True.
  virtual bool resetSounds();
  // Every drum's refresh. True.
  virtual bool refreshAll();
  // Every drum's sound reference is told the module name: an active MIDI
  // setting on that module forgets it (the reference takes a name only as
  // the module whose settings it drops). True.
  virtual bool setSoundName(qoStr moduleName);
  // A drum whose active sound setting needs a channel setup.
  virtual bool anyNeedsSetup() const;
  // Replaces the drums by one per entry of a part settings record's kit,
  // in order (a kit of one entry gives one drum): each drum's sound gets
  // the active kind, then the entry's values (qocDrumDef::applyKitEntry).
  // False when a drum cannot be allocated (those made so far stay).
  virtual bool setFromKit(const qocDrumKit& kit, int soundKind);

  int count() const { return drums.count(); }

  qoPtrList<qocDrumDef*> drums;  // owned
};
