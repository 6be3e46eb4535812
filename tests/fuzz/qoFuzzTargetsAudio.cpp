// Fuzz targets of the audio library: the WAVE file reader; and the WAVE
// export's settings files.
#include <windows.h>

#include <cstring>
#include <string>

#include "qoFuzzTarget.h"
#include "qoFuzzTargetRows.h"
#include "qoStr.h"
#include "qocWaveExportSettings.h"
#include "sampleType.h"
#include "waveBuffer.h"
#include "waveOpContext.h"
#include "waveRiffReader.h"
#include "waveRiffResult.h"
#include "waveRiffWriter.h"

namespace {

std::string waveFuzzLe(unsigned long long v, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += (char)((v >> (8 * i)) & 0xFF);
  return s;
}

// frames frames of code, every byte different from its neighbours.
void waveFuzzFill(waveBuffer& buffer, int frames, double rate, int code) {
  waveOpContext ctx;
  buffer.setFormat(rate, code);
  buffer.resizeTo(ctx, frames);
  for (int i = 0; i < buffer.byteSize; ++i) buffer.data[i] = (unsigned char)(i * 37 + 11);
  // Float samples kept finite and small: the low bytes vary, the top ones not.
  if (!sampleTypeIsInteger(code)) {
    const int width = sampleTypeBits(code) / 8;
    for (int i = width - 1; i < buffer.byteSize; i += width) buffer.data[i] = 0x3E;
  }
}

// The format body's size, channels, rate, block align and bits, the RIFF
// size and the data size after a body of bodySize bytes.
std::vector<qoFuzzField> waveFuzzFields(int bodySize) {
  return {{4, 4}, {16, 4}, {22, 2}, {24, 4}, {32, 2}, {34, 2}, {24 + bodySize, 4}};
}

// Files of our writer in five layouts (integer with the 16-byte body, float
// with the 18-byte one, an 8-bit one of odd size), and two it does not
// write, byte by byte from the RIFF layout: an odd "LIST" chunk before the
// data, and an extensible record with a "fact" chunk.
bool waveSeeds(std::vector<qoFuzzSeed>& seeds) {
  struct Layout {
    int code;
    int frames;
    double rate;
  } layouts[] = {{2, 40, 22050.0}, {7, 25, 44100.0}, {9, 12, 48000.0}, {1, 101, 8000.0}, {5, 9, 96000.0}};
  std::string path = qoFuzzScratch("seed.wav");
  for (const Layout& l : layouts) {
    waveBuffer buffer;
    waveFuzzFill(buffer, l.frames, l.rate, l.code);
    waveRiffWriter writer;
    if (writer.writeBuffer(path.c_str(), buffer) != waveRiffOk) return false;
    seeds.push_back(qoFuzzSeed{qoTestReadFile(path), waveFuzzFields(sampleTypeIsInteger(l.code) ? 16 : 18)});
  }
  std::string fmt16 = waveFuzzLe(1, 2) + waveFuzzLe(2, 2) + waveFuzzLe(44100, 4) + waveFuzzLe(176400, 4) +
                      waveFuzzLe(4, 2) + waveFuzzLe(16, 2);
  std::string data(64, '\x21');
  std::string listed = "WAVEfmt " + waveFuzzLe(16, 4) + fmt16 + "LIST" + waveFuzzLe(7, 4) + "INFOabc" +
                       std::string(1, '\0') + "data" + waveFuzzLe(data.size(), 4) + data;
  seeds.push_back(qoFuzzSeed{"RIFF" + waveFuzzLe(listed.size(), 4) + listed,
                             {{4, 4}, {16, 4}, {22, 2}, {34, 2}, {40, 4}, {56, 4}}});
  std::string ext = waveFuzzLe(0xFFFE, 2) + waveFuzzLe(2, 2) + waveFuzzLe(44100, 4) + waveFuzzLe(264600, 4) +
                    waveFuzzLe(6, 2) + waveFuzzLe(24, 2) + waveFuzzLe(22, 2) + waveFuzzLe(24, 2) + waveFuzzLe(3, 4) +
                    std::string("\x01\0\0\0\0\0\x10\0\x80\0\0\xAA\0\x38\x9B\x71", 16);
  std::string extended = "WAVEfmt " + waveFuzzLe(ext.size(), 4) + ext + "fact" + waveFuzzLe(4, 4) +
                         waveFuzzLe(10, 4) + "data" + waveFuzzLe(60, 4) + std::string(60, '\x42');
  seeds.push_back(qoFuzzSeed{"RIFF" + waveFuzzLe(extended.size(), 4) + extended,
                             {{4, 4}, {16, 4}, {22, 2}, {34, 2}, {36, 2}, {64, 4}, {76, 4}}});
  return true;
}

// Accepted: a whole buffer of a known layout, no larger than the file.
// Refused: one of the reader's codes, the buffer as it was before (the
// checks come before anything changes), and a good file reads into it
// afterwards.
qoFuzzAnswer waveRead(const std::string& path, const std::string& bytes, const std::string& goodPath) {
  waveBuffer buffer;
  waveFuzzFill(buffer, 3, 32000.0, 9);
  const std::string before((const char*)buffer.data, buffer.byteSize);
  waveRiffReader reader;
  const int code = reader.readFile(path.c_str(), buffer);
  if (code == waveRiffOk) {
    const bool whole = sampleTypeFrameBytes(buffer.typeCode) > 0 && buffer.sampleRate >= 1.0 &&
                       buffer.byteSize == buffer.frameCount * sampleTypeFrameBytes(buffer.typeCode) &&
                       buffer.byteSize <= (long long)bytes.size() && (buffer.data == nullptr) == (buffer.byteSize == 0);
    return whole ? qoFuzzAccepted : qoFuzzBroken;
  }
  if (code != waveRiffReadFailed && code != waveRiffNotWave) return qoFuzzBroken;
  if (buffer.typeCode != 9 || buffer.sampleRate != 32000.0 ||
      std::string((const char*)buffer.data, buffer.byteSize) != before)
    return qoFuzzBroken;
  return reader.readFile(goodPath.c_str(), buffer) == waveRiffOk ? qoFuzzRefused : qoFuzzBroken;
}

}  // namespace

// ---- The WAVE export's settings files
namespace {

// A file of our writer, and a version-0 file byte by byte from its layout.
bool waveSettingsSeeds(std::vector<qoFuzzSeed>& seeds) {
  std::string path = qoFuzzScratch("seed.prs");
  qocWaveExportSettings settings;
  settings.sampleRate = 48000;
  settings.bits = 24;
  settings.leadingSeconds = 2;
  settings.highAccuracy = 0;
  if (!settings.saveFile(path.c_str())) return false;
  // The length, rate, bits, leading and trailing seconds.
  seeds.push_back(qoFuzzSeed{qoTestReadFile(path), {{16, 4}, {21, 4}, {25, 1}, {26, 4}, {30, 4}}});
  std::string rate(8, '\0');
  const double value = 22050.0;
  memcpy(&rate[0], &value, 8);
  seeds.push_back(qoFuzzSeed{std::string("QOMV-SAVE-WAVE") + '\0' + '\0' + rate + '\x08' + waveFuzzLe(1, 4) +
                                 waveFuzzLe(3, 4),
                             {{24, 1}, {25, 4}, {29, 4}}});
  return true;
}

// Accepted: a rate and a depth the export offers, and a block to render
// in. Refused: exactly the defaults, and a good file reads afterwards.
qoFuzzAnswer waveSettingsRead(const std::string& path, const std::string&, const std::string& goodPath) {
  qocWaveExportSettings settings;
  if (settings.loadFile(path.c_str())) {
    const bool usable = qocWaveExportSettings::offersRate(settings.sampleRate) &&
                        qocWaveExportSettings::offersBits(settings.bits) && settings.blockFrames > 0 &&
                        settings.channels == 2;
    return usable ? qoFuzzAccepted : qoFuzzBroken;
  }
  qocWaveExportSettings defaults;
  if (settings.sampleRate != defaults.sampleRate || settings.bits != defaults.bits ||
      settings.leadingSeconds != defaults.leadingSeconds || settings.trailingSeconds != defaults.trailingSeconds ||
      settings.highAccuracy != defaults.highAccuracy || settings.blockFrames != defaults.blockFrames)
    return qoFuzzBroken;
  return settings.loadFile(goodPath.c_str()) ? qoFuzzRefused : qoFuzzBroken;
}

}  // namespace
// ---- end of the WAVE export's settings files

void qoFuzzAddAudioTargets(std::vector<qoFuzzTarget>& targets) {
  // The samples are read once into the buffer, at most the file's size.
  targets.push_back({"WAVE reader", waveSeeds, waveRead, nullptr, 2, 64 << 10});
  // The stored length is checked against the file before the record is read.
  targets.push_back({"WAVE export settings", waveSettingsSeeds, waveSettingsRead, nullptr, 2, 64 << 10});
}
