#pragma once
// Free functions shared by the sound windows and the sound source's model:
// the two change notifications of the editors, copying an effect set unit
// by unit, clamping a frame count, small list utilities, the sound
// source's index file, the fillers of the recurring drop-down lists and
// the sample-file naming patterns that match wave files to notes. They
// keep no state.

#include <cstdint>

#include "qoPtrList.h"
#include "qoStr.h"

struct HWND__;

class qoChoiceList;
class suFx;
class suFxSet;
class suWs;

// The record of notification 501 (an effect set changed). The rack reads an
// effect set's address from the first field, so it is pointer-wide rather
// than 32 bits: on a 64-bit build a 32-bit field would cut the address.
struct suNotice501 {
  intptr_t first;
  int32_t second;
};

// The record of notification 502 (an engine notice: a unit and a code).
struct suNotice502 {
  void* pointer;
  int32_t code;
};

// The command numbers in the low word of WM_COMMAND.
enum { suNotify501 = 501, suNotify502 = 502 };

// An element of the list equals value. One variant per list type of the
// sound source's node families; all hold 32-bit values.
bool valueListContains(const qoPtrList<int32_t>& list, int32_t value);
bool valueListContainsB(const qoPtrList<int32_t>& list, int32_t value);
bool valueListContainsC(const qoPtrList<int32_t>& list, int32_t value);

// Post WM_COMMAND (low word 501 / 502, high word 0) to window with a new
// record in lParam; the receiving window owns and deletes the record.
// False for a null window (nothing allocated) or when posting fails (the
// record is freed again).
bool postNotify501(HWND__* window, intptr_t first, int32_t second);
bool postNotify502(HWND__* window, void* pointer, int32_t code);

// Clones each unit at positions 1 .. source count - 1 (cloneEffect; an
// empty position gives null) into the same position of destination. A
// unit that set hands back is retired through the rack's workstation (or
// its own); a clone that set refuses (destination too short) is deleted.
// True.
bool copyEffectSet(suFxSet& destination, const suFxSet& source);
// The same with its own clone operation (copyEffectSet passes cloneEffect):
// the seam through which tests count the units made.
bool copyEffectSetWith(suFxSet& destination, const suFxSet& source, suFx* (*clone)(const suFx*));

// The rack's workstation (muiMain's sound side); null when none.
suWs* rackWorkstation();

// 0 when limit is 0. Without useLimit the limit is the rack workstation's
// block length. The smaller of the truncated value and the limit.
int32_t clampToLimit(double value, int32_t limit, bool useLimit);

// Frees every element with free (plain records, no destructor) and empties
// the list. True.
bool deleteListItems(qoPtrList<void*>& list);
// Appends a new copy (malloc) of the four values and answers it; null when
// it cannot be had.
int32_t* appendCopy16(qoPtrList<void*>& list, const int32_t record[4]);

// "<data folder>\0006.vqsindex"; the empty text without a data folder.
qoStr vqsIndexPath();

// The drop-down fillers: each clears the list's entries and adds (label,
// decimal value, flag 0). True.
// qoChoiceList is the drop-down control's item list.
bool fillExpressionSourceCombo(qoChoiceList& list);
bool fillStrengthCombo(qoChoiceList& list);
bool fillFilterFreqCombo(qoChoiceList& list);
bool fillOctaveCombo(qoChoiceList& list);
bool fillAnalyserBitsCombo(qoChoiceList& list);
bool fillTwoDigitCombo(qoChoiceList& list);

// Sample-file naming patterns 1 .. 6; the empty text for any other number.
qoStr sampleNamePatternLabel(int pattern);
// Splits a file title by the pattern into note and marker texts (Shift-JIS
// aware: the second byte of a double-byte character is never a separator;
// a line end ends a part). True when the note is exactly three digits.
bool parseSampleFileName(qoStr& note, qoStr& marker, qoStr title, int pattern);
// Clears the list; false when the path's file title is empty; otherwise
// adds (label, number) for every pattern 1 .. 6 that accepts the title.
bool fillSampleNamePatternList(qoChoiceList& list, qoStr path);

// Range modes 1 .. 5; the empty text otherwise.
qoStr rangeModeLabel(int mode);

// "default" names a type's or ambience's own settings and is never written
// as a preset: for that title the warning "default への保存は出来ません。…"
// shows over window and the answer is true (refused); false otherwise.
bool refuseDefaultPresetTitle(HWND__* window, const qoStr& title);
