/*
 * Reads a workstation record of any supported version into the workstation bound by
 * setWorkstation. readWorkstation resets the channels, reads the version byte and hands versions 0
 * to 5 to a method for their form; newer ones it reads itself. The fields go straight into the
 * workstation as they arrive, so an error leaves it partly filled, and a caller that must keep the
 * old state needs a scratch workstation. Nested readers may accept a stream that has run out,
 * which is why cutShort stands between the steps.
 */
#include "suWsReader.h"

#include "qoMemReader.h"
#include "qoTrace.h"
#include "suTemperament.h"
#include "suWs.h"

static const char* const kWsReaderTag = "suWsReader";

// The nested readers answer 0 for what a failed stream gives them (zero
// counts), so a record cut short is caught after each step.
static int cutShort(const qoMemReader& in, int line) {
  if (!in.failed) return 0;
  traceLog("E:%s:%d\n", kWsReaderTag, line);
  return suCodec::kDamaged;
}

// A flag byte; when it is set, the workstation's performance items.
static int readFlaggedItems(suWsReader& reader, qoMemReader& in) {
  // The flag is tested for a cut before it is used, so a missing byte is reported as damage
  // instead of passing for a record without items.
  int flag = in.readUInt8();
  int result = cutShort(in, __LINE__);
  if (result == 0 && flag != 0)
    result = reader.objReader.readPerfItemList(&in, reader.workstation->perfItems, nullptr);
  return result;
}

// The instrument references, the old slots and the old groups that
// records before version 4 end with.
static int readLegacyBlocks(suWsReader& reader, qoMemReader& in) {
  int result = reader.readInstRefBlock(in);
  if (result == 0) result = reader.readOldSlotBlock(in);
  if (result == 0) result = reader.readOldGroupBlock(in);
  if (result == 0) result = cutShort(in, __LINE__);
  return result;
}

// With no workstation set, readWorkstation answers 10013 until setWorkstation has bound one.
suWsReader::suWsReader() : keepInstruments(0), status(nullptr), workstation(nullptr), instList(nullptr) {}

suWsReader::~suWsReader() { clearSlots(); }

// Versions 4 and 5: effect sets 1 and 3, then the flagged items. They lack the legacy blocks of
// older records, and version 4 alone ends with a temperament.
int suWsReader::readWorkstationV4(qoMemReader& in, int version) {
  suWsServices* services = workstation->services();
  int result = fxReader.readWsFxSet1(&in, services);
  if (result == 0) result = fxReader.readWsFxSet3(&in, services);
  if (result == 0) result = cutShort(in, __LINE__);
  if (result == 0) result = readFlaggedItems(*this, in);
  if (result != 0) return result;
  if (version == 4) {
    // A temperament this version carried and nothing uses any more.
    suTemperament dropped;
    // Still read in full, so the stream ends up behind it and a damaged one fails the record.
    result = readTemperament(in, dropped);
  }
  return result;
}

// Versions 2 and 3: the same start as version 4, followed by the legacy blocks. Slots kept from an
// earlier read are cleared first.
int suWsReader::readWorkstationV2(qoMemReader& in, int version) {
  clearSlots();
  suWsServices* services = workstation->services();
  int result = fxReader.readWsFxSet1(&in, services);
  if (result == 0) result = fxReader.readWsFxSet3(&in, services);
  if (result == 0) result = cutShort(in, __LINE__);
  if (result == 0) result = readFlaggedItems(*this, in);
  if (result == 0) result = readLegacyBlocks(*this, in);
  // Version 3 adds a temperament at the very end, and this one is kept, as the workstation's
  // first.
  if (result == 0 && version == 3) result = readTemperament(in, workstation->temperaments[0]);
  return result;
}

// Version 1 has effect set 1 but no set 3; reading a set 3 here would consume the bytes of the
// item flag and what follows.
int suWsReader::readWorkstationV1(qoMemReader& in) {
  int result = fxReader.readWsFxSet1(&in, workstation->services());
  if (result == 0) result = cutShort(in, __LINE__);
  if (result == 0) result = readFlaggedItems(*this, in);
  if (result == 0) result = readLegacyBlocks(*this, in);
  return result;
}

int suWsReader::readWorkstationV0(qoMemReader& in) {
  int result = fxReader.readWsFxSet1(&in, workstation->services());
  if (result == 0) result = cutShort(in, __LINE__);
  // The items follow without a flag byte.
  if (result == 0) result = objReader.readPerfItemList(&in, workstation->perfItems, nullptr);
  if (result == 0) result = readLegacyBlocks(*this, in);
  return result;
}

// Reads all 13 numbers, the reference and twelve offsets, and checks them before the first setter
// runs, so a cut or non-finite record leaves the temperament unchanged. recompute comes last
// because it must see the complete set.
int suWsReader::readTemperament(qoMemReader& in, suTemperament& temperament) {
  in.readUInt8();  // version: one form
  double reference = in.readDouble();
  double offsets[12];
  for (double& offset : offsets) offset = in.readDouble();
  int result = cutShort(in, __LINE__);
  if (result == 0) result = checkFinite(reference);
  for (int i = 0; i < 12 && result == 0; ++i) result = checkFinite(offsets[i]);
  if (result != 0) return result;
  temperament.setReference(reference);
  for (int i = 0; i < 12; ++i) temperament.setOffset(i, offsets[i]);
  temperament.recompute();
  return 0;
}

int suWsReader::setWorkstation(qoWinStatus* window, suWs* ws) {
  status = window;
  workstation = ws;
  // Points into the workstation's own list, so it must be rebound whenever the workstation
  // changes.
  instList = ws ? &ws->openInstruments : nullptr;
  // Starts each binding with an empty list, so entries from an earlier workstation do not carry
  // over.
  missing.deleteAll();
  return 0;
}

int suWsReader::readWorkstation(qoMemReader& in) {
  if (!workstation) {
    traceLog("E:%s:%d\n", kWsReaderTag, __LINE__);
    return 10013;
  }
  // Happens before the version byte is read, so even an empty stream leaves the channels reset.
  workstation->resetChannels();
  int version = in.readUInt8();
  int result = cutShort(in, __LINE__);
  if (result != 0) return result;
  // Tested from the newest form down: 5 and 4 go to readWorkstationV4, 3 and 2 to
  // readWorkstationV2, then 1 and 0 to their own methods.
  if (version <= 5) {
    if (version >= 4) return readWorkstationV4(in, version);
    if (version >= 2) return readWorkstationV2(in, version);
    return version == 1 ? readWorkstationV1(in) : readWorkstationV0(in);
  }
  // Versions 8 and 9 differ only in the position counts the set records
  // carry themselves.
  suWsServices* services = workstation->services();
  result = fxReader.readWsFxSet1(&in, services);
  // Set 2 lies between sets 1 and 3 and is absent from the older forms above.
  if (result == 0) result = fxReader.readWsFxSet2(&in, services);
  if (result == 0) result = fxReader.readWsFxSet3(&in, services);
  if (result == 0) result = cutShort(in, __LINE__);
  if (result != 0) return result;
  int toneFlag = in.readUInt8();
  result = cutShort(in, __LINE__);
  // A flag of 2 brings the sweep and the performance mode ahead of the items, 1 brings the items
  // alone, and another value brings none of them.
  if (result == 0 && toneFlag == 2) {
    result = objReader.readSweep(&in, workstation->sweep);
    if (result == 0) result = objReader.readPerfMode(&in, workstation->perfMode);
  }
  if (result == 0 && (toneFlag == 1 || toneFlag == 2))
    result = objReader.readPerfItemList(&in, workstation->perfItems, nullptr);
  if (result != 0) return result;
  // Versions 6 and 7 store neither number, so they get factor 1.0 and attenuation 0.0 rather than
  // keeping the workstation's earlier values.
  double level = 1.0, attenuation = 0.0;
  if (version >= 8) {
    level = in.readDouble();
    attenuation = in.readDouble();
    result = cutShort(in, __LINE__);
    if (result == 0) result = checkFinite(level);
    if (result != 0) return result;
  }
  // Assigned last, so a record that fails anywhere above leaves the level and the attenuation as
  // they were.
  workstation->levelFactor = level;
  workstation->setAttenuation(attenuation);
  return 0;
}
