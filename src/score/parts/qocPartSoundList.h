#pragma once
// A list of part sound settings in the user's order; the list owns them.
// Each setting's listIndex is brought up to date only by renumber.

#include "qoPtrList.h"
#include "qoStr.h"

class qocModuleInstRef;
class qocPartSound;
class suInstFile;
class suVqsInst;

class qocPartSoundList {
public:
  qocPartSoundList();
  qocPartSoundList(const qocPartSoundList&) = delete;
  qocPartSoundList& operator=(const qocPartSoundList&) = delete;

  // deleteAll.
  virtual ~qocPartSoundList();
  // Every setting is deactivated and withdrawn, then deleted: a ready
  // built-in setting must leave the workstation before its player goes.
  // True.
  virtual bool deleteAll();
  // deleteAll, then a clone of each of other's settings in order; true.
  virtual bool assign(const qocPartSoundList& other);
  // Takes the setting; answers it.
  virtual qocPartSound* append(qocPartSound* setting);
  // Takes the setting and inserts it at index (0..count); answers it.
  virtual qocPartSound* insertAt(int index, qocPartSound* setting);
  // None outside 0..count - 1.
  virtual qocPartSound* get(int index) const;
  // Removes without deleting; none outside the list.
  virtual qocPartSound* takeAt(int index);
  // Deactivates, withdraws, removes and deletes; false outside the list.
  virtual bool deleteAt(int index);
  // -1 when absent.
  virtual int indexOf(const qocPartSound* setting) const;
  // The first MIDI setting on the same module, port and channel; none.
  virtual qocPartSound* findMidi(const qocModuleInstRef& ref) const;
  // The first built-in setting that embeds that very player; none.
  virtual qocPartSound* findSu(const suVqsInst* player) const;
  // A new MIDI setting on (module, port, channel), appended, not
  // activated; none when it cannot be made.
  virtual qocPartSound* newMidi(qoStr moduleName, int port, int channel);
  // A new built-in setting whose player is bound to the instrument (its
  // variation resolved; none leaves it unbound), appended, not activated;
  // none when it cannot be made.
  virtual qocPartSound* newSu(suInstFile* instrument = nullptr);
  // Every setting's listIndex becomes its position; true.
  virtual bool renumber();
  // With a solo setting only the solo settings are enabled, else those
  // whose play value is set; silence is handed on. True.
  virtual bool applyPlayAndSolo(bool silence);
  virtual bool anySolo() const;
  virtual bool activateAll();
  virtual bool deactivateAll();
  virtual int countAssigned() const;
  virtual bool moduleRemoved(qoStr moduleName);
  // Some setting is ready on a MIDI module.
  virtual bool anyMidiReady() const;
  // Passed to every setting; true.
  virtual bool instrumentDataChanged(suInstFile* instrument);
  // The entry's state: whether it is bound (ready); false outside the list.
  virtual bool isReadyAt(int index) const;

  int count() const { return settings.count(); }

  qoPtrList<qocPartSound*> settings;  // owned

private:
  // Deactivates and withdraws a setting about to be deleted, so that
  // neither the workstation nor a window keeps reaching it.
  static void letGo(qocPartSound* setting);
};
