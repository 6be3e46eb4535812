#pragma once
// One row of the instrument-settings list: the setting it shows (not
// owned) and that setting's index in the score's list. Every query passes
// on to the setting and answers 0, false or the empty text while the row
// has none. Interface thread only.

#include "qoStr.h"

class qocPartSound;

class qocInstSettingRow {
public:
  qocInstSettingRow(int index, qocPartSound* setting);
  qocInstSettingRow(const qocInstSettingRow&) = delete;
  qocInstSettingRow& operator=(const qocInstSettingRow&) = delete;

  virtual ~qocInstSettingRow();
  // No setting, index 0; true.
  virtual bool clear();
  virtual bool setSetting(qocPartSound* setting);
  // A copy of the setting's name; empty without one.
  virtual qoStr name() const;
  // False without a setting.
  virtual bool setName(qoStr text);
  // Pitch in semitones (the setting's common value 3).
  virtual int pitch() const;
  virtual bool setPitch(int value);
  virtual int programNumber() const;
  virtual int programMsb() const;
  virtual bool setProgramNumber(int value);
  virtual int programLsb() const;
  // The setting's display text; its number (listIndex) when that is empty.
  virtual qoStr label() const;
  // The drum key code of the setting's fixed key.
  virtual int keyCode() const;
  // 128 clears the fixed key.
  virtual bool setFixedKey(int note);
  virtual qoStr keyName() const;
  // The setting is of the built-in source's kind (2).
  virtual bool isKind2() const;

  qocPartSound* setting;  // not owned; null when cleared
  int index;
};
