#pragma once
// One user environment: a folder in which the editor keeps one user's
// settings, presets and scores, kept in the registry by qosEnvList. Its
// folder is derived: home (or "c:" when home is empty) without leading and
// trailing backslashes, then "\Tarnwick Melvora", then a blank and sub when
// sub is not empty.

#include "qoStr.h"

class qosEnv {
public:
  // Reset.
  qosEnv();
  virtual ~qosEnv();
  // Number 0, texts empty, both locks off, the folder derived again; true.
  virtual bool reset();
  // Every field, the folder included.
  virtual bool copyFrom(const qosEnv& other);
  // A new copy; none when it cannot be allocated.
  virtual qosEnv* clone() const;
  // sub = text without leading and trailing blanks; the folder is not
  // derived again. True.
  virtual bool setSub(qoStr text);
  // home = text without leading and trailing blanks, then without leading
  // and trailing backslashes; the folder is not derived again. True.
  virtual bool setHome(qoStr text);
  // Derives the folder from home and sub; true.
  virtual bool updateFolder();

  int number;      // the registry subkey's number; 0 the default environment
  qoStr name;      // shown to the user
  qoStr sub;       // suffix of the folder's name
  qoStr home;      // the environment folder's parent
  qoStr folder;    // derived by updateFolder
  bool lockUser;   // the entry can be neither edited nor deleted
  bool lockPath;   // the folder is never deleted by the tool
};
