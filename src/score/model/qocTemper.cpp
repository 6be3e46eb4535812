/*
 * Keeps twelve pitch-class deviations in cents, with optional frequency ratios behind them, and
 * derives absolute cents and frequencies from them. Changes to cents, hz or key end in recompute,
 * which refreshes the derived tables; copyFrom and the ratio and chart setters do not. The tables
 * are laid out against key, while storedKey is the tonic last loaded or marked as stored, so
 * setKey and load rotate the tables to move them between tonics. Files pass through load and save
 * as tab-separated text.
 */
#include "qocTemper.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "qoFieldScanner.h"
#include "qoFileSafeWrite.h"
#include "qoNumeric.h"
#include "qoTrace.h"
#include "qocTextLine.h"

static const int kTemperOpenFailed = 300;
static const int kTemperWriteFailed = 363;

// Lines of a temperament file hold at most this many bytes.
static const int kTemperLineBytes = 1024;

// A key from a file or a caller may be any integer; the tables are only
// ever indexed by its pitch class.
static int temperPitchClass(int value) {
  // The remainder of a negative number is negative in C++, so 12 is added before the second one:
  // -1 gives -1, then 11, and 14 gives 2, then 14, then 2.
  return (value % 12 + 12) % 12;
}

static bool temperIndexValid(int index) {
  return index >= 0 && index < 12;
}

// The chart's range and frequency divide its scale: never below 0.01,
// NaN included.
static double temperChartValue(double value) {
  // Written as a negated comparison because any comparison with NaN is false; value < 0.01 would
  // let NaN through.
  if (!(value >= 0.01)) return 0.01;
  return value > 100.0 ? 100.0 : value;
}

qocTemper::qocTemper() {
  // reset gives the plain members their first values, and hz and cents must be set before its
  // closing recompute.
  reset();
}

qocTemper::~qocTemper() {}

bool qocTemper::reset() {
  name = "平均律";
  secondName = name;
  for (int i = 0; i < 12; ++i) {
    cents[i] = 0.0;
    muls[i] = 0;
    divs[i] = 0;
  }
  storedKey = 0;
  hz = 440.0;
  flag = 0;
  centRange = 100.0;
  waveHz = 8.0;
  key = 0;
  return recompute();
}

// The derived tables keep their earlier contents until recompute runs, so a caller that reads
// frequencies after a copy has to call it.
bool qocTemper::copyFrom(const qocTemper& other) {
  name = other.name;
  secondName = other.secondName;
  for (int i = 0; i < 12; ++i) {
    cents[i] = other.cents[i];
    muls[i] = other.muls[i];
    divs[i] = other.divs[i];
  }
  storedKey = other.storedKey;
  key = other.key;
  hz = other.hz;
  centRange = other.centRange;
  waveHz = other.waveHz;
  flag = other.flag;
  return true;
}

bool qocTemper::recompute() {
  for (int i = 0; i < 12; ++i) {
    absoluteCents[i] = 100.0 * i + cents[i];
    frequency[i] = frequencyOfCents(absoluteCents[i]);
  }
  return true;
}

bool qocTemper::setFlag(unsigned char value) {
  flag = value;
  return true;
}

double qocTemper::frequencyOfCents(double value) const {
  // 900 is nine semitones above C, so A gets hz itself; with hz 440, value 0 gives 440 * 2^-0.75,
  // about 261.63.
  return hz * std::pow(2.0, (value - 900.0) / 1200.0);
}

bool qocTemper::clearRatio(int index) {
  // cents stays as it was; applyRatio afterwards sets it to 0.
  if (!temperIndexValid(index)) return false;
  muls[index] = 0;
  divs[index] = 0;
  return true;
}

bool qocTemper::hasRatio(int index) const {
  // The index is tested first, so an invalid one never reaches the arrays.
  return temperIndexValid(index) && muls[index] > 0 && divs[index] > 0;
}

double qocTemper::centsOfRatio(double numerator, double denominator) const {
  if (!(numerator > 0.0) || !(denominator > 0.0)) return 0.0;
  // Dividing by log(2) turns the natural logarithm into base 2, so 2/1 gives 1200 and 3/2 about
  // 701.955.
  return 1200.0 * std::log(numerator / denominator) / std::log(2.0);
}

double qocTemper::ratioDeviation(int index) const {
  if (!hasRatio(index)) return 0.0;
  // Steps are counted upward from the tonic: with key 7, index 2 is (2 - 7) modulo 12 = 7 steps,
  // so a ratio of 3/2 deviates by 701.955 - 700 = 1.955 cents.
  int steps = temperPitchClass(index - key);
  return centsOfRatio(muls[index], divs[index]) - 100.0 * steps;
}

bool qocTemper::applyRatio(int index) {
  if (!temperIndexValid(index)) return false;
  cents[index] = hasRatio(index) ? clampDouble(ratioDeviation(index), -100.0, 100.0) : 0.0;
  return recompute();
}

bool qocTemper::anyRatio() const {
  for (int i = 0; i < 12; ++i)
    if (hasRatio(i)) return true;
  return false;
}

bool qocTemper::markKeyStored() {
  storedKey = key;
  return true;
}

bool qocTemper::setCentRange(double value) {
  centRange = temperChartValue(value);
  return true;
}

bool qocTemper::setWaveHz(double value) {
  waveHz = temperChartValue(value);
  return true;
}

bool qocTemper::keyChanged() const {
  return storedKey != key;
}

bool qocTemper::setCents(int index, double value) {
  if (!temperIndexValid(index)) return false;
  cents[index] = value;
  return recompute();
}

bool qocTemper::setHz(double value) {
  hz = value;
  return recompute();
}

// Entry (to + i) of each table takes entry (from + i) of its copy.
static void temperMoveTables(double* cents, int* muls, int* divs, const double* fromCents,
                             const int* fromMuls, const int* fromDivs, int from, int to) {
  // i is the distance from the tonic. Moving from 0 to 2 puts entry 7 into entry 9. The sources
  // must be separate arrays, since writing in place would overwrite entries still to be read.
  for (int i = 0; i < 12; ++i) {
    int target = temperPitchClass(to + i);
    int source = temperPitchClass(from + i);
    cents[target] = fromCents[source];
    muls[target] = fromMuls[source];
    divs[target] = fromDivs[source];
  }
}

bool qocTemper::setKey(int pitchClass) {
  double oldCents[12];
  int oldMuls[12];
  int oldDivs[12];
  for (int i = 0; i < 12; ++i) {
    oldCents[i] = cents[i];
    oldMuls[i] = muls[i];
    oldDivs[i] = divs[i];
  }
  int newKey = temperPitchClass(pitchClass);
  // key must still be the old tonic here; assigned earlier, it would equal newKey and nothing
  // would move.
  temperMoveTables(cents, muls, divs, oldCents, oldMuls, oldDivs, key, newKey);
  key = newKey;
  return recompute();
}

bool qocTemper::load(qoStr path) {
  storedKey = 0;
  centRange = 100.0;
  waveHz = 8.0;
  // The file is read into local tables, so the members survive a failed open and the key line may
  // come before or after the tables. A table the file lacks loads as zeros.
  double fileCents[12] = {};
  int fileMuls[12] = {};
  int fileDivs[12] = {};
  FILE* file = fopen(path.text(), "rb");
  if (!file) {
    traceLog("E:%s:%d\n", "qocTemper", kTemperOpenFailed);
    return false;
  }
  char line[kTemperLineBytes + 1];
  while (qocReadTextLine(file, line, kTemperLineBytes)) {
    qoFieldScanner scanner;
    const char* pos = scanner.readField(line);
    std::string head = scanner.text();
    if (head == "cents" || head == "muls" || head == "divs") {
      for (int i = 0; i < 12; ++i) {
        pos = scanner.readField(pos);
        if (head == "cents")
          fileCents[i] = scanner.toDouble();
        else if (head == "muls")
          fileMuls[i] = scanner.toInt();
        else
          fileDivs[i] = scanner.toInt();
      }
      continue;
    }
    scanner.readField(pos);
    if (head == "key") {
      storedKey = temperPitchClass(scanner.toInt());
    } else if (head == "cent.range") {
      centRange = temperChartValue(scanner.toDouble());
    } else if (head == "wave.hz") {
      waveHz = temperChartValue(scanner.toDouble());
    } else if (head == "hz") {
      // What save wrote is read back; 0, a negative or an unreadable
      // value would leave no pitch at all, so the one there stays.
      double value = scanner.toDouble();
      if (value > 0.0 && std::isfinite(value)) hz = value;
    }
  }
  fclose(file);
  // Runs after the whole file is read, when storedKey is final. With file key 2 and current key 0,
  // the file's entry 9 lands in entry 7, both seven steps above their tonic.
  temperMoveTables(cents, muls, divs, fileCents, fileMuls, fileDivs, storedKey, key);
  return recompute();
}

bool qocTemper::save(qoStr path) {
  std::string text = strFormat("name\t%s\n", path.fileName().text()).text();
  text += strFormat("cent.range\t%.02lf\n", centRange).text();
  text += strFormat("wave.hz\t%.02lf\n", waveHz).text();
  text += strFormat("hz\t%.02lf\n", hz).text();
  // The number written is storedKey, but the tables go out as laid out against key; the two agree
  // once markKeyStored has run.
  text += strFormat("key\t%d\n", storedKey).text();
  text += "cents";
  // Three decimals are kept, so a 3/2 deviation comes back as 1.955 while muls and divs keep the
  // ratio exact.
  for (int i = 0; i < 12; ++i) text += strFormat("\t%.03lf", cents[i]).text();
  text += "\nmuls";
  for (int i = 0; i < 12; ++i) text += strFormat("\t%d", muls[i]).text();
  text += "\ndivs";
  for (int i = 0; i < 12; ++i) text += strFormat("\t%d", divs[i]).text();
  text += "\n";
  // Written whole or not at all: a failed write or close keeps the file
  // that was there and answers false.
  if (!fileWriteBlockSafely(path, text.data(), (int)text.size())) {
    traceLog("E:%s:%d\n", "qocTemper", kTemperWriteFailed);
    return false;
  }
  return true;
}
