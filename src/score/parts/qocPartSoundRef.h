#pragma once
// A part's sound choice: the active kind (1 MIDI module, 2 built-in
// source; anything else none) and, for each kind, a setting in the score's
// lists. The reference never owns, creates or deletes a setting; copies
// share the settings. The flag byte and value come from the older embedded
// settings and are kept as read.

#include "qoStr.h"

class qocModuleInstRef;
class qocOptNote;
class qocPartSound;

class qocPartSoundRef {
public:
  qocPartSoundRef();
  qocPartSoundRef(const qocPartSoundRef&) = delete;
  qocPartSoundRef& operator=(const qocPartSoundRef&) = delete;

  virtual ~qocPartSoundRef();
  // Kind 0, no settings, flag and value 0; true.
  virtual bool reset();
  virtual bool assign(const qocPartSoundRef& other);
  // Kind 1 takes the other's MIDI setting, kind 2 its built-in one; true.
  virtual bool assignKind(const qocPartSoundRef& other, int kind);
  virtual qocPartSoundRef* clone() const;
  // Stored unchecked; true.
  virtual bool setKind(int kind);
  // The MIDI setting's module instrument reference whatever the active
  // kind (a part switched to the built-in source keeps its channel); none
  // without a MIDI setting.
  virtual qocModuleInstRef* midiInstRef() const;
  // Both settings forgotten, the kind kept; true.
  virtual bool forgetAll();
  virtual bool forgetSetting(const qocPartSound* setting);
  virtual bool forgetKind(int kind);
  // Becomes the setting of the active kind; nothing for another kind.
  virtual bool setActiveSetting(qocPartSound* setting);
  // None without an active kind or setting.
  virtual qocPartSound* activeSetting() const;
  // These forward to the active setting; false without one.
  virtual bool isReady() const;
  virtual bool activate();
  virtual bool deactivate();
  virtual bool usesSetting(const qocPartSound* setting) const;
  virtual bool isAssigned() const;
  virtual bool moduleRemoved(const char* moduleName);
  // The active setting's letters and label; "OFF" without one. True.
  virtual bool indexLetters(qoStr& out) const;
  virtual bool fullLabel(qoStr& out) const;
  // The active setting's fixed key; none without an active setting.
  virtual qocOptNote* fixedKey() const;
  // The active setting's fixed key, or 69 (also without a setting).
  virtual int fixedKeyOr69() const;
  // The active setting is a ready MIDI setting (it needs a channel setup);
  // false without one.
  virtual bool isMidiReady() const;
  // The active setting's channel; 0 without one.
  virtual int channel() const;
  // The active setting offers the sound parameter; false without one.
  virtual bool hasParam(int paramKind) const;

  int kind;
  qocPartSound* midiSetting;  // not owned
  qocPartSound* suSetting;    // not owned
  unsigned char flag;
  unsigned char value;
};
