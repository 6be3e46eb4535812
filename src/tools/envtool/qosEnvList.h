#pragma once
// The user environments of the environment tool, kept under
// HKEY_CURRENT_USER\Software\Tarnwick Melvora\users: one subkey per entry
// named by its number in four digits ("0000" the default environment),
// with the REG_SZ values "sw" ("1" live, "0" or missing removed), "name",
// "sub", "home", "lock.user" and "lock.path" ("0" or "1"). A removed entry
// keeps its subkey; its number is free again. The editor never reads this
// list, only the start-up environment (qoUserPath).
//
// The list owns its records. Registry failures are logged by qoReg and
// otherwise ignored.

#include "qoPtrList.h"
#include "qoStr.h"

class qosEnv;

class qosEnvList {
public:
  qosEnvList();
  qosEnvList(const qosEnvList&) = delete;
  qosEnvList& operator=(const qosEnvList&) = delete;

  // "Software\Tarnwick Melvora\users".
  virtual qoStr keyPath() const;
  // Deletes every record.
  virtual ~qosEnvList();
  // Deletes every record; true.
  virtual bool clear();
  // Takes the record, appended; answers it (none for none, or when the list
  // cannot grow, the record then deleted).
  virtual qosEnv* append(qosEnv* env);
  // Takes the record, inserted before index (count appends). None for
  // none; outside 0..count the record is deleted and the answer none.
  virtual qosEnv* insertAt(int index, qosEnv* env);
  // None outside the list.
  virtual qosEnv* at(int index) const;
  virtual int count() const;
  // The first record whose folder equals the text byte for byte.
  virtual qosEnv* findByFolder(qoStr folder) const;
  virtual qosEnv* findByNumber(int number) const;
  // -1 when the list does not hold it.
  virtual int indexOf(const qosEnv* env) const;
  // The number of the first record with that folder; -1 when none.
  virtual int numberOfFolder(qoStr folder) const;
  // Removes and deletes the record; false when the list does not hold it.
  virtual bool remove(qosEnv* env);
  virtual bool removeAt(int index);
  // The lowest number of 1 or more that no record holds.
  virtual int freeNumber() const;
  // Rebuilds the list from the registry: the default record first (name
  // "default", home the personal folder, both locks on unless a live
  // "0000" says otherwise), then every other live entry, ordered by name
  // and then by sub (unsigned bytes). An entry is read from the subkey of
  // its name's decimal value ("12" from "0012", "abc" from "0000"). An
  // entry whose sub is no environment suffix (isEnvironmentSuffix) is
  // left out with an error line. True.
  virtual bool load();
  // Nothing to do: every change is written at once. True.
  virtual bool flush();
  // Writes the record's subkey: its default value empty, "sw" "1", then
  // the texts and the two locks. True.
  virtual bool save(const qosEnv& env);
  // Marks the entry of that number removed ("sw" "0") when it is live;
  // nothing else changes, the list included. True.
  virtual bool erase(int number);

  qoPtrList<qosEnv*> items;  // owned

private:
  qoStr entryKey(int number) const;
};
