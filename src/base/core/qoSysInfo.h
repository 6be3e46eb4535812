#pragma once
// Which Windows version runs the program, as one code per version family.
// Stateless; the application object holds one.

class qoSysInfo {
public:
  virtual ~qoSysInfo();
  // The code of the running version (GetVersionEx); 0 when it cannot be read.
  virtual int windowsVersion();

  // The code for a version number and the first byte of its service-pack
  // text: 0x10 for 3.x; 0x20 for 4.0 (0x100, 0x200, 0x400 for 'a', 'B', 'C');
  // 0x1000 for 4.10 (0x2000 for 'A'); 0x10000 for 4.90; 0x100000, 0x1000000,
  // 0x2000000 for 5.0, 5.1, 5.2; 0x10000000 for every 6.x; 0 for the rest.
  static int versionCode(unsigned major, unsigned minor, char servicePack);
};
