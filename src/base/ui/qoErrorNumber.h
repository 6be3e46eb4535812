#pragma once
// The numbered-error service. The program marks checkpoints (a group name
// and a number; the last five are kept apart from the errors recorded, so
// the steps passed never push an error out of its history); install,
// fatal, start-up, exit and file errors are shown
// through qoMessageBox with a code such as S-12 or E-3-7 at the end of the
// text. A text registered for a letter and number replaces the fixed text of
// the boxes whose message is composed, optionally followed by a hint.
//
// One program-wide instance, opened at start-up after qoMessageBox and
// reached through qoErrorNumber::instance(). Interface thread only.

#include <cstdint>

#include "qoPtrList.h"
#include "qoStr.h"
#include "qoStrTable.h"

struct HWND__;

class qoErrorGroup {
public:
  qoErrorGroup();
  virtual ~qoErrorGroup();

  qoStr name;
};

class qoErrorText {
public:
  qoErrorText();
  virtual ~qoErrorText();

  char letter;
  int number;
  qoStr text;
  // Empty unless set.
  qoStr hint;
};

class qoErrorNumber {
public:
  qoErrorNumber();
  qoErrorNumber(const qoErrorNumber&) = delete;
  qoErrorNumber& operator=(const qoErrorNumber&) = delete;

  // Refreshes diagnostics: 1, 2 the system version; 3-7 the five earlier
  // errors "group-number", most recent first; 8 errno; 9 GetLastError();
  // 10 whole seconds since open; 11 the current error. Index 0 is not used.
  virtual bool collectDiagnostics();
  virtual ~qoErrorNumber();

  virtual bool clearGroups();
  // Appends a group (duplicates allowed); its index is its 1-based position.
  virtual qoErrorGroup* addGroup(qoStr name);
  // 1-based position of the first group of that name; 0 when none.
  virtual int groupIndex(qoStr name);
  // Moves the current error into the history and makes this one current.
  // Nothing is shown.
  virtual bool recordError(qoStr group, int number, qoStr detail);
  // A checkpoint: the step passed joins the last five, most recent first.
  // The current error and its history stay.
  virtual bool mark(qoStr group, int number);
  // A step of a longer operation passed: one line "P:<tag>:<number>" in
  // the trace log (nothing while the log is not open). Unlike mark it
  // keeps nothing, so it needs no instance. True.
  static bool tracePoint(const char* tag, int number);
  virtual bool clearTexts();
  // The registered text + "\n\n" (+ hint + "\n\n" when there is a hint), or
  // the default text unchanged when nothing is registered for the code.
  virtual qoStr composeMessage(char letter, int number, qoStr defaultText);
  virtual qoErrorText* findText(char letter, int number);
  // Creates the record when needed; an existing record keeps its hint.
  virtual qoErrorText* setText(char letter, int number, qoStr text);
  // Null, and nothing changed, when no text is registered for the code.
  virtual qoErrorText* setHint(char letter, int number, qoStr hint);

  // The boxes. Each answers as its name says regardless of the button.
  virtual bool fatalError(HWND__* owner, char letter, int number, bool result);
  // The install box lists, before its number, the checkpoints kept (most
  // recent first, "group:number") and the context values set (stateTable's
  // join, "index.value;"), each on one line.
  virtual bool installError(HWND__* owner, int number);
  // The fatal and exit boxes name the last checkpoint: its group's index
  // and its number.
  virtual bool fatalCurrent(HWND__* owner);
  virtual bool startupError(HWND__* owner, int number, bool result);
  virtual bool exitError(HWND__* owner);
  virtual bool readError(HWND__* owner, int number, qoStr path, int fileNumber, bool result);
  // Shows the letter R, like readError.
  virtual bool createError(HWND__* owner, int number, qoStr path, int fileNumber, bool result);

  // Closes any open instance, then makes the program-wide one: spareCount
  // and stateCount size the spare and state tables (the program passes 28
  // and 13). Answers the new instance.
  static qoErrorNumber* open(int spareCount, int stateCount, qoStr programTag,
                             qoStr majorVersion, qoStr minorVersion, qoStr buildDate,
                             qoStr extraInfo);
  static bool close();
  // Null until open.
  static qoErrorNumber* instance();

  // Context texts handed to every box.
  qoStr programTag;
  qoStr majorVersion;
  qoStr minorVersion;
  qoStr buildDate;
  qoStr extraInfo;
  // 1-based group index (0: group not registered) and number.
  int currentGroup;
  int currentNumber;
  qoStr currentDetail;
  // The five errors before the current one, most recent first.
  int historyGroups[5];
  int historyNumbers[5];
  // The last five checkpoints, most recent first; empty group and 0 where
  // fewer were marked.
  qoStr checkpointGroups[5];
  int checkpointNumbers[5];
  // qoTimeMs() at open.
  uint32_t startTime;
  qoStrTable diagnostics;
  qoStrTable spareTable;
  // Values the application stores by index; never read here.
  qoStrTable stateTable;
  qoPtrList<qoErrorGroup*> groups;
  qoPtrList<qoErrorText*> texts;
  // The boxes shown since open and the code of the last one ("S-5"): a
  // caller learns from them whether a step it ran already reported itself.
  int boxCount;
  qoStr lastCode;

private:
  // The lines of checkpoints and context values the install box shows;
  // empty when there are neither.
  qoStr checkpointLines();
  bool showBox(HWND__* owner, qoStr message, qoStr code);
  bool showFileBox(HWND__* owner, qoStr message, qoStr code, int fileNumber);
};
