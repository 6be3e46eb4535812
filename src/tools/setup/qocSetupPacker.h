#pragma once
// Our packer of installation packages: it copies a tree of files into the
// package folder while it lists them in a file group, measures the files
// that file checks name, and writes the setup data file that qocSetup
// reads (the expanded stream packed by qocPackEncoder). The installer
// itself never writes setup data.

#include "qoStr.h"

class qoByteBuffer;
class qocFileCheck;
class qocFileGroup;
class qocSetup;

class qocSetupPacker {
public:
  qocSetupPacker();
  virtual ~qocSetupPacker();

  // The expanded stream of setup, in the order qocSetup::load reads it.
  // False when a text exceeds the 255 bytes of its length byte.
  virtual bool writeStream(const qocSetup& setup, qoByteBuffer& out);
  // The whole setup data file of setup.
  virtual bool writeFile(const qocSetup& setup, qoByteBuffer& out);
  // Writes the file to setup.dataFilePath(packageFolder) through a
  // temporary file, creating the "setup" folder; an old file stays as it
  // was when anything fails.
  virtual bool save(const qocSetup& setup, qoStr packageFolder);
  // Appends the tree below source to group: the files of each folder by
  // name (kind 1, with size and checksum), then each subfolder by name
  // between a kind 2 and a kind 3 entry. Every file is copied to the same
  // place below target, whose folders are created. False at the first file
  // or folder that cannot be read or written.
  virtual bool addFolder(qocFileGroup& group, qoStr source, qoStr target);
  // A new file check of setup for the file at relativePath below the
  // package folder, measured there; none when it cannot be measured.
  virtual qocFileCheck* addCheck(qocSetup& setup, qoStr packageFolder, qoStr relativePath);
};
