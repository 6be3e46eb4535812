#pragma once
// The convolution effect (type code 15): each channel is convolved with an
// impulse response read from a WAVE file and shaped by the impulse data
// (suFxIrData), whole up to the data's limit, at any block length. The unit
// owns its impulse editor, which the effect editors show as the custom
// control of parameter 6.
//
// Two banks of two convolvers: rebuild fills the bank the audio thread is
// not using and then switches both channels at once by storing one atomic
// bank index. process reads that index once per block and publishes the
// bank it runs on in busyBank (-1 outside a block); rebuild waits while the
// audio thread is still inside a block on the bank it wants to fill. The
// audio side takes no lock and allocates nothing.
//
// Stored layout 0: power as a signed byte, the gains, the dry/wet balance
// and the cross-feed as doubles (stored ids = display ids 1 .. 5); the
// impulse's path and shaping settings travel in the data blob.

#include <atomic>

#include "suDspConvolver.h"
#include "suFx.h"
#include "suFxChoiceList.h"
#include "suFxIrData.h"
#include "suFxIrEditor.h"

class suFxConvolution : public suFx {
public:
  static constexpr int kIdDryWet = 4;
  static constexpr int kIdStereo = 5;
  static constexpr int kIdEditor = 6;  // the custom control: the impulse editor

  // Descriptor of the convolution type, no impulse, parameters 2 .. 5 at
  // their defaults.
  suFxConvolution();
  ~suFxConvolution() override;

  // Kept in the base field (the copy and the preview reach it there) and
  // handed to the editor, which is bound to this unit with rebuilding on.
  bool setWorkstation(suWs* ws) override;
  bool setNotifyWindow(HWND__* window) override;
  // Stored as the base does, then rebuild.
  bool setChannels(int count) override;
  // 2^round(log2(frames of the shaped impulse)); 0 without one.
  int tailFrames() const override;
  bool clearData() override;
  bool saveData(qoByteBuffer& buffer) const override;
  // Reads the blob into the impulse data; true whatever it answers, so the
  // surrounding file loads.
  bool loadData(qoMemReader& reader) override;
  // Another convolution's impulse as it holds it (suFxIrData's
  // copyLoadedFrom): a copy never opens the file its path names again;
  // other units as the base copies them.
  bool copyDataFrom(const suFx* other) override;

  // 1, 2, 3, 4 unless wetOnly, 5 only for two channels, 6.
  bool listParams(qoPtrList<int>& ids) const override;
  qoCtrl* customControl(int id) override;
  suFxChoiceList* choiceLabels(int id) override;
  // The default is set; false, as the type has always answered.
  bool resetParam(int id) override;
  bool capabilityFlag() const override;
  // The impulse prepared for the unit's rate, then the base's limits.
  bool upgrade(int fromVersion) override;

  // The shared block shape; the impulse is prepared for the rate and the
  // banks rebuilt before applyParams.
  bool prepare() override;
  // Blocks unpublished and freed, all four convolvers released.
  bool release() override;
  // The impulse data builds the impulse; the standby bank takes it (with the
  // current mix and cross-feed, its partitions sized for blockFrames) and
  // becomes the active one.
  bool rebuild() override;
  // Mix dryWet / 100 and cross-feed stereo / 100 into the active bank.
  bool applyParams() override;
  // One block through the active bank; without an impulse the dry part
  // alone (the wet part is silence).
  bool processBlock() override;

  // The convolver of channel (0 or 1) in the bank that is not active; null
  // for another channel.
  suDspConvolver* standbyConvolver(int channel);
  // The convolver process uses for channel; null for another channel.
  suDspConvolver* activeConvolver(int channel);

  double dryWet;  // -100 all dry .. +100 all wet
  double stereo;  // 0 .. 100 percent of the other channel fed into each
  suFxIrEditor editor;
  suDspConvolver convolverBanks[2][2];  // [bank][channel]
  std::atomic<int> activeBank;          // the bank process uses
  std::atomic<int> busyBank;            // the bank process is inside, -1 outside a block
  suFxIrData irData;
  suFxChoiceList onOff;
};
