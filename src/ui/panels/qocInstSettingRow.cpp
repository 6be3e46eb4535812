/*
 * Forwards a list row's queries and edits to the setting it points at, testing that pointer on
 * each call so that a row without a setting stays usable. Nothing is cached: an edit lands in the
 * setting itself and the next query reads it back from there.
 */
#include "qocInstSettingRow.h"

#include "qocPartSound.h"

qocInstSettingRow::qocInstSettingRow(int index, qocPartSound* setting)
    : setting(setting), index(index) {}

qocInstSettingRow::~qocInstSettingRow() {}

bool qocInstSettingRow::clear() {
  setting = nullptr;
  index = 0;
  return true;
}

// Only the pointer changes; index keeps its value, so a caller who moves the row to another
// setting has to update index as well.
bool qocInstSettingRow::setSetting(qocPartSound* s) {
  setting = s;
  return true;
}

qoStr qocInstSettingRow::name() const { return setting ? setting->name : qoStr(); }

bool qocInstSettingRow::setName(qoStr text) {
  if (!setting) return false;
  setting->name = text;
  return true;
}

int qocInstSettingRow::pitch() const { return setting ? setting->common(3) : 0; }

bool qocInstSettingRow::setPitch(int value) { return setting && setting->setCommon(3, value); }

int qocInstSettingRow::programNumber() const { return setting ? setting->programNumber() : 0; }

int qocInstSettingRow::programMsb() const { return setting ? setting->programMsb() : 0; }

bool qocInstSettingRow::setProgramNumber(int value) {
  return setting && setting->setProgramNumber(value);
}

int qocInstSettingRow::programLsb() const { return setting ? setting->programLsb() : 0; }

qoStr qocInstSettingRow::label() const {
  if (!setting) return qoStr();
  qoStr text;
  setting->displayName(text);
  if (text.length() > 0) return text;
  // The number comes from the setting, not from this row's index: with listIndex 12 and an empty
  // display text the label is "12".
  return strFormat("%d", setting->listIndex);
}

int qocInstSettingRow::keyCode() const { return setting ? setting->keyCode() : 0; }

bool qocInstSettingRow::setFixedKey(int note) { return setting && setting->setFixedKey(note); }

qoStr qocInstSettingRow::keyName() const {
  qoStr text;
  if (setting) setting->keyName(text);
  return text;
}

bool qocInstSettingRow::isKind2() const { return setting && setting->kind == 2; }
