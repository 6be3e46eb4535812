#pragma once
// The install options the installer's page saves and the uninstaller reads:
// the default value (REG_BINARY) of "SOFTWARE\" + product key + "\config"
// under the scope's root key. Layout: version byte 0 (a later version is
// unreadable), mode, scope, register extensions, start menu, desktop (one
// byte each), then the install folder as a length byte and at most 255
// bytes. Registry failures are logged by qoReg.

#include <cstdint>

#include "qoStr.h"

struct HKEY__;

class qocInstallOptions {
public:
  // Cleared.
  qocInstallOptions();
  virtual ~qocInstallOptions();
  // Mode 0, scope 0, the three switches 0, folder empty; true.
  virtual bool clear();

  int mode;                    // 1 chosen folder, 2 fixed folder, 3 the package in place
  int scope;                   // 1 all users, 2 this user
  uint8_t registerExtensions;  // 0 or 1
  uint8_t startMenu;           // 0 or 1
  uint8_t desktop;             // 0 or 1
  qoStr folder;                // the install folder
};

// 1 HKEY_LOCAL_MACHINE, 2 HKEY_CURRENT_USER, any other scope none.
HKEY__* scopeRootKey(int scope);
// Writes the record below root (the key is created); the registry's answer.
bool saveInstallOptions(HKEY__* root, qoStr productKey, const qocInstallOptions& options);
// Clears options, then reads the record. False for a missing or empty
// value and for one whose version byte is above 0.
bool loadInstallOptions(HKEY__* root, qoStr productKey, qocInstallOptions& options);
// Clears options; false for an empty product key, else the reader above
// under scopeRootKey(scope).
bool loadInstallOptions(qocInstallOptions& options, qoStr productKey, int scope);
// Deletes the "\config" key with everything below it.
bool deleteInstallOptions(HKEY__* root, qoStr productKey);
