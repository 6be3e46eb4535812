/*
 * Implements the shared behaviour of an effect unit around a static parameter table. Editor
 * controls, stored values and texts are all resolved to a table row, whose field, or power or
 * reverbControl when it has none, holds the value as a double or byte. Setting a format releases
 * the unit and prepares it again; the shared shape then publishes four work blocks, and running a
 * block routes audio into the inputs, processes it and scales the outputs. Edits change the stored
 * values and raise a counter; the processing thread compares that counter at the start of a block
 * and only then calls applyParams.
 */
#include "suFx.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "qoByteBuffer.h"
#include "qoLevel.h"
#include "qoMemReader.h"
#include "qoTrace.h"
#include "qoValueText.h"
#include "waveMix.h"
#include "suParamValue.h"

namespace {

// A conversion result kept inside int, so that a value far out of its range
// (or no number at all) cannot make the cast undefined.
int fxTruncatedInt(double v) {
  // NaN is the one value that differs from itself, and it would pass both range tests below, so it
  // is caught first.
  if (!(v == v)) return 0;
  if (v >= 2147483647.0) return 2147483647;
  // The smallest int is written as a subtraction because 2147483648 does not fit an int literal.
  if (v <= -2147483648.0) return -2147483647 - 1;
  return (int)v;
}

// Marker ids may repeat in a list and carry no value, so lookups and resets have to leave them
// out.
bool fxIsLayoutMarker(int id) { return id == suFx::kNextColumn || id == suFx::kEmptyRow; }

// A switch or selector the unit keeps in a field of its own. A knob that
// steps by whole controls (kSwitch conversion) is not one.
bool fxIsFieldSwitch(const suFxParamRow* row) {
  return row && row->field && row->conversion == suFxParamRow::kSwitch &&
         (row->kind == suFx::kKindSwitch || row->kind == suFx::kKindSelector);
}

}  // namespace

// A new unit has no table and no work blocks: a type supplies the table through setParamTable, and
// setFormat leads to the blocks. The two remembered gains start at -1, which no real gain factor
// can be, so the first block runs at its full gain without a glide.
suFx::suFx()
    : blockFrames(0),
      sampleRate(44100.0),
      power(1),
      wetOnlyFlag(0),
      reverbControlEnabled(0),
      inputGain(0.0),
      outputGain(0.0),
      reverbControl(64),
      inputPeak(0.0),
      outputPeak(0.0),
      channels(1),
      inputs(nullptr),
      inputChannels(0),
      outputs(nullptr),
      outputChannels(0),
      notifyWindow(nullptr),
      workstation(nullptr),
      m_rows(nullptr),
      m_rowCount(0),
      m_inPtr{nullptr, nullptr},
      m_outPtr{nullptr, nullptr},
      m_posted(0),
      m_taken(0),
      m_refusedBlocks(0),
      m_blockInGain(-1.0),
      m_blockOutGain(-1.0) {}

// By now the derived part is destroyed, so a virtual release called here would reach only the
// base's version. A type therefore has to free its own state itself.
suFx::~suFx() {
  reportRefusedBlocks();
  inputs = nullptr;
  outputs = nullptr;
  inputChannels = 0;
  outputChannels = 0;
}

int suFx::toControl(double value, double min, double max) const {
  // An empty range would divide by zero.
  if (max == min) return 0;
  // Adding 0.5 rounds positive results to the nearest step: 0 dB in -12 .. +12 gives 63.5 + 0.5 =
  // 64. Converting 64 back gives about 0.09 dB, so a round trip through a control is not exact.
  // The result is not clamped here.
  return fxTruncatedInt((value - min) * 127.0 / (max - min) + 0.5);
}

double suFx::fromControl(int control, double min, double max) const {
  // Every control of 127 or more is the maximum: read as a signed byte, 128
  // .. 255 would wrap round to the minimum.
  if (control <= 0) return min;
  if (control >= 127) return max;
  return min + (max - min) * control / 127.0;
}

int suFx::toBipolarControl(double value, double min, double max) const {
  int c = 0;
  if (value < 0.0 && min != 0.0) {
    // Truncation toward zero keeps both sides symmetric: with a range of -12 .. +12, -6 gives
    // -31.5 and so -31, and +6 gives +31. The tests for a zero bound prevent a division by zero.
    c = fxTruncatedInt(-63.0 * value / min);
  } else if (value > 0.0 && max != 0.0) {
    c = fxTruncatedInt(63.0 * value / max);
  }
  // A value beyond its range stays at the bound instead of wrapping round
  // the signed byte to the other sign.
  if (c < -63) c = -63;
  if (c > 63) c = 63;
  return (signed char)c;
}

double suFx::fromBipolarControl(int control, double min, double max) const {
  if (control <= -63) return min;
  if (control >= 63) return max;
  // Negative controls scale min and positive ones max, so the two halves may have different spans
  // and 0 stays exactly 0. With min -12, control -31 gives 31 x -12 / 63, about -5.9.
  if (control < 0) return (-control) * min / 63.0;
  if (control > 0) return control * max / 63.0;
  return 0.0;
}

qoStr suFx::dryWetText(double value) const {
  if (value == 0.0) return qoStr("Dry/Wet");
  char text[64];
  if (value > 0.0) {
    std::snprintf(text, sizeof text, "W:%.02lf %%", value);
  } else {
    std::snprintf(text, sizeof text, "D:%.02lf %%", -value);
  }
  return qoStr(text);
}

bool suFx::setWorkstation(suWs* ws) {
  workstation = ws;
  return true;
}

bool suFx::setNotifyWindow(HWND__* window) {
  notifyWindow = window;
  return true;
}

bool suFx::setChannels(int count) {
  channels = count;
  // Before preparation only the wanted count is kept; prepareBlocks calls setChannels again once
  // the blocks are published.
  if (blocksPrepared()) {
    // Only two blocks of each side exist.
    int published = count < 0 ? 0 : (count > 2 ? 2 : count);
    inputChannels = published;
    outputChannels = published;
  }
  return true;
}

bool suFx::setFormat(double rate, int frames) {
  // Refused blocks are reported first, so that they are logged before the unit becomes ready.
  // release runs while the old format is still stored, and prepare sizes everything from the new
  // one.
  reportRefusedBlocks();
  release();
  sampleRate = rate;
  blockFrames = frames;
  prepare();
  return true;
}

int suFx::tailFrames() const { return 0; }

bool suFx::clearData() { return true; }

bool suFx::copyDataFrom(const suFx* other) {
  if (!other) {
    traceLog("E:%s:%d\n", "suFx", __LINE__);
    return false;
  }
  qoByteBuffer blob;
  other->saveData(blob);
  // The reader works on the blob's memory, so the blob has to live until loadData returns. In the
  // base both saveData and loadData do nothing, so only a type that overrides them copies
  // anything.
  qoMemReader reader(blob.data, blob.size);
  loadData(reader);
  return true;
}

bool suFx::listParams(qoPtrList<int>& ids) const {
  // Ids are appended to whatever the list already holds. Layout rows pass these filters, which is
  // how the markers reach the display list.
  for (int i = 0; i < m_rowCount; ++i) {
    const suFxParamRow& row = m_rows[i];
    if (row.flags & suFxParamRow::kHidden) continue;
    if ((row.flags & suFxParamRow::kDryWet) && wetOnly()) continue;
    if ((row.flags & suFxParamRow::kReverbControl) && !reverbControlEnabled) continue;
    ids.append(row.id);
  }
  return true;
}

int suFx::paramKind(int id) const {
  const suFxParamRow* row = paramRow(id);
  return row ? row->kind : kKindNone;
}

qoCtrl* suFx::customControl(int) { return nullptr; }

suFxChoiceList* suFx::choiceLabels(int) { return nullptr; }

int suFx::paramForRole(int role) const {
  // Roles 1 to 3 have the same numbers as the ids of power and the gains, so the role is answered
  // as the id when the table has that row. The dry/wet row has no shared id and is found by its
  // flag. 0 means the unit has no such parameter.
  if (role == kRolePower || role == kRoleInputGain || role == kRoleOutputGain) {
    return paramRow(role) ? role : 0;
  }
  if (role == kRoleDryWet) {
    for (int i = 0; i < m_rowCount; ++i) {
      if (m_rows[i].flags & suFxParamRow::kDryWet) return m_rows[i].id;
    }
  }
  return 0;
}

qoStr suFx::paramName(int id) const {
  const suFxParamRow* row = paramRow(id);
  return qoStr(row && row->name ? row->name : "");
}

int suFx::controlMin(int id) const {
  const suFxParamRow* row = paramRow(id);
  return row ? row->controlMin : 0;
}

int suFx::controlMax(int id) const {
  const suFxParamRow* row = paramRow(id);
  return row ? row->controlMax : 0;
}

bool suFx::resetParam(int id) {
  const suFxParamRow* row = paramRow(id);
  if (row) setRowValue(*row, row->defaultValue);
  return true;
}

int suFx::defaultControl(int id) const {
  const suFxParamRow* row = paramRow(id);
  return row ? rowControl(*row, row->defaultValue) : 0;
}

double suFx::defaultValue(int id) const {
  const suFxParamRow* row = paramRow(id);
  return row ? row->defaultValue : 0.0;
}

bool suFx::setWetOnly(bool on) {
  wetOnlyFlag = on ? 1 : 0;
  return true;
}

bool suFx::wetOnly() const { return wetOnlyFlag != 0; }

bool suFx::setSwitch(int id, int control) {
  // An id without a row has both bounds 0 in the base, which turns the control into 0 whatever was
  // passed.
  int lo = controlMin(id);
  int hi = controlMax(id);
  if (control > hi) control = hi;
  if (control < lo) control = lo;
  if (id == kIdPower) {
    power = (unsigned char)control;
    return true;
  }
  const suFxParamRow* row = paramRow(id);
  // Other rows, such as knobs, are ignored here and go through setControl.
  if (fxIsFieldSwitch(row)) setRowValue(*row, rowFromControl(*row, control));
  return true;
}

int suFx::switchValue(int id) const {
  if (id == kIdPower) return power;
  const suFxParamRow* row = paramRow(id);
  if (fxIsFieldSwitch(row)) return rowControl(*row, rowValue(*row));
  return 0;
}

bool suFx::setControl(int id, int control) {
  const suFxParamRow* row = paramRow(id);
  if (row) {
    // While the unit is wet only, the control passed in is ignored and the field is overwritten
    // with the row's maximum.
    if ((row->flags & suFxParamRow::kDryWet) && wetOnly()) {
      setRowValue(*row, row->max);  // fully wet
    } else {
      setRowValue(*row, rowFromControl(*row, control));
    }
  }
  // A value stored without the upgrade that limits it must not reach the
  // core through this write either.
  limitParams();
  return postParams();
}

int suFx::control(int id) const {
  const suFxParamRow* row = paramRow(id);
  if (!row) return 0;
  // Only the answer changes here; the field keeps its value, which shows again when wet only is
  // switched off.
  if ((row->flags & suFxParamRow::kDryWet) && wetOnly()) return rowControl(*row, row->max);
  return rowControl(*row, rowValue(*row));
}

bool suFx::hasValueText(int id) const {
  const suFxParamRow* row = paramRow(id);
  return row && row->text != suFxParamRow::kTextNone;
}

bool suFx::setFromText(int, const qoStr&) { return false; }

qoStr suFx::valueText(int id) const {
  const suFxParamRow* row = paramRow(id);
  if (!row) return qoStr("");
  double v = rowValue(*row);
  switch (row->text) {
    case suFxParamRow::kTextFormat: {
      char text[64];
      // Exactly one double is passed, so a row's format must hold one floating-point conversion. A
      // longer text is cut to the buffer.
      std::snprintf(text, sizeof text, row->format ? row->format : "%.2f", v);
      return qoStr(text);
    }
    case suFxParamRow::kTextGain:
      return gainText(v);
    case suFxParamRow::kTextDryWet:
      return dryWetText(v);
    default:
      return qoStr("");
  }
}

bool suFx::capabilityFlag() const { return false; }

bool suFx::resetToDefaults() {
  descriptor.modified = 0;
  descriptor.name.clear();
  clearData();
  qoPtrList<int> ids;
  // Only listed parameters are reset, so a row that listParams leaves out, for example a hidden
  // one, keeps its value.
  listParams(ids);
  for (int i = 0; i < ids.count(); ++i) {
    if (!fxIsLayoutMarker(ids.get(i))) resetParam(ids.get(i));
  }
  // rebuild comes after the resets so that a type's override sees the default values.
  rebuild();
  // The defaults reach the cores too, not only the table.
  postParams();
  return true;
}

bool suFx::copyParamsFrom(const suFx* other) {
  if (!other) {
    traceLog("E:%s:%d\n", "suFx", __LINE__);
    return false;
  }
  // Copying from itself would only lose the name.
  if (other == this) return true;
  // Stored ids have a meaning only within one kind of unit, so values from another kind are not
  // carried over.
  if (!descriptor.sameKind(other->descriptor)) return resetToDefaults();
  descriptor.modified = 0;
  descriptor.name.clear();
  qoPtrList<int> ids;
  other->listStored(ids);
  suParamValue value;
  for (int i = 0; i < ids.count(); ++i) {
    // Reset for each id because getStored leaves the value as it was when it finds no row;
    // otherwise the previous parameter's value could be stored under this id.
    value.resetWithId(ids.get(i));
    other->getStored(ids.get(i), value);
    setStored(ids.get(i), value);
  }
  // The copied values bypass upgrade, so the limits are applied here before the values are posted.
  limitParams();
  return postParams();
}

bool suFx::rebuild() { return true; }

bool suFx::applyParams() { return true; }

int suFx::paramVersion() const { return 0; }

bool suFx::saveData(qoByteBuffer&) const { return true; }

bool suFx::loadData(qoMemReader&) { return true; }

bool suFx::listStored(qoPtrList<int>& ids) const {
  for (int i = 0; i < m_rowCount; ++i) {
    // The same conditions as in storedRow, so each id listed here can be found again by getStored
    // and setStored.
    if (m_rows[i].storedId != 0 && m_rows[i].storedForm != suFxParamRow::kStoredNone) {
      ids.append(m_rows[i].storedId);
    }
  }
  return true;
}

bool suFx::getStored(int id, suParamValue& value) const {
  const suFxParamRow* row = storedRow(id);
  if (!row) return true;
  double v = rowValue(*row);
  if (row->storedForm == suFxParamRow::kStoredByte || row->storedForm == suFxParamRow::kStoredSignedByte) {
    // The cast goes through int because converting a negative double straight to unsigned is
    // undefined. -1 becomes a number whose low byte is 0xFF, which the signed form in setStored
    // reads as -1 again.
    value.setByte((unsigned int)(int)v);
  } else if (row->storedForm == suFxParamRow::kStoredDouble) {
    value.setDouble(v);
  }
  return true;
}

bool suFx::setStored(int id, const suParamValue& value) {
  const suFxParamRow* row = storedRow(id);
  if (!row) return true;
  // Kept as read: upgrade converts older values and then limits them.
  if (row->storedForm == suFxParamRow::kStoredByte) {
    setRowValue(*row, value.getByte());
  } else if (row->storedForm == suFxParamRow::kStoredSignedByte) {
    // Every getter answers unsigned. A negative power (0xFF is -1) is below
    // the switch's range and so reads as off here; a positive one above 1
    // is kept until limitParams takes it to on.
    setRowValue(*row, (int8_t)value.getByte());
  } else if (row->storedForm == suFxParamRow::kStoredDouble) {
    setRowValue(*row, value.getDouble());
  }
  return true;
}

bool suFx::upgrade(int) { return limitParams(); }

bool suFx::prepare() { return true; }

bool suFx::prepareState() { return true; }

bool suFx::releaseState() { return true; }

// The order matters: inputs must be published before setChannels, which tests blocksPrepared, and
// state and limited values must exist before applyParams uses them. The blocks are replaced
// without a lock and applyParams runs directly, so no other thread may be processing the unit
// meanwhile.
bool suFx::prepareBlocks() {
  int frames = blockFrames > 0 ? blockFrames : 0;
  for (waveDblBuf& block : m_blocks) {
    if (frames > 0) {
      block.allocate(frames);
      block.zero();
    } else {
      block.release();
    }
  }
  m_inPtr[0] = m_blocks[0].data;
  m_inPtr[1] = m_blocks[1].data;
  m_outPtr[0] = m_blocks[2].data;
  m_outPtr[1] = m_blocks[3].data;
  inputs = m_inPtr;
  outputs = m_outPtr;
  prepareState();
  setChannels(channels);
  limitParams();
  return applyParams();
}

// Clearing inputs makes blocksPrepared false, so a later setChannels only stores its count. The
// pointers are cleared before the memory behind them is freed.
bool suFx::releaseBlocks() {
  inputs = nullptr;
  outputs = nullptr;
  inputChannels = 0;
  outputChannels = 0;
  m_inPtr[0] = m_inPtr[1] = nullptr;
  m_outPtr[0] = m_outPtr[1] = nullptr;
  for (waveDblBuf& block : m_blocks) block.release();
  releaseState();
  return true;
}

void suFx::setParamTable(const suFxParamRow* rows, int count) {
  // Only the pointer is kept, so the rows must outlive the unit. A null table counts as 0 rows,
  // which lets the loops over it run without a null test.
  m_rows = rows;
  m_rowCount = rows && count > 0 ? count : 0;
}

const suFxParamRow* suFx::paramRow(int id) const {
  // Markers are refused by id and layout rows by flag, so neither can be read or written as a
  // parameter.
  if (fxIsLayoutMarker(id)) return nullptr;
  for (int i = 0; i < m_rowCount; ++i) {
    if (m_rows[i].id == id && !(m_rows[i].flags & suFxParamRow::kLayout)) return &m_rows[i];
  }
  return nullptr;
}

const suFxParamRow* suFx::storedRow(int storedId) const {
  // 0 marks a row that is not stored, so it must not match as an id.
  if (storedId == 0) return nullptr;
  for (int i = 0; i < m_rowCount; ++i) {
    if (m_rows[i].storedId == storedId && m_rows[i].storedForm != suFxParamRow::kStoredNone) {
      return &m_rows[i];
    }
  }
  return nullptr;
}

// A field takes precedence; power and reverbControl are bytes outside the table's double fields
// and are reached by id or flag.
double suFx::rowValue(const suFxParamRow& row) const {
  if (row.field) return this->*row.field;
  if (row.id == kIdPower) return power;
  if (row.flags & suFxParamRow::kReverbControl) return reverbControl;
  return 0.0;
}

void suFx::setRowValue(const suFxParamRow& row, double value) {
  if (row.field) {
    this->*row.field = value;
  } else if (row.id == kIdPower) {
    // Limited to a byte's range before the cast, so that 256 becomes 255 rather than wrapping to
    // 0. limitParams later brings it down to 1.
    power = (unsigned char)fxTruncatedInt(limitValue(value, 0.0, 255.0, 1.0));
  } else if (row.flags & suFxParamRow::kReverbControl) {
    reverbControl = (unsigned char)fxTruncatedInt(limitValue(value, 0.0, 127.0, 64.0));
  }
}

int suFx::rowControl(const suFxParamRow& row, double value) const {
  switch (row.conversion) {
    case suFxParamRow::kLinear:
      return toControl(value, row.min, row.max);
    case suFxParamRow::kBipolar:
      return toBipolarControl(value, row.min, row.max);
    case suFxParamRow::kSwitch:
      return fxTruncatedInt(value);
    default:
      return 0;
  }
}

double suFx::rowFromControl(const suFxParamRow& row, int control) const {
  if (control < row.controlMin) control = row.controlMin;
  if (control > row.controlMax) control = row.controlMax;
  switch (row.conversion) {
    case suFxParamRow::kLinear:
      return fromControl(control, row.min, row.max);
    case suFxParamRow::kBipolar:
      return fromBipolarControl(control, row.min, row.max);
    default:
      // Switch rows store the control number itself as their value.
      return control;
  }
}

double suFx::limitValue(double v, double lo, double hi, double fallback) {
  // Comparisons with NaN are false, so the range tests would let one through; it is replaced
  // first, and the second test covers a fallback that is NaN too.
  if (v != v) v = fallback;
  if (v != v) v = lo;
  if (v < lo) v = lo;
  if (v > hi) v = hi;
  return v;
}

double suFx::oldGainDb(int control) { return log10Times10(std::pow(10.0, control / 63.0)); }

bool suFx::upgradeGains(int fromVersion, bool fromControls, int oldInput, int oldOutput, bool halve) {
  if (fromControls) {
    // An old control of 63 gives 10 x log10(10) = 10 dB, and 5 dB once halved; -63 gives -10 and
    // -5.
    inputGain = oldGainDb(oldInput);
    outputGain = oldGainDb(oldOutput);
  }
  if (halve) {
    inputGain /= 2.0;
    outputGain /= 2.0;
  }
  // The qualified call goes to the base's version; a virtual call could re-enter the type's own
  // upgrade that called this helper.
  return suFx::upgrade(fromVersion);
}

bool suFx::limitParams() {
  power = power > 1 ? 1 : power;
  if (reverbControl > 127) reverbControl = 127;
  for (int i = 0; i < m_rowCount; ++i) {
    const suFxParamRow& row = m_rows[i];
    // Rows without a field are covered by the power and reverb limits above; rows flagged kNoClamp
    // keep their value, even a NaN.
    if (!row.field || (row.flags & (suFxParamRow::kNoClamp | suFxParamRow::kLayout))) continue;
    double lo = row.min, hi = row.max;
    // A switch's value is its control number, so its control bounds apply instead of min and max.
    if (row.conversion == suFxParamRow::kSwitch) {
      lo = row.controlMin;
      hi = row.controlMax;
    }
    this->*row.field = limitValue(this->*row.field, lo, hi, row.defaultValue);
  }
  return true;
}

bool suFx::release() { return true; }

bool suFx::processBlock() { return true; }

bool suFx::postParams() {
  // The release pairs with the acquire in takeParams: values stored before this increment are
  // visible to the thread that sees the new count.
  m_posted.fetch_add(1, std::memory_order_release);
  return true;
}

bool suFx::takeParams() {
  const unsigned posted = m_posted.load(std::memory_order_acquire);
  // Only inequality is tested, so the counter may wrap. Several posts between two blocks lead to a
  // single applyParams.
  if (posted == m_taken) return false;
  m_taken = posted;
  applyParams();
  return true;
}

bool suFx::refuseBlock() {
  m_refusedBlocks.fetch_add(1, std::memory_order_relaxed);
  return false;
}

bool suFx::reportRefusedBlocks() {
  // Reading and clearing in one atomic step keeps a refusal counted at the same moment for the
  // next report.
  if (m_refusedBlocks.exchange(0, std::memory_order_relaxed) == 0) return true;
  // Blocks of a unit that was run before it took a format: its output was
  // left as it stood.
  traceLog("E:%s:%d\n", "suFx", __LINE__);
  return false;
}

bool suFx::process() {
  takeParams();
  return processBlock();
}

namespace {

// Scales each block from start x its sample to 1.0 x it over n samples
// (the last sample at 1.0); answers the largest absolute result.
double fxGlide(double* const* set, int channels, double start, int n) {
  double peak = 0.0;
  // With start 0.5 and four samples the step is 0.125 and the factors are 0.625, 0.75, 0.875 and
  // 1.0. The first sample has already moved one step, and the last lands on the full gain, so the
  // next block continues without a jump.
  const double step = n > 0 ? (1.0 - start) / n : 0.0;
  for (int c = 0; c < channels; ++c) {
    double* block = set[c];
    if (!block) continue;
    for (int i = 0; i < n; ++i) {
      const double v = block[i] * (start + step * (i + 1));
      block[i] = v;
      const double a = std::fabs(v);
      if (a > peak) peak = a;
    }
  }
  return peak;
}

}  // namespace

bool suFx::runBlock(const double* const* source, int sourceChannels, int frames) {
  // The work blocks hold only blockFrames samples.
  if (frames > blockFrames) frames = blockFrames;
  if (frames < 0) frames = 0;
  // Read once: the interface may store a new gain meanwhile.
  const double inGain = dbToPower(inputGain);
  const double outGain = dbToPower(outputGain);
  inputPeak = mixRouteChannels(inputs, inputChannels, source, sourceChannels, inGain, frames);
  // The inputs already carry the new gain, so a ramp from old / new up to 1 makes the effective
  // gain run from old to new: from 1 to 2 the ramp starts at 0.5. The peak is taken again because
  // the samples changed. The test for a positive gain prevents a division by zero.
  if (m_blockInGain >= 0.0 && m_blockInGain != inGain && inGain > 0.0)
    inputPeak = fxGlide(inputs, inputChannels, m_blockInGain / inGain, frames);
  m_blockInGain = inGain;
  process();
  outputPeak = mixScaleBlocks(outputs, outputChannels, outGain, frames);
  // The output glide starts from its own remembered gain, so the two gains can change
  // independently.
  if (m_blockOutGain >= 0.0 && m_blockOutGain != outGain && outGain > 0.0)
    outputPeak = fxGlide(outputs, outputChannels, m_blockOutGain / outGain, frames);
  m_blockOutGain = outGain;
  return true;
}
