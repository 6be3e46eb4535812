/*
 * Turns numbered errors into message boxes and keeps the record of what led up to them.
 * Checkpoints and recorded errors go into two separate five-slot histories, while registered texts
 * are looked up by letter and number when a box is built. Each public box method first collects
 * diagnostics, then builds its message and code, and ends in showBox or showFileBox, which count
 * the box and hand it to qoMessageBox. open must run before instance() gives an object, since it
 * also sizes the tables that the diagnostics are written to.
 */
#include "qoErrorNumber.h"

#include <windows.h>

#include <cerrno>
#include <cstring>

#include "qoClock.h"
#include "qoMessageBox.h"
#include "qoTrace.h"

// Owned here: open sets it and close deletes it, so callers of instance() must not delete what
// they get.
static qoErrorNumber* theInstance = nullptr;

qoErrorGroup::qoErrorGroup() { name = ""; }
qoErrorGroup::~qoErrorGroup() {}

qoErrorText::qoErrorText() : letter(0), number(0) {
  text = "";
  hint = "";
}
qoErrorText::~qoErrorText() {}

// The zeros matter: checkpointLines takes an empty group with number 0 as an unused slot.
qoErrorNumber::qoErrorNumber()
    : currentGroup(0),
      currentNumber(0),
      historyGroups(),
      historyNumbers(),
      checkpointNumbers(),
      startTime(0),
      boxCount(0) {
  lastCode = "";
  programTag = "";
  majorVersion = "";
  minorVersion = "";
  buildDate = "";
  extraInfo = "";
  currentDetail = "";
}

qoErrorNumber::~qoErrorNumber() {
  clearGroups();
  clearTexts();
}

bool qoErrorNumber::collectDiagnostics() {
  // Read first: building the texts below may change both.
  const int runtimeError = errno;
  const DWORD systemError = GetLastError();
  // Unsigned, so the count stays right when the clock wraps (49.7 days).
  const uint32_t seconds = (qoTimeMs() - startTime) / 1000u;
  // Example of the wrap: a start of 0xFFFFFF00 and a clock of 0x00000300 differ by 0x400 = 1024
  // ms, which gives 1 second.
  diagnostics.set(10, strFormat("%d", (int)seconds));
  diagnostics.set(8, strFormat("%d", runtimeError));
  diagnostics.set(9, strFormat("%d", (int)systemError));
  diagnostics.set(11, strFormat("%d-%d", currentGroup, currentNumber));
  // Slot i lands at index 3 + i, so the latest earlier error is at 3 and the oldest at 7. A slot
  // not yet used reads "0-0".
  for (int i = 0; i < 5; ++i) {
    diagnostics.set(3 + i, strFormat("%d-%d", historyGroups[i], historyNumbers[i]));
  }
  OSVERSIONINFOA version;
  memset(&version, 0, sizeof(version));
  // The call refuses a record whose size is not filled in.
  version.dwOSVersionInfoSize = sizeof(version);
  // When the call fails, entries 1 and 2 keep what they held before.
  if (GetVersionExA(&version)) {
    diagnostics.set(1, strFormat("%d", (int)version.dwMajorVersion));
    diagnostics.set(2, strFormat("%d", (int)version.dwMinorVersion));
  }
  return true;
}

// Deletes the groups, so pointers from addGroup end here. Group numbers already stored by
// recordError are not adjusted.
bool qoErrorNumber::clearGroups() { return ::deleteOwnedItems(groups); }

qoErrorGroup* qoErrorNumber::addGroup(qoStr name) {
  qoErrorGroup* group = new qoErrorGroup();
  group->name = name;
  groups.append(group);
  return group;
}

// Counting from 1 leaves 0 free to mean "not registered". With groups A, B, A the name A gives 1;
// the third entry is never reached by name.
int qoErrorNumber::groupIndex(qoStr name) {
  for (int i = 0; i < groups.count(); ++i) {
    if (groups.get(i)->name == name) return i + 1;
  }
  return 0;
}

bool qoErrorNumber::recordError(qoStr group, int number, qoStr detail) {
  // Runs from the oldest slot down, so each value is copied before it is overwritten. The reverse
  // order would fill the whole history with slot 0.
  for (int i = 4; i > 0; --i) {
    historyGroups[i] = historyGroups[i - 1];
    historyNumbers[i] = historyNumbers[i - 1];
  }
  historyGroups[0] = currentGroup;
  historyNumbers[0] = currentNumber;
  // The name becomes a number now, so a group added later does not change this entry. Checkpoints
  // keep the name and are looked up only when a box needs the index.
  currentGroup = groupIndex(group);
  currentNumber = number;
  currentDetail = detail;
  return true;
}

bool qoErrorNumber::mark(qoStr group, int number) {
  for (int i = 4; i > 0; --i) {
    checkpointGroups[i] = checkpointGroups[i - 1];
    checkpointNumbers[i] = checkpointNumbers[i - 1];
  }
  checkpointGroups[0] = group;
  checkpointNumbers[0] = number;
  return true;
}

bool qoErrorNumber::tracePoint(const char* tag, int number) {
  traceLog("P:%s:%d\n", tag ? tag : "", number);
  return true;
}

bool qoErrorNumber::clearTexts() { return ::deleteOwnedItems(texts); }

qoStr qoErrorNumber::composeMessage(char letter, int number, qoStr defaultText) {
  qoErrorText* record = findText(letter, number);
  if (!record) return defaultText;
  qoStr message = record->text + "\n\n";
  if (record->hint.length() > 0) message += record->hint + "\n\n";
  return message;
}

qoErrorText* qoErrorNumber::findText(char letter, int number) {
  for (int i = 0; i < texts.count(); ++i) {
    qoErrorText* record = texts.get(i);
    if (record->letter == letter && record->number == number) return record;
  }
  return nullptr;
}

qoErrorText* qoErrorNumber::setText(char letter, int number, qoStr text) {
  // Looking first keeps one record per letter and number, which matters because findText stops at
  // the first match.
  qoErrorText* record = findText(letter, number);
  if (!record) {
    record = new qoErrorText();
    record->letter = letter;
    record->number = number;
    // The list owns the record from here on; the pointer returned is good until clearTexts.
    texts.append(record);
  }
  record->text = text;
  return record;
}

// The text must be registered first, since a hint alone creates no record.
qoErrorText* qoErrorNumber::setHint(char letter, int number, qoStr hint) {
  qoErrorText* record = findText(letter, number);
  if (record) record->hint = hint;
  return record;
}

// An error reported before the message boxes are open is still shown, in a
// box without a caption, rather than lost with a crash.
bool qoErrorNumber::showBox(HWND__* owner, qoStr message, qoStr code) {
  // Set before the box opens, so both values already stand while it is on screen and do not depend
  // on its answer.
  ++boxCount;
  lastCode = code;
  qoMessageBox plain;
  qoMessageBox* boxes = qoMessageBox::instance() ? qoMessageBox::instance() : &plain;
  return boxes->errorNumberBox(owner, message, code, programTag, majorVersion, minorVersion,
                               buildDate, extraInfo);
}

bool qoErrorNumber::showFileBox(HWND__* owner, qoStr message, qoStr code, int fileNumber) {
  ++boxCount;
  lastCode = code;
  qoMessageBox plain;
  qoMessageBox* boxes = qoMessageBox::instance() ? qoMessageBox::instance() : &plain;
  return boxes->errorNumberBoxFile(owner, message, code, programTag, majorVersion, minorVersion,
                                   buildDate, extraInfo, fileNumber);
}

static const char* const fatalText = "致命的なエラーが発生しました。";

// Diagnostics come before the message because composing and showing it may change errno and
// GetLastError(). The result is handed back untouched, so a caller can report and return in one
// statement.
bool qoErrorNumber::fatalError(HWND__* owner, char letter, int number, bool result) {
  collectDiagnostics();
  showBox(owner, composeMessage(letter, number, fatalText), strFormat("%c-%d", letter, number));
  return result;
}

// After mark("A", 1) and mark("B", 2) the first line reads "B:2 A:1".
qoStr qoErrorNumber::checkpointLines() {
  qoStr passed("");
  for (int i = 0; i < 5; ++i) {
    // Only a slot with both parts empty is skipped: an empty group with number 5 still shows as
    // ":5".
    if (checkpointGroups[i].length() == 0 && checkpointNumbers[i] == 0) continue;
    if (passed.length() > 0) passed += " ";
    passed += checkpointGroups[i] + strFormat(":%d", checkpointNumbers[i]);
  }
  qoStr context = stateTable.join();
  qoStr lines("");
  if (passed.length() > 0) lines += passed + "\n";
  if (context.length() > 0) lines += context + "\n";
  return lines;
}

bool qoErrorNumber::installError(HWND__* owner, int number) {
  collectDiagnostics();
  qoStr message = composeMessage('I', number, "インストールエラー発生しました。");
  qoStr lines = checkpointLines();
  if (lines.length() > 0) {
    // The lines stand apart from the text, and the number on a line of its
    // own after them.
    const char* text = message.text();
    size_t length = strlen(text);
    // A registered text already ends in a blank line from composeMessage, the fixed one does not.
    // Testing the last byte is enough, as 0x0A is never the second byte of a Shift-JIS character.
    if (length == 0 || text[length - 1] != '\n') message += "\n\n";
    message += lines + "\n";
  }
  showBox(owner, message, strFormat("%c-%d", 'I', number));
  return true;
}

// Does not go through composeMessage, so a text registered for F has no effect here. A last
// checkpoint with number 7 in the third group gives a code starting "F-3-7-"; an unregistered
// group gives "F-0-7-".
bool qoErrorNumber::fatalCurrent(HWND__* owner) {
  collectDiagnostics();
  // The fixed text is part of the code as well, so it stands twice.
  qoStr code = strFormat("%c-%d-%d", 'F', groupIndex(checkpointGroups[0]), checkpointNumbers[0]) +
               "-" + fatalText;
  showBox(owner, fatalText, code);
  return true;
}

bool qoErrorNumber::startupError(HWND__* owner, int number, bool result) {
  collectDiagnostics();
  showBox(owner, composeMessage('S', number, "起動エラーが発生しました。"),
          strFormat("%c-%d", 'S', number));
  return result;
}

bool qoErrorNumber::exitError(HWND__* owner) {
  collectDiagnostics();
  showBox(owner, "終了時エラーが発生しました。",
          strFormat("%c-%d-%d", 'E', groupIndex(checkpointGroups[0]), checkpointNumbers[0]));
  return true;
}

// Joined rather than formatted: a formatted text is limited in length, a
// path is not.
static qoStr fileErrorText(const char* fixed, int fileNumber, qoStr path) {
  return strFormat("%sNo.%d\n\n", fixed, fileNumber) + path + "\n\n";
}

// The path is only in the default text: once a text is registered for R and this number, the
// message no longer names the file. The file number still reaches the box separately.
bool qoErrorNumber::readError(HWND__* owner, int number, qoStr path, int fileNumber,
                              bool result) {
  collectDiagnostics();
  qoStr fixed = fileErrorText("ファイルの読み込みに失敗しました。", fileNumber, path);
  showFileBox(owner, composeMessage('R', number, fixed), strFormat("%c-%d", 'R', number),
              fileNumber);
  return result;
}

// Shares the letter R with readError, so one registered text answers both for the same number.
// Keep the numbers of the two apart.
bool qoErrorNumber::createError(HWND__* owner, int number, qoStr path, int fileNumber,
                                bool result) {
  collectDiagnostics();
  qoStr fixed = fileErrorText("ファイルの作成に失敗しました。", fileNumber, path);
  showFileBox(owner, composeMessage('R', number, fixed), strFormat("%c-%d", 'R', number),
              fileNumber);
  return result;
}

qoErrorNumber* qoErrorNumber::open(int spareCount, int stateCount, qoStr programTag,
                                   qoStr majorVersion, qoStr minorVersion, qoStr buildDate,
                                   qoStr extraInfo) {
  // Groups, texts, histories and the box count of an earlier instance go with it, so they must be
  // registered again after open.
  close();
  qoErrorNumber* service = new qoErrorNumber();
  service->programTag = programTag;
  service->majorVersion = majorVersion;
  service->minorVersion = minorVersion;
  service->buildDate = buildDate;
  service->extraInfo = extraInfo;
  service->startTime = qoTimeMs();
  // Indexes 1 to 11 are written by collectDiagnostics; with the unused 0 that makes 12.
  service->diagnostics.setCount(12);
  service->spareTable.setCount(spareCount);
  service->stateTable.setCount(stateCount);
  theInstance = service;
  return service;
}

// Works without an open instance too, as deleting null does nothing. Pointers kept from open or
// instance() are dead afterwards.
bool qoErrorNumber::close() {
  delete theInstance;
  theInstance = nullptr;
  return true;
}

qoErrorNumber* qoErrorNumber::instance() { return theInstance; }
