#include "qocTrans.h"

#include <cstdio>
#include <cstring>

#include "qoTextScan.h"
#include "qoTrace.h"
#include "qoaPath.h"

// Note names by pitch class.
static const char* const kTransNoteNames[12] = {"C",  "D♭", "D",  "E♭", "E",  "F",
                                           "G♭", "G",  "A♭", "A",  "B♭", "B"};

// Fifths to move for a transposition of 0..11 semitones.
static const int kTransFifths[12] = {0, 7, 2, 9, 4, 11, 6, 1, 8, 3, 10, 5};

// The settings folder, where "tempo.txt" lies too.
static const int kTransSettingFolder = 11;

// Lines of "trans.txt" hold at most this many bytes.
static const int kTransLineBytes = 1023;

qocTrans::qocTrans() {}

qocTrans::~qocTrans() {}

qoStr qocTrans::transposedName(qoStr name, int semitones) const {
  if (semitones == 0) return name;
  // The pitch class of any count, however low: a plain remainder of a
  // negative count would index before the table.
  int pitchClass = (semitones % 12 + 12) % 12;
  qoStr text = name;
  if (name.length() > 0) text += " ";
  text += "in ";
  text += kTransNoteNames[pitchClass];
  return text;
}

int qocTrans::transposeKey(int key, int mode, int preference, int semitones, int fifths) const {
  if (fifths == 0 && semitones % 12 == 0) return key;
  if (fifths == 0) {
    int r = semitones % 12;
    fifths = kTransFifths[r < 0 ? -r : r];
    if (semitones < 0) fifths = -fifths;
  }
  long long k = (long long)key + fifths;
  int low;
  int high;
  if (mode == 1) {
    low = -7;
    high = 7;
  } else if (mode == 0) {
    low = preference < 0 ? -5 : -6;
    high = preference < 0 ? 6 : 5;
  } else {
    return (int)k;
  }
  // As many steps of 12 as the sum needs, taken at once.
  if (k > high) k -= 12 * ((k - high + 11) / 12);
  if (k < low) k += 12 * ((low - k + 11) / 12);
  return (int)k;
}

// One line of at most kTransLineBytes bytes into line, without its line end. The
// rest of a longer line is skipped, so it never reads as a choice of its own,
// and a character cut in two there is dropped. False at the end of the file.
static bool readTransLine(FILE* file, char* line) {
  if (!fgets(line, kTransLineBytes + 1, file)) return false;
  size_t n = strlen(line);
  bool ended = n > 0 && line[n - 1] == '\n';
  if (!ended && n == (size_t)kTransLineBytes) {
    int c;
    while ((c = fgetc(file)) != EOF && c != '\n') {
    }
    size_t i = 0;
    while (i < n) {
      if (isLeadByte(line[i])) {
        if (i + 1 >= n) {
          line[i] = 0;
          break;
        }
        i += 2;
      } else {
        ++i;
      }
    }
  }
  n = strlen(line);
  while (n > 0 && (line[n - 1] == '\n' || line[n - 1] == '\r')) line[--n] = 0;
  return true;
}

bool qocTrans::loadTransList(qoPtrList<int>& numbers, qoStrList& names) const {
  numbers.clear();
  names.clear();
  qoaPath* paths = qoaPath::instance();
  FILE* file =
      paths ? fopen(paths->path(kTransSettingFolder, "trans.txt", false).text(), "rb") : nullptr;
  if (!file) {
    traceLog("E:%s:%d\n", "qocTrans", 132);
    return false;
  }
  char line[kTransLineBytes + 1];
  while (readTransLine(file, line)) {
    // A TAB is never a Shift-JIS trail byte, so the first one ends the count.
    const char* tab = strchr(line, '\t');
    qoStr count = tab ? qoStr(line).left((int)(tab - line)) : qoStr(line);
    numbers.append(count.toInt());
    names.append(tab ? qoStr(tab + 1) : qoStr(""));
  }
  fclose(file);
  return true;
}
