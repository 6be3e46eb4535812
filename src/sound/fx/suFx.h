#pragma once
// The base of every effect unit of the built-in sound source: the common
// parameters (power, input and output gain), the audio format, the block
// pointers through which the workstation feeds a unit and collects its
// output, and the numbered-parameter model that editors, the rack and the
// data files see. Each effect type derives from it, hands the base its
// parameter table and replaces only what the table cannot say; the
// operations marked "type" answer from the table, or the neutral value for
// a unit without one.
//
// The workstation runs a unit through runBlock, which applies the input
// and output gains and measures the peaks; processBlock never applies them
// and never works in place. Units are edited on the interface thread and
// processed on the audio thread without a lock: the interface stores the
// values and posts them (postParams); the unit applies them (applyParams)
// at the start of its next block, on the thread that processes it, so no
// coefficient or read position changes inside a block.

#include <atomic>

#include "qoPtrList.h"
#include "qoStr.h"
#include "suFxDesc.h"
#include "suFxParamRow.h"
#include "waveDblBuf.h"

class suWs;
class suFxChoiceList;
class suParamValue;
class qoByteBuffer;
class qoMemReader;
class qoCtrl;
struct HWND__;

class suFx {
public:
  // Parameter kinds for the editors.
  static constexpr int kKindNone = 0;
  static constexpr int kKindKnob = 3;
  static constexpr int kKindSelector = 5;
  static constexpr int kKindSwitch = 6;
  static constexpr int kKindCustom = 7;
  // Parameter ids every type shares.
  static constexpr int kIdPower = 1;
  static constexpr int kIdInputGain = 2;
  static constexpr int kIdOutputGain = 3;
  // Roles of paramForRole.
  static constexpr int kRolePower = 1;
  static constexpr int kRoleInputGain = 2;
  static constexpr int kRoleOutputGain = 3;
  static constexpr int kRoleDryWet = 4;
  // Layout markers listParams may hold between ids.
  static constexpr int kNextColumn = 10001;
  static constexpr int kEmptyRow = 10002;

  suFx();
  suFx(const suFx&) = delete;
  suFx& operator=(const suFx&) = delete;

  // Value to a 0 .. 127 control: (value - min) x 127 / (max - min) + 0.5,
  // truncated toward zero.
  virtual int toControl(double value, double min, double max) const;
  // Control to a value: min at 0 or below, max at 127 or above.
  virtual double fromControl(int control, double min, double max) const;
  // Value to a -63 .. +63 control around 0 (min negative, max positive);
  // a value beyond its range gives the bound.
  virtual int toBipolarControl(double value, double min, double max) const;
  virtual double fromBipolarControl(int control, double min, double max) const;
  // "Dry/Wet" for 0, else "W:50.00 %" or "D:25.00 %" (magnitude).
  virtual qoStr dryWetText(double value) const;

  virtual ~suFx();

  virtual bool setWorkstation(suWs* ws);
  virtual bool setNotifyWindow(HWND__* window);
  // Stores channels; a unit prepared by the shared shape also sets
  // inputChannels and outputChannels to it (at most the two blocks).
  virtual bool setChannels(int count);
  // release, store, prepare. True.
  virtual bool setFormat(double rate, int frames);
  virtual int tailFrames() const;
  virtual bool clearData();
  // The data blob of other, saved and loaded back; true whatever the load
  // answers.
  virtual bool copyDataFrom(const suFx* other);

  // Type: the display ids in display order, with layout markers.
  virtual bool listParams(qoPtrList<int>& ids) const;
  virtual int paramKind(int id) const;
  virtual qoCtrl* customControl(int id);
  virtual suFxChoiceList* choiceLabels(int id);
  virtual int paramForRole(int role) const;
  virtual qoStr paramName(int id) const;
  virtual int controlMin(int id) const;
  virtual int controlMax(int id) const;
  virtual bool resetParam(int id);
  virtual int defaultControl(int id) const;
  virtual double defaultValue(int id) const;

  virtual bool setWetOnly(bool on);
  virtual bool wetOnly() const;
  // Clamped into controlMin .. controlMax of the id; id 1 becomes power,
  // and a switch or selector row with a field takes the clamped control.
  // Nothing is re-applied. switchValue answers power for id 1, the
  // control of such a row, else 0.
  virtual bool setSwitch(int id, int control);
  virtual int switchValue(int id) const;
  // Type: clamp, convert over the parameter's range, store, postParams.
  virtual bool setControl(int id, int control);
  virtual int control(int id) const;
  virtual bool hasValueText(int id) const;
  // No type accepts a value as text: false.
  virtual bool setFromText(int id, const qoStr& text);
  virtual qoStr valueText(int id) const;
  virtual bool capabilityFlag() const;

  // Name and modified flag cleared, data cleared, every listed parameter
  // to its default, then rebuild.
  virtual bool resetToDefaults();
  // The stored parameters of a unit of the same kind, then postParams;
  // a unit of another kind resets this one to its defaults instead.
  virtual bool copyParamsFrom(const suFx* other);
  virtual bool rebuild();
  virtual bool applyParams();
  virtual int paramVersion() const;
  virtual bool saveData(qoByteBuffer& buffer) const;
  virtual bool loadData(qoMemReader& reader);
  virtual bool listStored(qoPtrList<int>& ids) const;
  virtual bool getStored(int id, suParamValue& value) const;
  virtual bool setStored(int id, const suParamValue& value);
  // Base: limitParams. A type converts its older values, then answers
  // suFx::upgrade (fromVersion).
  virtual bool upgrade(int fromVersion);

  // Type: size the work blocks to blockFrames, publish inputs and outputs,
  // setChannels (channels), applyParams.
  virtual bool prepare();
  // Type: unpublish the blocks, free them, clear the processing state.
  virtual bool release();
  // One block: the values posted since the last block are applied first
  // (takeParams), then processBlock. Audio thread (or the only thread that
  // uses the unit); allocates nothing.
  bool process();
  // Audio thread: one block of frames as the workstation runs a unit:
  // gain x source routed into the inputs (the input peak taken), process,
  // the outputs scaled by the output gain (the output peak taken). A gain
  // changed since the last block glides from its old value over this block
  // instead of stepping. frames is at most blockFrames.
  bool runBlock(const double* const* source, int sourceChannels, int frames);

  // Interface thread: the stored values changed; the unit applies them at
  // the start of its next block. Nothing is allocated. True.
  bool postParams();
  // applyParams when values were posted since the last time. Called by
  // process; an owner that runs no block can call it to apply at once.
  // True when it applied.
  bool takeParams();
  // Interface thread: one line for the blocks processBlock refused since
  // the last report (the audio thread only counts them). False when there
  // were some.
  bool reportRefusedBlocks();

  // ---- Parameter limits (not part of the virtual operations)
  // Every value of the parameter table limited to its row's range and a
  // NaN set to the row's default; the power to 0 .. 1 and the reverb
  // control to 0 .. 127. Values inside their ranges are kept exactly, so
  // that stored files read as before. Runs at the end of the base's
  // upgrade, and before the applyParams of copyParamsFrom, prepareBlocks and
  // the table's setControl, so that no value read from a file reaches a
  // core unchecked. True.
  bool limitParams();
  // v limited to lo .. hi; NaN gives fallback (itself limited).
  static double limitValue(double v, double lo, double hi, double fallback);
  // The level of a gain control of the older stored layouts (a bipolar
  // control, -63 .. +63, meaning a power ratio of 10^(control / 63)):
  // 10 x log10(10^(control / 63)) dB.
  static double oldGainDb(int control);
  // The shared last steps of upgrading the gains of an older layout: the
  // input and output gains taken from their old controls, then halved (the
  // old figures were twice today's), each step when asked; then the base's
  // upgrade, which limits every value.
  bool upgradeGains(int fromVersion, bool fromControls, int oldInput, int oldOutput, bool halve);
  // The row of a display id, or of a stored id; null when the table has none.
  const suFxParamRow* paramRow(int id) const;
  const suFxParamRow* storedRow(int storedId) const;

  suFxDesc descriptor;
  int blockFrames;
  double sampleRate;
  unsigned char power;  // "enabled" is power != 0
  unsigned char wetOnlyFlag;
  unsigned char reverbControlEnabled;
  double inputGain;   // dB, -12 .. +12
  double outputGain;  // dB, -12 .. +12
  unsigned char reverbControl;
  double inputPeak;   // written by the workstation after each block
  double outputPeak;  // written by the workstation after each block
  int channels;
  double** inputs;
  int inputChannels;
  double** outputs;
  int outputChannels;
  HWND__* notifyWindow;
  suWs* workstation;

protected:
  // ---- The processing shape every type shares
  // Four work blocks (input and output of channels 0 and 1), always both
  // channels, so that a mono unit's channel 1 blocks exist and stay
  // untouched. A type's prepare and release are one line each:
  //   bool prepare() override { return prepareBlocks(); }
  //   bool release() override { return releaseBlocks(); }
  // and its process reads inputs[c] and writes outputs[c] for each channel
  // below channels (1 or 2), blockFrames samples; it never applies the
  // gains and never writes an input block.
  //
  // Sizes the four blocks to blockFrames (zeroed), publishes them through
  // inputs and outputs, prepareState, setChannels (channels), limitParams,
  // then answers applyParams.
  bool prepareBlocks();
  // inputs, outputs and both counts to 0, the blocks freed, then
  // releaseState. True.
  bool releaseBlocks();
  bool blocksPrepared() const { return inputs == m_inPtr; }
  // Audio thread: counts a block processBlock cannot process (its blocks
  // were never prepared), where logging is not allowed. False, the
  // answer processBlock gives.
  bool refuseBlock();
  // Type: one block of blockFrames frames from inputs into outputs for each
  // channel below channels. Only ever called on a prepared unit, through
  // process.
  virtual bool processBlock();
  // Hooks of the shape (type): prepareState sizes what depends on the rate
  // (rings, detectors) before applyParams runs; releaseState frees or
  // empties what process keeps. Both true in the base.
  virtual bool prepareState();
  virtual bool releaseState();

  // ---- The parameter table
  // rows (a static array of the type, display order) answer the per-id
  // operations: paramKind, paramName, controlMin, controlMax,
  // defaultControl, defaultValue, resetParam, setControl, control,
  // hasValueText (knobs), valueText, paramForRole (ids 1 .. 3 and the
  // dry/wet row), listParams (rows in order, less hidden ones), and
  // getStored / setStored by the rows' stored ids (listStored in row order;
  // a type whose stored order differs overrides it). Without a table the
  // base answers the neutral values.
  void setParamTable(const suFxParamRow* rows, int count);
  // The value of a row: power, reverbControl or the row's field.
  double rowValue(const suFxParamRow& row) const;
  void setRowValue(const suFxParamRow& row, double value);
  // Control value of a row's value, and value of a control (clamped first).
  int rowControl(const suFxParamRow& row, double value) const;
  double rowFromControl(const suFxParamRow& row, int control) const;

  const suFxParamRow* m_rows;
  int m_rowCount;

private:
  waveDblBuf m_blocks[4];  // input 0, input 1, output 0, output 1
  double* m_inPtr[2];
  double* m_outPtr[2];
  // Posts counted by the interface, and the count the last takeParams saw:
  // a post made while values were being applied is taken again next block.
  std::atomic<unsigned> m_posted;
  unsigned m_taken;
  std::atomic<int> m_refusedBlocks;
  // The gain factors the last runBlock ended on; negative before the first.
  double m_blockInGain;
  double m_blockOutGain;
};
