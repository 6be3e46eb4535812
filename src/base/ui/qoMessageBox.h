#pragma once
// The program's standard message boxes: every box is topmost and carries the
// service's caption (the product name, given at start-up), with a fixed icon,
// button set and answer per kind. Owners may be null.
//
// One program-wide instance, opened at start-up and reached through
// qoMessageBox::instance(). Boxes that show through another box kind call it
// as a virtual operation, so a derived service that changes error or ask
// changes them too.

#include "qoStr.h"

struct HWND__;

// Shows one box: receives owner, text, caption and MessageBoxA style and
// answers the button id (IDYES, IDNO, ...; 0 for a failed box).
typedef int (*qoMessageBoxFn)(HWND__* owner, const char* text, const char* caption,
                              unsigned style);

// Makes fn the box every qoMessageBox shows (null restores MessageBoxA);
// answers the one installed before, so a test can put it back.
qoMessageBoxFn qoMessageBoxInstall(qoMessageBoxFn fn);
// The one call of MessageBoxA in the program: the installed answerer when
// there is one. Every box, captioned by a service or not, comes here.
int qoMessageBoxShow(HWND__* owner, const char* text, const char* caption, unsigned style);

class qoMessageBox {
public:
  qoMessageBox();
  qoMessageBox(const qoMessageBox&) = delete;
  qoMessageBox& operator=(const qoMessageBox&) = delete;
  virtual ~qoMessageBox();

  // The system's text for the error code, error icon: true.
  virtual bool systemError(HWND__* owner, int code);
  virtual bool lastSystemError(HWND__* owner);
  // Warning icon, OK: true.
  virtual bool warning(HWND__* owner, qoStr text);
  // Error icon, OK: false, so a caller can answer with it.
  virtual bool error(HWND__* owner, qoStr text);
  virtual bool appError(HWND__* owner, int number);
  // Information icon, OK: true.
  virtual bool info(HWND__* owner, qoStr text);
  // Yes/No with the warning or the question icon: true for Yes.
  virtual bool askWarning(HWND__* owner, qoStr text);
  virtual bool ask(HWND__* owner, qoStr text);
  // 1 Yes, 2 No, 3 Cancel (or anything else).
  virtual int askYesNoCancel(HWND__* owner, qoStr text);
  virtual bool confirmDelete(HWND__* owner, qoStr name);
  // The file errors show through error and answer false.
  virtual bool fileNotFound(HWND__* owner, qoStr path);
  virtual bool readFailed(HWND__* owner, qoStr path);
  virtual bool readFailedCode(HWND__* owner, qoStr path, int error);
  virtual bool createFailed(HWND__* owner, qoStr path);
  virtual bool createFailedCode(HWND__* owner, qoStr path, int error);
  // readFailedCode and createFailedCode on the shared boxes, or the same
  // text in a plain error box before they are open. False.
  static bool showReadFailedCode(HWND__* owner, qoStr path, int error);
  static bool showCreateFailedCode(HWND__* owner, qoStr path, int error);
  virtual bool newerVersionNeeded(HWND__* owner);
  virtual bool writeFailed(HWND__* owner, qoStr destination, qoStr source);
  // 1 Yes, 2 No, 3 Cancel (or anything else).
  virtual int askSaveChanges(HWND__* owner, qoStr name);
  // The message followed directly by the error number; Yes/No, true for
  // Yes. The context texts and the file number are not shown.
  virtual bool errorNumberBox(HWND__* owner, qoStr message, qoStr code, qoStr programTag,
                              qoStr majorVersion, qoStr minorVersion, qoStr buildDate,
                              qoStr extraInfo);
  virtual bool errorNumberBoxFile(HWND__* owner, qoStr message, qoStr code, qoStr programTag,
                                  qoStr majorVersion, qoStr minorVersion, qoStr buildDate,
                                  qoStr extraInfo, int fileNumber);

  // Creates the program-wide instance with this caption (replacing one that
  // is open); true.
  static bool open(qoStr caption);
  // Deletes the program-wide instance, if any.
  static bool close();
  // Null until open.
  static qoMessageBox* instance();

  qoStr caption;

protected:
  // The one road to the box: MessageBoxA or the installed answerer.
  int show(HWND__* owner, qoStr text, unsigned style);
};
