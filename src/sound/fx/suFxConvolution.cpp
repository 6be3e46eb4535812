#include "suFxConvolution.h"

#include <cmath>
#include <thread>

#include "qoTrace.h"

namespace {

using Row = suFxParamRow;

// Display order; the editor row is the custom control and stores nothing
// (the impulse travels in the data blob).
const Row kConvolutionRows[] = {
    {suFx::kIdPower, "Power", suFx::kKindSwitch, Row::kSwitch, 0, 1, 0.0, 1.0, 1.0, Row::kTextNone, nullptr,
     suFx::kIdPower, Row::kStoredSignedByte, 0, nullptr},
    {suFx::kIdInputGain, "入力ｹﾞｲﾝ", suFx::kKindKnob, Row::kBipolar, -63, 63, -12.0, 12.0, 0.0, Row::kTextGain,
     nullptr, suFx::kIdInputGain, Row::kStoredDouble, 0, &suFx::inputGain},
    {suFx::kIdOutputGain, "出力ｹﾞｲﾝ", suFx::kKindKnob, Row::kBipolar, -63, 63, -12.0, 12.0, 0.0, Row::kTextGain,
     nullptr, suFx::kIdOutputGain, Row::kStoredDouble, 0, &suFx::outputGain},
    {suFxConvolution::kIdDryWet, "Dry/Wet", suFx::kKindKnob, Row::kBipolar, -63, 63, -100.0, 100.0, 100.0,
     Row::kTextDryWet, nullptr, suFxConvolution::kIdDryWet, Row::kStoredDouble, Row::kDryWet,
     fxField(&suFxConvolution::dryWet)},
    {suFxConvolution::kIdStereo, "ｽﾃﾚｵ", suFx::kKindKnob, Row::kLinear, 0, 127, 0.0, 100.0, 20.0,
     Row::kTextFormat, "%.2f %%", suFxConvolution::kIdStereo, Row::kStoredDouble, 0,
     fxField(&suFxConvolution::stereo)},
    {suFxConvolution::kIdEditor, "", suFx::kKindCustom, Row::kCustom, 0, 0, 0.0, 0.0, 0.0, Row::kTextNone,
     nullptr, 0, Row::kStoredNone, 0, nullptr},
};

}  // namespace

suFxConvolution::suFxConvolution() : dryWet(0.0), stereo(0.0), activeBank(0), busyBank(-1) {
  descriptor.typeCode = 15;
  descriptor.catalogCode = 12;
  descriptor.longName = "Convolution";
  descriptor.shortName = "Conv";
  descriptor.source = "default";
  setParamTable(kConvolutionRows, (int)(sizeof kConvolutionRows / sizeof kConvolutionRows[0]));
  const int order[] = {kIdInputGain, kIdOutputGain, kIdDryWet, kIdStereo};
  for (int id : order) resetParam(id);
  onOff.append(0, qoStr("OFF"));
  onOff.append(1, qoStr("ON"));
}

suFxConvolution::~suFxConvolution() {
  // The preview voice reads the shaped impulse, freed with the impulse data.
  editor.stopPreview();
  release();
}

bool suFxConvolution::setWorkstation(suWs* ws) {
  // The base field too: cloneEffect attaches the copy to the source's
  // workstation, and the editor's preview plays through it.
  workstation = ws;
  editor.setWorkstation(ws);
  editor.bind(this, &irData, true);
  return true;
}

bool suFxConvolution::setNotifyWindow(HWND__* window) {
  notifyWindow = window;
  editor.setNotifyWindow(window);
  return true;
}

bool suFxConvolution::setChannels(int count) {
  suFx::setChannels(count);
  return rebuild();
}

int suFxConvolution::tailFrames() const {
  const int frames = irData.shapedWave.frameCount;
  if (frames <= 0) return 0;
  const long exponent = std::lround(std::log2((double)frames));
  return exponent >= 30 ? (1 << 30) : (1 << exponent);
}

bool suFxConvolution::clearData() {
  editor.stopPreview();
  return irData.clear();
}

bool suFxConvolution::saveData(qoByteBuffer& buffer) const { return irData.save(buffer); }

bool suFxConvolution::loadData(qoMemReader& reader) {
  editor.stopPreview();
  irData.load(reader);
  return true;
}

bool suFxConvolution::copyDataFrom(const suFx* other) {
  const suFxConvolution* source = dynamic_cast<const suFxConvolution*>(other);
  if (!source) return suFx::copyDataFrom(other);
  editor.stopPreview();
  return irData.copyLoadedFrom(source->irData);
}

bool suFxConvolution::listParams(qoPtrList<int>& ids) const {
  qoPtrList<int> rows;
  suFx::listParams(rows);
  // The cross-feed means nothing to one channel.
  for (int i = 0; i < rows.count(); ++i) {
    if (rows.get(i) == kIdStereo && channels != 2) continue;
    ids.append(rows.get(i));
  }
  return true;
}

qoCtrl* suFxConvolution::customControl(int id) { return id == kIdEditor ? &editor : nullptr; }

suFxChoiceList* suFxConvolution::choiceLabels(int id) { return id == kIdPower ? &onOff : nullptr; }

bool suFxConvolution::resetParam(int id) {
  suFx::resetParam(id);
  return false;
}

bool suFxConvolution::capabilityFlag() const { return true; }

bool suFxConvolution::upgrade(int fromVersion) {
  irData.prepareForRate(sampleRate);
  return suFx::upgrade(fromVersion);
}

bool suFxConvolution::prepare() {
  // prepareBlocks re-applies setChannels, which prepares nothing for the
  // rate: the impulse is scaled for it first, so that the rebuild there
  // publishes it at this rate.
  irData.prepareForRate(sampleRate);
  return prepareBlocks();
}

bool suFxConvolution::release() {
  editor.stopPreview();
  releaseBlocks();
  for (auto& bank : convolverBanks) {
    for (suDspConvolver& c : bank) c.release();
  }
  return true;
}

bool suFxConvolution::rebuild() {
  // The preview voice plays the shaped impulse that build replaces.
  editor.stopPreview();
  // The whole impulse, up to the data's limit: the convolvers take any
  // length at any block length.
  irData.build(irData.maxImpulseFrames());
  const int target = 1 - activeBank.load();
  // The audio thread may still be inside a block on the bank that was
  // active before the last switch; it leaves it within that block.
  while (busyBank.load() == target) std::this_thread::yield();
  const bool twoChannels = channels == 2;
  const waveDblBuf* blocks[2] = {twoChannels ? irData.publishedLeft() : irData.publishedMid(),
                                 twoChannels ? irData.publishedRight() : nullptr};
  for (int c = 0; c < 2; ++c) {
    suDspConvolver& conv = convolverBanks[target][c];
    if (!blocks[c] || blocks[c]->count < 1 || !conv.setImpulse(*blocks[c], blockFrames)) {
      conv.release();  // no impulse: the dry part alone
    }
    // The knobs keep working after a new impulse: the bank takes the mix
    // and cross-feed the unit has now, not those it had when last active.
    conv.setMix(dryWet / 100.0);
    conv.setSideGain(stereo / 100.0);
  }
  activeBank.store(target);
  return true;
}

bool suFxConvolution::applyParams() {
  const int bank = activeBank.load();
  for (suDspConvolver& conv : convolverBanks[bank]) {
    conv.setMix(dryWet / 100.0);
    conv.setSideGain(stereo / 100.0);
  }
  return true;
}

bool suFxConvolution::processBlock() {
  if (!blocksPrepared()) return refuseBlock();
  // Publish the bank before using it, then make sure it is still the
  // active one: a rebuild that switched in between sees busyBank and waits,
  // or this block moves to the new bank.
  int bank = activeBank.load();
  busyBank.store(bank);
  for (int now = activeBank.load(); now != bank; now = activeBank.load()) {
    bank = now;
    busyBank.store(bank);
  }
  const int n = blockFrames;
  suDspConvolver* bankConv = convolverBanks[bank];
  if (channels == 2) {
    for (int c = 0; c < 2; ++c) bankConv[c].process2(outputs[c], inputs[c], inputs[1 - c], n);
  } else if (channels == 1) {
    bankConv[0].process(outputs[0], inputs[0], n);
  }
  busyBank.store(-1);
  return true;
}

suDspConvolver* suFxConvolution::standbyConvolver(int channel) {
  if (channel < 0 || channel > 1) return nullptr;
  return &convolverBanks[1 - activeBank.load()][channel];
}

suDspConvolver* suFxConvolution::activeConvolver(int channel) {
  if (channel < 0 || channel > 1) return nullptr;
  return &convolverBanks[activeBank.load()][channel];
}
