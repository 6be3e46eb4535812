#pragma once
// The user's preferences. One program-wide instance, created first among the
// global services (createGlobal) and reached through instance(); other
// subsystems read its fields directly. Interface thread only.

class qoaSettings {
public:
  // Every field at its default (reset).
  qoaSettings();
  qoaSettings(const qoaSettings&) = delete;
  qoaSettings& operator=(const qoaSettings&) = delete;

  virtual ~qoaSettings();
  // Every field to its default; true.
  virtual bool reset();

  static qoaSettings* instance();
  // Replaces an earlier instance; false when it cannot be allocated.
  static bool createGlobal();
  static bool destroyGlobal();

  // Copy and paste go through the Windows clipboard (true by default);
  // otherwise they stay inside the program.
  bool useClipboard;
  // Handed to the edit manager's copy filter hooks; a hook that holds
  // something back clears it. 1 by default.
  int clipboardFilterValue;
};
