#pragma once
// File and folder services outside the binary streams: existence tests,
// folder paths and trees, the file and folder dialogs, the shell's folders,
// opening documents and starting programs, block reads and writes on runtime
// file streams and a whole-file checksum.
//
// Stateless: the program entry makes one program-wide instance (createGlobal),
// and any code may also make one on the spot. Texts are Shift-JIS; paths use
// backslashes, and a trail byte 0x5C is never taken for one. Log tag
// "qoFileAccess". Interface thread: the dialogs and runProgram change the
// process's current folder while they run.
//
// The dialogs answer true and store the chosen path in *out when the user
// confirms; false with *out unchanged on cancel or a declined overwrite.
// Their system calls, the boxes and the program starts go through the table
// of qoFileAccessApi.h, which a test can replace.

#include <cstdio>

class qoStr;
template <class T>
class qoPtrList;
typedef qoPtrList<qoStr> qoStrList;
struct HWND__;
typedef HWND__* HWND;
struct qoFileAccessApi;

class qoFileAccess {
public:
  virtual ~qoFileAccess();

  // Writes the common-dialog filter: for each entry "name (*.ext)", NUL,
  // "*.ext", NUL; then a final NUL. Entries that would not fit in size bytes
  // (with the final NUL) are left out. True.
  virtual bool buildFilter(char* buffer, unsigned size, qoStrList names, qoStrList extensions);
  // Save dialog over a filter the caller built. With the first filter left
  // selected, the chosen name gets defaultExt (or loses its extension when
  // defaultExt is empty). An existing file is only taken after a Yes to the
  // overwrite question.
  virtual bool saveFile(qoStr* out, HWND window, qoStr folder, qoStr fileName, qoStr defaultExt,
                        const char* filter);
  // Save dialog over names and extensions, plus an all-files entry when no
  // extension is "*". *filterIndex (0-based) is the filter shown first; on
  // true it becomes the chosen filter (0-based), whose extension replaces
  // the typed one. The caller picks the format to write by it.
  virtual bool saveFileFromList(int* filterIndex, qoStr* out, HWND window, qoStr folder,
                                qoStr fileName, qoStrList names, qoStrList extensions, qoStr title);
  // openFile with the pattern "*.ext" as file name and ext as defaultExt.
  virtual bool openFileByExtension(qoStr* out, HWND window, qoStr folder, qoStr ext,
                                   const char* filter);
  virtual bool openFile(qoStr* out, HWND window, qoStr folder, qoStr fileName, qoStr defaultExt,
                        const char* filter);
  // The file-name box starts with the pattern of the filter shown first.
  virtual bool openFileFromList(int* filterIndex, qoStr* out, HWND window, qoStr folder,
                                qoStrList names, qoStrList extensions, qoStr title);
  virtual bool browseFolder(qoStr* out, HWND window, qoStr title);
  // The same, opened at startFolder when that is an existing folder.
  virtual bool browseFolderFrom(qoStr* out, HWND window, qoStr title, qoStr startFolder);

  // An entry of that name (a wildcard pattern matches any entry).
  virtual bool exists(qoStr path);
  // As exists, after trailing backslashes are dropped; "D:\" and "D:" ask
  // whether the drive's root holds any entry. Only a folder answers true,
  // never a file of that name.
  virtual bool folderExists(qoStr path);
  // The program's folder, without the final backslash.
  virtual qoStr programFolder();
  virtual qoStr currentFolder();
  // A CSIDL folder of the shell; empty when it has none.
  virtual qoStr specialFolder(HWND window, int csidl);
  virtual qoStr desktopFolder(HWND window);
  // The desktop's drive (or "c:") followed by "\Zkw Personal"; not created.
  virtual qoStr personalFolder(HWND window);
  // byteSum16 of the desktop folder's path; 0 when it is empty.
  virtual int desktopPathSum();
  // Creates every missing folder of the path. True when the path is a
  // folder afterwards; a file in the way fails (error 202).
  virtual bool createFolderPath(qoStr path);
  // Note the order: destination first. Overwrites.
  virtual bool copyFile(qoStr to, qoStr from);
  // The whole tree; extensions of the copies are lower case. What was copied
  // before a failure stays.
  virtual bool copyFolder(qoStr to, qoStr from);
  // The whole tree; answers whether the folder itself was removed. A reparse
  // point (junction, symbolic link) is removed as a link, never entered.
  virtual bool deleteFolder(qoStr path);
  virtual bool moveFile(qoStr from, qoStr to);
  // With the default program of its type; a failure is shown in a box.
  virtual bool openDocument(HWND window, qoStr path);
  // With the program associated to its type, by verb ("open", "print" ...);
  // a missing association or file is shown in a box.
  virtual bool openWithAssociated(HWND window, qoStr path, qoStr folder, qoStr verb);
  // "program" [arguments], in workFolder when one is given. Shows no box.
  virtual bool runProgram(qoStr program, qoStr arguments, bool quoteArguments, qoStr workFolder);
  virtual bool deleteFile(qoStr path);
  virtual bool renameFile(qoStr from, qoStr to);
  // Bytes, the position kept: 0 for no stream (error 47), -1 when the
  // stream cannot seek.
  virtual int fileSize(FILE* stream);
  // Exactly n bytes; true for n <= 0.
  virtual bool readBlock(FILE* stream, void* buffer, int n);
  virtual bool writeBlock(FILE* stream, const void* data, int n);
  // The size's low 16 bits plus every byte, kept to 24 bits; -1 when the
  // file cannot be read.
  virtual int fileChecksum(qoStr path);
  // Up to 4095 bytes, the line end included when it was read; empty when
  // the file cannot be opened.
  virtual qoStr readFirstLine(qoStr path);

  // The program-wide instance; none before createGlobal and after
  // destroyGlobal. Only the program entry calls these two.
  static qoFileAccess* instance();
  // Replaces an earlier instance. False when it cannot be allocated.
  static bool createGlobal();
  static bool destroyGlobal();

  // Makes api the table of system calls (null: the real ones); answers the
  // table installed before (null for the real ones), so a test can put it back.
  static const qoFileAccessApi* installApi(const qoFileAccessApi* api);
};
