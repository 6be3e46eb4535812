#pragma once
// A list of part sound settings in the user's order; the list owns them.
// Each setting's listIndex is brought up to date only by renumber.

#include "qoPtrList.h"
#include "qoStr.h"

class qocModuleInstRef;
class qocPartSound;

class qocPartSoundList {
public:
  qocPartSoundList();
  qocPartSoundList(const qocPartSoundList&) = delete;
  qocPartSoundList& operator=(const qocPartSoundList&) = delete;

  virtual ~qocPartSoundList();
  // Deletes every setting without deactivating it; true.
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
  // Deactivates, removes and deletes; false outside the list.
  virtual bool deleteAt(int index);
  // The entry's state: whether it is bound (ready); false outside the list.
  virtual bool isReadyAt(int index) const;
  // -1 when absent.
  virtual int indexOf(const qocPartSound* setting) const;
  // The first MIDI setting on the same module, port and channel; none.
  virtual qocPartSound* findMidi(const qocModuleInstRef& ref) const;
  // A new MIDI setting on (module, port, channel), appended, not
  // activated; none when it cannot be made.
  virtual qocPartSound* newMidi(qoStr moduleName, int port, int channel);
  // A new built-in setting, appended, not activated; none when it cannot
  // be made.
  virtual qocPartSound* newSu();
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

  int count() const { return settings.count(); }

  qoPtrList<qocPartSound*> settings;  // owned
};
