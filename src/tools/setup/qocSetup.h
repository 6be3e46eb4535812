#pragma once
// The setup data of an installation package, "\setup\setup.dat" below the
// package folder: the product's texts and version, the file groups to copy,
// the accepted alternative file sizes and checksums, the extensions to
// register and the shortcuts of the start menu and the desktop. Read once
// by load; the object owns every record of its lists.
//
// The file: the text "QOPACK0004SETUP" and a NUL (16 bytes), the expanded
// size E, the byteSum16 of the expanded stream, the packed size P, the
// byteSum16 of the packed bytes (4 bytes each, little-endian), then the P
// packed bytes (qocPackDecoder). The expanded stream holds the values in
// the order load reads them; a tag byte of any value stands before each
// group of values.

#include "qoPtrList.h"
#include "qoStr.h"
#include "qocFileCheck.h"

class qocExtension;
class qocFileGroup;
class qocShortcut;

class qocSetup {
public:
  qocSetup();
  qocSetup(const qocSetup&) = delete;
  qocSetup& operator=(const qocSetup&) = delete;

  // The query the data classes of the library share: true whatever the
  // setup data holds, loaded, refused or empty.
  virtual bool isValid() const;
  // "Software\" + maker key + "\" + product key + "\".
  virtual qoStr softwareKey() const;
  // folder + "\setup\setup.dat".
  virtual qoStr dataFilePath(qoStr folder) const;
  // Deletes every record.
  virtual ~qocSetup();
  // Reads the setup data of the package folder: 0, or 5 the file cannot be
  // opened, 6 another magic, 7 a packed size of 0 or less or beyond the
  // file's end, 8 a checksum differs, 9 the expanded stream is damaged (its
  // length differs from E, E exceeds qocPackDecoder::maxLength, a count or
  // a value runs past its end), 11 a name or path of the package is not
  // what its field allows (see below). After any failure every text and
  // list is empty and every number 0: the stream is checked whole before
  // the first record is made.
  //
  // Maker key, product key, product folder name, uninstaller and icon file
  // names, and file and subfolder names of the entries are single path
  // components (qoPathText isPlainName); file-check paths are relative
  // paths of such components; group folders, programs and shortcut targets
  // the same or empty (a group directly in the folders, a record the
  // installer skips); type names and extensions registry names.
  virtual int load(qoStr packageFolder);
  // "%s %d.%02d.%04d" of display name, major, minor and build.
  virtual qoStr versionText() const;
  // The line naming the rights holder under the uninstaller's title: the
  // publisher as recorded.
  virtual qoStr rightsLine() const;
  // versionText + " のｾｯﾄｱｯﾌﾟ".
  virtual qoStr windowTitle() const;

  int majorVersion;
  int minorVersion;
  int buildNumber;
  qoStr makerKey;
  qoStr productKey;      // the product's registry keys and start-menu folder
  qoStr publisher;
  qoStr webAddress;
  qoStr displayName;
  qoStr productFolder;   // the install folder's last component
  qoStr uninstallerName;
  qoStr iconName;
  int iconIndex;
  qoPtrList<qocFileGroup*> groups;              // owned
  qoPtrList<qocExtension*> extensions;          // owned
  qoPtrList<qocShortcut*> startMenuShortcuts;   // owned
  qoPtrList<qocShortcut*> desktopShortcuts;     // owned
  qocFileCheckList fileChecks;

private:
  // Every record deleted, texts empty, numbers 0.
  bool clear();
  int fail(int code);
};
