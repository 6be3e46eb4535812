#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "qoByteBuffer.h"
#include "qoMemReader.h"
#include "qoWinStatus.h"
#include "qoaSettings.h"
#include "qocBar.h"
#include "qocBracket.h"
#include "qocDrumDef.h"
#include "qocItem.h"
#include "qocItemFactory.h"
#include "qocPartBar.h"
#include "qocPartSound.h"
#include "qocPartDrum.h"
#include "qocPartNormal.h"
#include "qocPartSoundMidi.h"
#include "qocPartSoundRef.h"
#include "qocPartSoundSu.h"
#include "qocScore.h"
#include "qocScorePosition.h"
#include "qocVariation.h"
#include "qofPrintLayoutCodec.h"
#include "qofScorePayloadReader.h"
#include "qofScorePayloadWriter.h"
#include "suObjReader.h"
#include "suObjWriter.h"
#include "suRack.h"

namespace {

std::string payloadOf(const qoByteBuffer& out) {
  return std::string((const char*)out.data, out.size);
}

// Little-endian fields for payloads built by hand.
struct PayloadBytes {
  std::string s;
  PayloadBytes& u8(int v) { s += (char)(v & 0xFF); return *this; }
  PayloadBytes& u16(int v) { return u8(v).u8(v >> 8); }
  PayloadBytes& u32(unsigned int v) { return u16(v & 0xFFFF).u16(v >> 16); }
  PayloadBytes& text(const std::string& t) { u8((int)t.size()); s += t; return *this; }
  PayloadBytes& raw(const std::string& t) { s += t; return *this; }
  PayloadBytes& dbl(double v) {
    qoByteBuffer b;
    b.appendDouble(v);
    return raw(payloadOf(b));
  }
};

class qofScorePayloadTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(qoaSettings::createGlobal());
    ASSERT_TRUE(qocItemFactory::createGlobal());
    ASSERT_TRUE(suRack::createGlobal());
    score = new qocScore();
  }
  void TearDown() override {
    delete score;
    suRack::destroyGlobal();
    qocItemFactory::destroyGlobal();
    qoaSettings::destroyGlobal();
  }

  // Writes score; 0 or the writer's code, the payload in out.
  static int write(qocScore* source, std::string& out) {
    qoByteBuffer buffer;
    qofScorePayloadWriter writer;
    int result = writer.writeScorePayload(buffer, source);
    out = payloadOf(buffer);
    return result;
  }
  static int read(const std::string& payload, qocScore* target) {
    target->reset();
    qoMemReader in(payload.data(), (int)payload.size());
    qofScorePayloadReader reader(nullptr);
    return reader.readScore(in, target);
  }

  // A score with every part kind, every stored item kind, span items,
  // position records, both kinds of sound setting, variations, drums,
  // brackets, a temperament and a print layout of its own.
  void buildFullScore() {
    score->title = "題名";
    score->composer = "composer";
    score->titleMode = 2;
    score->key = -3;
    score->repeatAnswer = "A.B.A";
    score->syllableAlignment = 1;
    score->temperament.name = "meantone";
    score->temperament.cents[4] = -13.7;
    score->temperament.muls[7] = 3;
    score->temperament.divs[7] = 2;
    score->temperament.hz = 415.0;
    score->printLayout.reset();

    qocPartSoundMidi* midi = new qocPartSoundMidi();
    midi->name = "Piano";
    midi->pitch = -12;
    midi->moduleRef.name = "GM";
    midi->moduleRef.port = 1;
    midi->moduleRef.channel = 9;
    midi->fixedKey.set(36);
    score->midiSettings.append(midi);
    qocPartSoundSu* builtin = new qocPartSoundSu();
    builtin->name = "Strings";
    builtin->velocityCorrection = -20;
    builtin->builtinSelection = 17;
    builtin->instrumentValue = -3;
    score->builtinSettings.append(builtin);
    suRack* rack = suRack::instance();
    rack->name = "ホール";
    rack->workstation.levelFactor = 0.75;
    rack->workstation.setMasterVolume(-0.5);

    ASSERT_NE(score->appendPart(1), nullptr);
    qocPartNormal* normal = static_cast<qocPartNormal*>(score->appendPart(2));
    qocPartDrum* drum = static_cast<qocPartDrum*>(score->appendPart(3));
    ASSERT_TRUE(normal && drum);
    normal->name = "Violin";
    normal->transpositionValue = -2;
    normal->lyricLines = 3;
    normal->sound.midiSetting = midi;
    normal->sound.suSetting = builtin;
    qocVariation* variation = new qocVariation();
    variation->partVariation = "pizz";
    variation->noteHead = 3;
    variation->soundVariation = "pizzicato";
    variation->sound.suSetting = builtin;
    normal->variations.add(variation);
    qocDrumDef* snare = new qocDrumDef();
    snare->name = "Snare";
    snare->row = -1;
    snare->head = 2;
    snare->direction = 1;
    snare->ornament = 1;
    snare->ornamentSide = 2;
    snare->sound.midiSetting = midi;
    snare->variationNameValue = "rim";
    drum->drums.append(snare);

    qocBar* head = new qocBar();
    head->kind = 1;
    head->length = 8;
    score->bars.append(head);
    qocBar* counted = new qocBar();
    counted->length = 50;
    counted->rightBarLine = 4;
    score->bars.append(counted);
    for (int i = 0; i < score->parts.count(); ++i) {
      qocPart* part = score->parts.get(i);
      part->appendBar();
      part->appendBar();
    }
    qocItemFactory* factory = qocItemFactory::instance();
    qocPartBar* bar = normal->bar(1);
    for (int type = 1; type <= 67; ++type) {
      if (encodeKind(type) == 0) continue;
      qocItem* item = factory->createByCode(type);
      if (!item) continue;
      item->startPos = type;
      item->startRow = type % 7 - 3;
      bar->addItem(item);
      ++itemCount;
    }
    for (int type : {51, 53, 54, 56, 60}) {
      qocItem* span = factory->createByCode(type);
      ASSERT_NE(span, nullptr);
      span->startBar = 1;
      span->startPos = 4;
      span->endBar = 1;
      span->endPos = 40;
      span->endRow = 2;
      normal->spanItems.append(span);
    }
    qocScorePosition* lyric = new qocScorePosition();
    lyric->startBar = 1;
    lyric->endBar = 1;
    lyric->cursorBar = 1;
    lyric->startTick = 12;
    lyric->endTick = 30;
    lyric->setText("ら");
    bar->lyrics.append(lyric);

    score->brackets.add(new qocBracket("Strings", "Str.", 1, 2, 2, 1));
  }
  static int encodeKind(int type) {
    qofCodec codec;
    return codec.encodeItemKind(type);
  }

  qocScore* score = nullptr;
  int itemCount = 0;
};

TEST_F(qofScorePayloadTest, FullScoreRoundTripsToTheSameBytesButTheSaveTime) {
  buildFullScore();
  std::string first;
  ASSERT_EQ(write(score, first), 0);
  EXPECT_EQ(score->saveTime.length(), 14);
  // The sound sections fill the global rack again.
  suRack* rack = suRack::instance();
  rack->name = "";
  rack->workstation.levelFactor = 1.0;
  rack->workstation.setMasterVolume(0.0);
  qocScore* loaded = new qocScore();
  ASSERT_EQ(read(first, loaded), 0);
  std::string second;
  ASSERT_EQ(write(loaded, second), 0);
  ASSERT_EQ(first.size(), second.size());
  // Version byte, length byte, then the 14 characters of the save time.
  size_t differ = 16;
  while (differ < first.size() && first[differ] == second[differ]) ++differ;
  std::string around;
  for (size_t i = differ >= 24 ? differ - 24 : 0; i < differ + 8 && i < first.size(); ++i) {
    char hex[4];
    snprintf(hex, sizeof hex, "%02x ", (unsigned char)first[i]);
    around += hex;
  }
  EXPECT_EQ(differ, first.size()) << "first difference after: " << around;
  EXPECT_EQ(first.substr(0, 2), second.substr(0, 2));

  ASSERT_EQ(loaded->parts.count(), 3);
  qocPartNormal* normal = static_cast<qocPartNormal*>(loaded->parts.get(1));
  EXPECT_EQ(normal->transpositionValue, -2);
  EXPECT_EQ(normal->bar(1)->items.count(), itemCount);
  EXPECT_EQ(normal->spanItems.count(), 5);
  EXPECT_EQ(normal->sound.midiSetting, loaded->midiSettings.get(0));
  EXPECT_EQ(normal->sound.suSetting, loaded->builtinSettings.get(0));
  EXPECT_EQ(std::string(normal->variations.at(0)->soundVariation.text()), "pizzicato");
  EXPECT_EQ(loaded->key, -3);
  EXPECT_DOUBLE_EQ(loaded->temperament.cents[4], -13.7);
  EXPECT_EQ(loaded->brackets.count(), 1);
  EXPECT_EQ(loaded->bars.get(1)->rightBarLine, 4);
  EXPECT_STREQ(rack->name.text(), "ホール");
  EXPECT_EQ(rack->workstation.levelFactor, 0.75);
  EXPECT_EQ(rack->workstation.masterVolume(), -0.5);
  qocPartSoundSu* builtin = static_cast<qocPartSoundSu*>(loaded->builtinSettings.get(0));
  EXPECT_EQ(builtin->builtinSelection, 17);
  EXPECT_EQ(builtin->instrumentValue, -3);
  delete loaded;
}

// The score's rack section is the sound-environment block (version 0, then
// the workspace block with the workstation's record and its tone set-up),
// followed by the score's workstation section (version 1, then the
// workstation's spectrum set).
TEST_F(qofScorePayloadTest, SoundSectionsAreTheWorkspaceBlockAndTheSpectrumSet) {
  suWs& ws = suRack::instance()->workstation;
  suRack::instance()->name = "Hall";
  ws.clearAuxEffects();  // the defaults a rack starts with
  ws.spectrum.setBits(11);
  qoByteBuffer out;
  qofScorePayloadWriter writer;
  ASSERT_EQ(writer.writeSoundRack(out, true), 0);
  ASSERT_EQ(writer.writeWorkstation(out), 0);
  // Version 1, record 9, the three effect sets with every place empty, the
  // tone set-up, level and attenuation.
  qoByteBuffer tones, spectrum;
  suObjWriter objects;
  objects.writeSweep(&tones, ws.sweep);
  objects.writePerfMode(&tones, ws.perfMode);
  objects.writePerfItemList(&tones, ws.perfItems, nullptr);
  objects.writeSpectrumSet(&spectrum, ws.spectrum);
  PayloadBytes workstation;
  workstation.u8(1).u8(9);
  for (int places : {3, 8, 8}) {
    workstation.u8(0).u8(places);
    for (int i = 0; i < places; ++i) workstation.u8(0);
  }
  workstation.u8(2).raw(payloadOf(tones)).dbl(1.0).dbl(0.0);
  PayloadBytes expected;
  expected.u8(0).u8(3).u8(0).u8(0).u16(0).u8(0).u16(0).u8(0).text("Hall").u8(1).raw(workstation.s);
  expected.u8(1).raw(payloadOf(spectrum));
  EXPECT_EQ(payloadOf(out), expected.s);
}

// Section 4 of version 1 brings the spectrum set back; version 0, a second
// workstation part as scores held it before, still reads.
TEST_F(qofScorePayloadTest, WorkstationSectionReadsBothVersions) {
  suWs& ws = suRack::instance()->workstation;
  ws.spectrum.setSensitivity(0.375);
  ws.spectrum.setBits(9);
  ws.spectrum.widthCode = 5;
  ws.spectrum.updateWidth();
  ws.spectrum.setRangeStart(1200);
  ws.spectrum.setReferenceHz(415.0);
  ws.spectrum.setPitch(-0.5);
  ws.spectrum.pitchOn = 1;
  ws.spectrum.logAxis = 1;
  ws.spectrum.logPosition = 2.25;
  ws.spectrum.engines[0].enabled = false;
  ws.spectrum.engines[1].inputLevel = -0.5;
  qoByteBuffer out;
  qofScorePayloadWriter writer;
  ASSERT_EQ(writer.writeWorkstation(out), 0);
  std::string section = payloadOf(out);

  ws.spectrum.reset();
  qoMemReader in(section.data(), (int)section.size());
  qofScorePayloadReader reader(nullptr);
  ASSERT_EQ(reader.readWorkstation(in), 0);
  EXPECT_EQ(in.position, (int)section.size());
  EXPECT_EQ(ws.spectrum.sensitivity, 0.375);
  EXPECT_EQ(ws.spectrum.bits, 9);
  EXPECT_EQ(ws.spectrum.widthCode, 5);
  EXPECT_EQ(ws.spectrum.rangeStart, 1200);
  EXPECT_EQ(ws.spectrum.referenceHz, 415.0);
  EXPECT_EQ(ws.spectrum.pitch, -0.5);
  EXPECT_EQ(ws.spectrum.pitchOn, 1);
  EXPECT_EQ(ws.spectrum.logAxis, 1);
  EXPECT_EQ(ws.spectrum.logPosition, 2.25);
  EXPECT_FALSE(ws.spectrum.engines[0].enabled);
  EXPECT_EQ(ws.spectrum.engines[1].inputLevel, -0.5);
  qoByteBuffer again;
  ASSERT_EQ(writer.writeWorkstation(again), 0);
  EXPECT_EQ(payloadOf(again), section);

  // Version 0: byte 1, then a workstation record of version 8.
  PayloadBytes old;
  old.u8(0).u8(1).u8(8).u8(0).u8(3).u8(0).u8(0).u8(0);
  for (int set = 0; set < 2; ++set) old.u8(0).u8(7).raw(std::string(7, '\0'));
  old.u8(0).dbl(0.625).dbl(-0.375);
  qoMemReader oldIn(old.s.data(), (int)old.s.size());
  ASSERT_EQ(reader.readWorkstation(oldIn), 0);
  EXPECT_EQ(oldIn.position, (int)old.s.size());
  EXPECT_EQ(ws.levelFactor, 0.625);
  EXPECT_EQ(ws.masterVolume(), -0.375);
}

// Hand-made sound sections the rack cannot take, and a rack missing.
TEST_F(qofScorePayloadTest, SoundSectionsRefuseWhatTheRackCannotTake) {
  PayloadBytes goodWorkstation;
  goodWorkstation.u8(0).u8(1).u8(8).u8(0).u8(0).u8(0).u8(0).u8(0).u8(0).u8(0).dbl(1.0).dbl(0.0);
  PayloadBytes emptyRack;
  emptyRack.u8(0).u8(3).u8(0).u8(0).u16(0).u8(0).u16(0).u8(0).text("").u8(0);
  // A module no definition is loaded for (the rack loads none yet).
  PayloadBytes moduleRack;
  moduleRack.u8(0).u8(3).u8(0).u8(0).u16(1).u8(0).text("SC-88").u8(0).text("A").u8(0);
  moduleRack.u8(0).u16(0).u8(0).text("").u8(0);
  // An effect of no known type in the first set of a version-0 section.
  PayloadBytes oldWorkstation;
  oldWorkstation.u8(0).u8(1).u8(8).u8(0).u8(3).u8(2).u8(1).u16(999).u16(0).text("nobody").text("none").text("");
  oldWorkstation.u8(0).u8(0).u8(0);
  // The spectrum set of a version-1 section, whole and cut.
  qoByteBuffer spectrumBytes;
  suObjWriter().writeSpectrumSet(&spectrumBytes, suRack::instance()->workstation.spectrum);
  PayloadBytes spectrum;
  spectrum.u8(1).raw(payloadOf(spectrumBytes));
  struct Case {
    const char* name;
    std::string sections;
    int result;
  } cases[] = {
      {"module", moduleRack.s + goodWorkstation.s, 17},
      {"old workstation", emptyRack.s + oldWorkstation.s, 27},
      {"workstation cut", emptyRack.s + goodWorkstation.s.substr(0, 10), 11},
      {"spectrum set cut", emptyRack.s + spectrum.s.substr(0, 12), 11},
  };
  for (const Case& c : cases) {
    qoByteBuffer out;
    qofScorePayloadWriter writer;
    writer.writeSaveTime(out, score);
    out.appendUInt8(3);
    std::string payload = payloadOf(out) + c.sections;
    qocScore* target = new qocScore();
    EXPECT_EQ(read(payload, target), c.result) << c.name;
    delete target;
  }

  std::string payload;
  ASSERT_EQ(write(score, payload), 0);
  suRack::destroyGlobal();
  EXPECT_EQ(read(payload, score), 17);
  std::string none;
  EXPECT_EQ(write(score, none), 17);
}

// A setting stored as built-in that is not the built-in class has no
// instrument the codec could write.
TEST_F(qofScorePayloadTest, ABuiltInSettingWithoutItsClassFailsWith26) {
  qocPartSound* plain = new qocPartSound();
  plain->kind = 2;
  score->builtinSettings.append(plain);
  std::string payload;
  EXPECT_EQ(write(score, payload), 26);
}


// Every cut of a good payload ends inside some section: refused with 11.
TEST_F(qofScorePayloadTest, EveryCutPayloadIsRefusedWith11) {
  buildFullScore();
  std::string payload;
  ASSERT_EQ(write(score, payload), 0);
  qocScore* target = new qocScore();
  for (size_t cut = 0; cut < payload.size(); cut += (cut < 400 ? 1 : 7)) {
    ASSERT_EQ(read(payload.substr(0, cut), target), 11) << "cut at " << cut;
  }
  delete target;
}

TEST_F(qofScorePayloadTest, FailedWriteKeepsTheSaveTimeAndCounts) {
  buildFullScore();
  score->saveTime = "20010203040506";
  for (int i = 0; i < 255; ++i) score->brackets.add(new qocBracket());
  std::string payload;
  EXPECT_EQ(write(score, payload), 16);
  EXPECT_EQ(std::string(score->saveTime.text()), "20010203040506");
}

TEST_F(qofScorePayloadTest, DrumListOf65536EntriesFailsWith16) {
  qocPartDrum* drum = static_cast<qocPartDrum*>(score->appendPart(3));
  for (int i = 0; i < 65536; ++i) drum->drums.drums.append(new qocDrumDef());
  std::string payload;
  EXPECT_EQ(write(score, payload), 16);
}

// The body of a score up to the part list, in the current form.
std::string bodyHead(qocScore* score) {
  qoByteBuffer out;
  qofScorePayloadWriter writer;
  writer.writeSaveTime(out, score);
  out.appendUInt8(3);
  writer.writeSoundRack(out, true);
  writer.writeWorkstation(out);
  writer.writeSoundLists(out, score);
  writer.writeScoreInfo(out, score);
  writer.writeScoreOptions(out, score);
  writer.writeTemperament(out, &score->temperament);
  writer.writePrintLayout(out, &score->printLayout);
  return payloadOf(out);
}

// Counts beyond the bytes left make nothing.
TEST_F(qofScorePayloadTest, CountsPastTheirBytesAreRefusedBeforeAnyEntry) {
  std::string head = bodyHead(score);
  qocScore* target = new qocScore();
  EXPECT_EQ(read(head + PayloadBytes().u8(0).u16(60000).s, target), 11);
  EXPECT_EQ(target->parts.count(), 0);
  // A conductor part whose one bar promises four billion items.
  PayloadBytes part;
  part.u8(0).u16(1).u8(4).u8(1).text("c").text("").u8(1).u8(1).u8(0).u8(0).u8(0).u8(1).u8(2).u16(0);
  part.u8(0).u16(1).u8(1).u32(0xFFFFFFFFu);
  EXPECT_EQ(read(head + part.s, target), 11);
  ASSERT_EQ(target->parts.count(), 1);
  EXPECT_EQ(target->parts.get(0)->bar(0)->items.count(), 0);
  delete target;
}

// Parts, bar list and tail for the older bodies: one conductor part.
std::string conductorParts() {
  PayloadBytes b;
  b.u8(0).u16(1);
  b.u8(0).u8(1).text("cond").text("").u8(1).u8(1).u8(0).u8(0).u8(0).u8(1).u8(2).u16(0);
  b.u8(0).u16(0);     // bars
  b.u8(0).u32(0);     // span items
  b.u8(0);            // conductor section
  b.u8(0).u16(0);     // bar list
  return b.s;
}

std::string olderHead(qocScore* score, int format) {
  qoByteBuffer out;
  qofScorePayloadWriter writer;
  writer.writeSaveTime(out, score);
  out.appendUInt8(format);
  writer.writeSoundRack(out, true);
  writer.writeScoreInfo(out, score);
  out.appendUInt8(0);  // options version 0
  PayloadBytes options;
  options.u8(4).u8(1).u16(96).u8(1).u8(2).u8(1).u16(40);
  out.appendBytes(options.s.data(), (int)options.s.size());
  // Temperament version 0: key, base frequency, whole cents, two texts.
  PayloadBytes t;
  t.u8(0).u8(0xFE).dbl(442.0);
  for (int i = 0; i < 12; ++i) t.u8(i == 3 ? 0xF6 : i);
  t.text("second").text("old");
  out.appendBytes(t.s.data(), (int)t.s.size());
  writer.writePrintLayout(out, &score->printLayout);
  return payloadOf(out);
}

TEST_F(qofScorePayloadTest, OlderBodyFormats) {
  struct Case {
    int format;
    std::string tail;
    int brackets;
    int softSteps;
  } cases[] = {
      {0, "", 1, 3},
      {1, PayloadBytes().u8(0).u8(5).u8(4).u8(30).u8(120).u8(1).u8(0).u8(2).s, 1, 5},
      {2, PayloadBytes().u8(0).u8(5).u8(4).u8(30).u8(120).u8(1).u8(0).u8(1).u8(0).u8(0).s, 0, 5},
  };
  for (const Case& c : cases) {
    qocScore* target = new qocScore();
    target->dynamics.softSteps = 9;
    std::string payload = olderHead(score, c.format) + conductorParts() + c.tail;
    ASSERT_EQ(read(payload, target), 0) << c.format;
    EXPECT_EQ(target->brackets.count(), c.brackets) << c.format;
    EXPECT_EQ(target->dynamics.softSteps, c.softSteps) << c.format;
    EXPECT_EQ(target->defaultTempo.param(1), 96);
    EXPECT_EQ(target->defaultBarLength, 40);
    EXPECT_EQ(target->temperament.storedKey, -2);
    EXPECT_DOUBLE_EQ(target->temperament.cents[3], -10.0);
    EXPECT_EQ(std::string(target->temperament.name.text()), "old");
    EXPECT_EQ(target->midiSettings.count(), 1);  // a default setting was added
    delete target;
  }
}

// A normal part record of the given version in bar-less form.
std::string normalPart(int version, const std::string& section) {
  PayloadBytes b;
  b.u8(version).u8(2).text("vn").text("").u8(1).u8(1).u8(0).u8(0).u8(0).u8(1).u8(2).u16(41);
  b.u8(0).u16(0).u8(0).u32(0).raw(section);
  if (version >= 1) b.u8(0).u8(1);
  if (version >= 2) b.u8(1).u8(0);
  if (version >= 3) b.u8(0);
  return b.s;
}

TEST_F(qofScorePayloadTest, OlderPartRecords) {
  std::string head = bodyHead(score);
  // Version 0 section with an embedded setting of version 3: a MIDI module
  // and a built-in instrument; then dynamics version 0 and no variations.
  PayloadBytes embedded;
  embedded.u8(3).u8(0xFE).u8(0).u8(64).u8(0).u8(0).text("GM").u8(0).u8(3).text("VQS-INST").u8(1).u8(2).u8(0).u8(0);
  PayloadBytes sectionV0;
  sectionV0.u8(0).u8(1).u8(0xFE).u8(0).raw(embedded.s).u8(0).u8(2).u8(2).u8(10).u8(100).u8(0).u8(0).u16(0);
  PayloadBytes sectionV1;
  sectionV1.u8(1).u8(1).u8(0xFE).u8(0).u8(0).u16(0).u16(0).u8(2).u8(1).u8(3).u8(3).u8(16).u8(127).u8(0).u8(0).u16(0);
  for (int version = 0; version <= 3; ++version) {
    qocScore* target = new qocScore();
    std::string parts = PayloadBytes().u8(0).u16(1).s + normalPart(version, version == 0 ? sectionV0.s : sectionV1.s);
    std::string all = head + parts;
    qoMemReader reader(all.data(), (int)all.size());
    qofScorePayloadReader payload(nullptr);
    target->reset();
    // An empty body binds the reader to the target's setting lists.
    qoMemReader none(all.data(), 0);
    payload.readScorePayload(none, target);
    ASSERT_EQ(payload.readSaveTime(reader, target), 0);
    reader.readUInt8();
    ASSERT_EQ(payload.readSoundRack(reader), 0);
    ASSERT_EQ(payload.readWorkstation(reader), 0);
    ASSERT_EQ(payload.readSoundLists(reader, target), 0);
    ASSERT_EQ(payload.readScoreInfo(reader, target), 0);
    ASSERT_EQ(payload.readScoreOptions(reader, target), 0);
    ASSERT_EQ(payload.readTemperament(reader, &target->temperament), 0);
    ASSERT_EQ(payload.readPrintLayout(reader, &target->printLayout), 0);
    ASSERT_EQ(payload.readPartList(reader, target), 0) << version;
    qocPartNormal* part = static_cast<qocPartNormal*>(target->parts.get(0));
    EXPECT_EQ(part->transpositionValue, -2);
    EXPECT_EQ(part->shown2, part->shown) << version;  // below version 4
    if (version == 0) {
      // Soft steps 2 differ from the defaults: the part has dynamics of its own.
      EXPECT_EQ(part->ownDynamics, 1);
      ASSERT_NE(part->sound.midiSetting, nullptr);
      EXPECT_EQ(std::string(static_cast<qocPartSoundMidi*>(part->sound.midiSetting)->moduleRef.name.text()), "GM");
      EXPECT_EQ(part->sound.midiSetting->pitch, -2);
      ASSERT_NE(part->sound.suSetting, nullptr);
      // "VQS-INST" 1, 2: the instrument's number and the value handed to it.
      qocPartSoundSu* builtin = static_cast<qocPartSoundSu*>(part->sound.suSetting);
      EXPECT_EQ(builtin->builtinSelection, 1);
      EXPECT_EQ(builtin->instrumentValue, 2);
    }
    if (version >= 2) { EXPECT_EQ(part->lyricLines, 1); }  // a stored 0 reads as 1
    delete target;
  }
}

TEST_F(qofScorePayloadTest, PositionRecordVersion0TakesItsBar) {
  qocPartBar bar;
  PayloadBytes record;
  record.u8(0).u16(1).u16(240).u8(2);
  qocScorePosition reference;
  qoByteBuffer own;
  reference.save(own);
  record.raw(payloadOf(own));
  qoMemReader in(record.s.data(), (int)record.s.size());
  qofScorePayloadReader reader(nullptr);
  ASSERT_EQ(reader.readPositionRecord(in, &bar, 5), 0);
  ASSERT_EQ(bar.lyrics.count(), 1);
  qocScorePositionBase* read = bar.lyrics.get(0);
  EXPECT_EQ(read->startBar, 5);
  EXPECT_EQ(read->endBar, 5);
  EXPECT_EQ(read->cursorBar, 5);
  EXPECT_EQ(read->endTick, 240);
  EXPECT_EQ(read->cursorTick, 240);
  EXPECT_EQ(read->row, 2);
}

TEST_F(qofScorePayloadTest, APositionOfALaterVersionStopsTheRead) {
  buildFullScore();
  qocScorePosition* marked = new qocScorePosition();
  marked->setAll(0, 4, 0);
  marked->setText("MARKED");
  score->getPart(1)->bar(0)->lyrics.append(marked);
  std::string payload;
  ASSERT_EQ(write(score, payload), 0);
  qocScore* target = new qocScore();
  ASSERT_EQ(read(payload, target), 0);
  // The position's own record: its version, then the text's 4-byte length.
  size_t text = payload.find("MARKED");
  ASSERT_NE(text, std::string::npos);
  ASSERT_EQ(payload[text - 5], 3);
  for (int version : {4, 9}) {
    std::string later = payload;
    later[text - 5] = (char)version;
    // Its items are unknown, so nothing after it could be found: the read
    // fails where the record does instead of misreading what follows.
    EXPECT_EQ(read(later, target), 22) << version;
  }
  delete target;
}

TEST_F(qofScorePayloadTest, OlderDrumEntries) {
  // Embedded setting version 2: a MIDI module named by the module text.
  PayloadBytes embedded;
  embedded.u8(2).u8(0).u8(0).u8(0).u8(0).u8(0).text("").u8(0).u8(0).text("GM").u8(0).u8(9).text("").u8(0).u8(0).u8(1).u8(0).u8(0);
  for (int version = 0; version <= 5; ++version) {
    PayloadBytes entry;
    entry.u8(version).u8(1);
    if (version <= 2) entry.u8(1);
    entry.text("Kick").u8(0xFD).u8(3).u8(1).u8(1);
    if (version >= 3) entry.u8(2);
    if (version <= 3) entry.u8(36);
    if (version == 1 || version == 2) entry.u8(0).u8(0);
    if (version >= 3) entry.raw(std::string(version == 5 ? 4 : 6, '\0'));
    entry.raw(embedded.s);
    if (version == 2) entry.u8(2);
    qocScore* target = new qocScore();
    qoMemReader in(entry.s.data(), (int)entry.s.size());
    qofScorePayloadReader reader(nullptr);
    // Point the reader at the target's lists.
    std::string empty = PayloadBytes().u8(3).s;
    qoMemReader none(empty.data(), 0);
    reader.readScorePayload(none, target);
    qocDrumDef drum;
    ASSERT_EQ(reader.readDrumEntry(in, &drum), 0) << version;
    EXPECT_EQ(std::string(drum.name.text()), "Kick");
    EXPECT_EQ(drum.row, -3);
    EXPECT_EQ(drum.head, 3);
    EXPECT_EQ(drum.direction, -1);
    EXPECT_EQ(drum.ornamentSide, version <= 1 ? 1 : 2);
    ASSERT_NE(drum.sound.midiSetting, nullptr) << version;
    EXPECT_EQ(static_cast<qocPartSoundMidi*>(drum.sound.midiSetting)->moduleRef.channel, 9);
    if (version <= 3) {
      EXPECT_EQ(drum.sound.midiSetting->fixedKey.noteSet, 1);
      EXPECT_EQ(drum.sound.midiSetting->fixedKey.note, 36);
    }
    delete target;
  }
}

TEST_F(qofScorePayloadTest, EmbeddedSettingsKeepTheReferenceFlagAndValue) {
  // Versions 2 and 3 end with the reference's flag and value; 0xC3 and 0x81
  // have their top bit set, so a signed read would show as well.
  struct Case {
    int version;
    int flag;
    int value;
  } cases[] = {{0, 0, 0}, {1, 0, 0}, {2, 0xC3, 0x81}, {3, 0xC3, 0x81}, {3, 0, 255}};
  for (const Case& c : cases) {
    PayloadBytes embedded;
    embedded.u8(c.version).u8(0).u8(0).u8(0).u8(0).u8(0);
    if (c.version >= 3) {
      embedded.text("GM").u8(0).u8(3).text("").u8(0).u8(0).u8(c.flag).u8(c.value);
    } else if (c.version == 0) {
      embedded.text("GM").u8(0).u8(3);  // one name for every kind
    } else {
      embedded.text("").u8(0).u8(0).text("GM").u8(0).u8(3).text("").u8(0).u8(0).u8(1);
      if (c.version >= 2) embedded.u8(c.flag).u8(c.value);
    }
    qocScore* target = new qocScore();
    qofScorePayloadReader reader(nullptr);
    std::string empty = PayloadBytes().u8(3).s;
    qoMemReader none(empty.data(), 0);
    reader.readScorePayload(none, target);
    qocPartNormal part;
    qoMemReader in(embedded.s.data(), (int)embedded.s.size());
    ASSERT_EQ(reader.readEmbeddedSetting(in, &part.sound), 0) << c.version;
    EXPECT_EQ(in.position, in.size) << c.version;
    EXPECT_NE(part.sound.midiSetting, nullptr) << c.version;
    EXPECT_EQ(part.sound.flag, c.flag) << c.version;
    EXPECT_EQ(part.sound.value, c.value) << c.version;
    // A copy of the reference carries them on.
    qocPartSoundRef* copy = part.sound.clone();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->flag, c.flag);
    EXPECT_EQ(copy->value, c.value);
    copy->reset();
    EXPECT_EQ(copy->flag, 0);
    EXPECT_EQ(copy->value, 0);
    delete copy;
    delete target;
  }
}

// The variation record as earlier builds wrote it: the part's name for the
// variation first, the sound variation's name as the second text.
class EarlierVariationWriter : public qofScorePayloadWriter {
public:
  int writeVariation(qoByteBuffer& out, qocVariation* variation) override {
    out.appendUInt8(2);
    out.appendUInt8(variation->enabled);
    out.appendShortString(variation->partVariation);
    int result = writeSoundRef(out, &variation->sound);
    if (result != 0) return result;
    out.appendUInt8(encode22(variation->noteHead));
    out.appendUInt8(encode26(variation->decoration));
    out.appendShortString(variation->soundVariation);
    return 0;
  }
};

struct VariationNames {
  const char* part;
  const char* sound;
  const char* itemText;  // an item of the part's bar, or none
};

// A score whose normal part has one variation per case, and the items.
qocScore* scoreWithVariations(const std::vector<VariationNames>& cases) {
  qocScore* made = new qocScore();
  qocPartNormal* normal = static_cast<qocPartNormal*>(made->appendPart(2));
  if (!normal) return made;
  made->bars.append(new qocBar());
  normal->appendBar();
  for (const VariationNames& c : cases) {
    qocVariation* variation = new qocVariation();
    variation->partVariation = c.part;
    variation->soundVariation = c.sound;
    variation->noteHead = 3;
    normal->variations.add(variation);
    if (c.itemText) {
      qocItem* item = qocItemFactory::instance()->createFromText(c.itemText);
      if (item) normal->bar(0)->addItem(item);
    }
  }
  return made;
}

TEST_F(qofScorePayloadTest, VariationRecordsHoldTheSoundVariationFirst) {
  qocVariation variation;
  variation.enabled = 1;
  variation.partVariation = "pizz";
  variation.soundVariation = "ピチカート";
  variation.noteHead = 3;
  variation.decoration = 1;
  qoByteBuffer out;
  qofScorePayloadWriter writer;
  ASSERT_EQ(writer.writeVariation(out, &variation), 0);
  PayloadBytes expected;
  expected.u8(2).u8(1).text("ピチカート").u8(0).u16(0).u16(0);
  expected.u8(writer.encode22(3)).u8(writer.encode26(1)).text("pizz");
  EXPECT_EQ(payloadOf(out), expected.s);

  // Whole scores: written, read and written again, every name in its place.
  const std::vector<VariationNames> cases = {
      {"pizz", "ピチカート", nullptr}, {"", "", nullptr},           {"legato", "normal", nullptr},
      {"", "staccato", nullptr},        {"x", "", "art\tvar=x"}, {"same", "same", nullptr}};
  qocScore* source = scoreWithVariations(cases);
  std::string first;
  ASSERT_EQ(write(source, first), 0);
  qocScore* loaded = new qocScore();
  ASSERT_EQ(read(first, loaded), 0);
  qocPartNormal* normal = static_cast<qocPartNormal*>(loaded->parts.get(0));
  ASSERT_EQ(normal->variations.count(), (int)cases.size());
  for (size_t i = 0; i < cases.size(); ++i) {
    EXPECT_STREQ(normal->variations.at((int)i)->partVariation.text(), cases[i].part) << i;
    EXPECT_STREQ(normal->variations.at((int)i)->soundVariation.text(), cases[i].sound) << i;
  }
  // Read, the score has its default settings; from then on a save and a
  // read change nothing.
  std::string second;
  ASSERT_EQ(write(loaded, second), 0);
  qocScore* again = new qocScore();
  ASSERT_EQ(read(second, again), 0);
  normal = static_cast<qocPartNormal*>(again->parts.get(0));
  ASSERT_EQ(normal->variations.count(), (int)cases.size());
  for (size_t i = 0; i < cases.size(); ++i) {
    EXPECT_STREQ(normal->variations.at((int)i)->partVariation.text(), cases[i].part) << i;
    EXPECT_STREQ(normal->variations.at((int)i)->soundVariation.text(), cases[i].sound) << i;
  }
  std::string third;
  ASSERT_EQ(write(again, third), 0);
  EXPECT_EQ(third.substr(16), second.substr(16));  // all but the save time
  delete again;
  delete loaded;
  delete source;
}

TEST_F(qofScorePayloadTest, VariationRecordsOfEarlierBuildsReadTheirNamesSwapped) {
  // Each earlier record carries a sign of its order: the part's items select
  // the variation by its first text, or the second text is a sound
  // variation ("normal").
  const std::vector<VariationNames> cases = {{"pizz", "pizzicato", "art\tvar=pizz"},
                                             {"legato", "normal", nullptr},
                                             {"", "normal", nullptr},
                                             {"trem", "", "tr\tlen=32"},
                                             {"ad lib", "", "art\tvar=ad lib"}};
  qocScore* source = scoreWithVariations(cases);
  // The trill selects its variation through its own record.
  qocPartNormal* written = static_cast<qocPartNormal*>(source->parts.get(0));
  for (int i = 0; i < written->bar(0)->items.count(); ++i) {
    qocItem* item = written->bar(0)->items.get(i);
    if (item->typeCode == 28) {
      item->setParam(3, 2);
      item->setParamText(3, "trem");
    }
  }
  qoByteBuffer buffer;
  EarlierVariationWriter earlier;
  ASSERT_EQ(earlier.writeScorePayload(buffer, source), 0);
  std::string old = payloadOf(buffer);
  qocScore* loaded = new qocScore();
  ASSERT_EQ(read(old, loaded), 0);
  qocPartNormal* normal = static_cast<qocPartNormal*>(loaded->parts.get(0));
  ASSERT_EQ(normal->variations.count(), (int)cases.size());
  for (size_t i = 0; i < cases.size(); ++i) {
    EXPECT_STREQ(normal->variations.at((int)i)->partVariation.text(), cases[i].part) << i;
    EXPECT_STREQ(normal->variations.at((int)i)->soundVariation.text(), cases[i].sound) << i;
  }
  // Saved again, they take the present order and read back unchanged.
  std::string now;
  ASSERT_EQ(write(loaded, now), 0);
  qocScore* again = new qocScore();
  ASSERT_EQ(read(now, again), 0);
  qocPartNormal* reread = static_cast<qocPartNormal*>(again->parts.get(0));
  for (size_t i = 0; i < cases.size(); ++i) {
    EXPECT_STREQ(reread->variations.at((int)i)->partVariation.text(), cases[i].part) << i;
    EXPECT_STREQ(reread->variations.at((int)i)->soundVariation.text(), cases[i].sound) << i;
  }
  delete again;
  delete loaded;
  delete source;
}

TEST_F(qofScorePayloadTest, PlaybackModeThreeIsDerivedFromTheSettingsInUse) {
  qofScorePayloadReader reader(nullptr);
  std::string empty;
  qoMemReader none(empty.data(), 0);
  reader.readScorePayload(none, score);
  for (int i = 0; i < 2; ++i) {
    qocPartNormal* part = static_cast<qocPartNormal*>(score->appendPart(2));
    part->sound.midiSetting = score->midiSettings.append(new qocPartSoundMidi());
    part->sound.suSetting = score->builtinSettings.append(new qocPartSoundSu());
  }
  std::string stored = PayloadBytes().u8(0).u8(3).s;
  qoMemReader in(stored.data(), (int)stored.size());
  ASSERT_EQ(reader.readPlaybackMode(in), 0);
  EXPECT_EQ(reader.playbackMode, 2);
}

// A progress window that keeps the texts it was given.
class RecordingStatus : public qoWinStatus {
public:
  bool setBarText(qoStr text) override {
    texts.push_back(text.text());
    return true;
  }
  std::vector<std::string> texts;
};

TEST_F(qofScorePayloadTest, ReadingShowsTheSoundThenTheScoreStage) {
  const std::vector<std::string> stages = {"音源環境を読み込み中・・・", "楽譜を読み込み中・・・"};
  std::string current;
  ASSERT_EQ(write(score, current), 0);
  std::string older = olderHead(score, 1) + conductorParts() +
                      PayloadBytes().u8(0).u8(5).u8(4).u8(30).u8(120).u8(1).u8(0).u8(2).s;
  for (const std::string& payload : {current, older}) {
    RecordingStatus status;
    qocScore* target = new qocScore();
    qoMemReader in(payload.data(), (int)payload.size());
    qofScorePayloadReader reader(&status);
    ASSERT_EQ(reader.readScore(in, target), 0);
    EXPECT_EQ(status.texts, stages);
    delete target;
  }
}

// A score whose rack section holds an old workspace (block version 3,
// workstation record version 2 with one old part slot under the keys 1, 2)
// and whose part names the built-in instrument "VQS-INST" 1, 2: the part's
// player takes the slot's settings, read sections before it.
TEST_F(qofScorePayloadTest, APartNamingAnOldSlotTakesItsSettings) {
  PayloadBytes slotPart;
  // Part record version 0: name, parameters of version 2 (types 4, 5, 6,
  // 7, 8, 9, 10, 14, then 13 .. 38 as stored), no effects, no instrument.
  slotPart.u8(0).text("Cello").u8(2).u8(0).u8(0).u8(100).u8(77).u8(8).u8(9).u8(10).u8(14);
  slotPart.u8(13).u8(17).u8(18).u8(19).u8(20).u8(0).u8(0).u8(0).u8(29).u8(0).u8(35).u8(37).u8(2).u8(2);
  slotPart.u8(0).u8(0).u16(0);
  PayloadBytes rack;
  rack.u8(0).u8(3).u8(0).u8(0).u16(0).u8(0).u16(0).u8(0).text("Old").u8(1);
  rack.u8(1).u8(2);                 // workstation part 1, record version 2
  rack.u8(0).u8(0).u8(0).u8(0);     // effect sets 1 and 3, no positions
  rack.u8(0);                       // no performance items
  rack.u8(0).u8(0).u16(0);          // no instrument references
  rack.u8(0).u8(1).u8(2).u8(0).u8(1).u8(2).raw(slotPart.s);  // one slot
  rack.u8(0).u8(0);                 // no old groups
  qoByteBuffer head;
  qofScorePayloadWriter writer;
  writer.writeSaveTime(head, score);
  head.appendUInt8(3);
  qoByteBuffer tail;
  writer.writeWorkstation(tail);
  writer.writeSoundLists(tail, score);
  writer.writeScoreInfo(tail, score);
  writer.writeScoreOptions(tail, score);
  writer.writeTemperament(tail, &score->temperament);
  writer.writePrintLayout(tail, &score->printLayout);
  PayloadBytes embedded;
  embedded.u8(3).u8(0).u8(0).u8(64).u8(0).u8(0).text("").u8(0).u8(0).text("VQS-INST").u8(1).u8(2).u8(0).u8(0);
  PayloadBytes section;
  section.u8(0).u8(1).u8(0xFE).u8(0).raw(embedded.s).u8(0).u8(2).u8(2).u8(10).u8(100).u8(0).u8(0).u16(0);
  std::string all = payloadOf(head) + rack.s + payloadOf(tail) + PayloadBytes().u8(0).u16(1).s +
                    normalPart(0, section.s);

  qocScore* target = new qocScore();
  target->reset();
  qofScorePayloadReader payload(nullptr);
  qoMemReader none(all.data(), 0);
  payload.readScorePayload(none, target);  // binds the reader to the target's lists
  qoMemReader in(all.data(), (int)all.size());
  ASSERT_EQ(payload.readSaveTime(in, target), 0);
  in.readUInt8();
  ASSERT_EQ(payload.readSoundRack(in), 0);
  ASSERT_EQ(payload.readWorkstation(in), 0);
  ASSERT_EQ(payload.readSoundLists(in, target), 0);
  ASSERT_EQ(payload.readScoreInfo(in, target), 0);
  ASSERT_EQ(payload.readScoreOptions(in, target), 0);
  ASSERT_EQ(payload.readTemperament(in, &target->temperament), 0);
  ASSERT_EQ(payload.readPrintLayout(in, &target->printLayout), 0);
  ASSERT_EQ(payload.readPartList(in, target), 0);
  ASSERT_EQ(target->parts.count(), 1);
  qocPartSoundSu* builtin = dynamic_cast<qocPartSoundSu*>(static_cast<qocPartNormal*>(target->parts.get(0))->sound.suSetting);
  ASSERT_NE(builtin, nullptr);
  EXPECT_EQ(builtin->builtinSelection, 1);
  EXPECT_EQ(builtin->instrumentValue, 2);
  EXPECT_STREQ(builtin->player.channel.name().text(), "Cello");
  EXPECT_EQ(builtin->player.controller(6), 100);
  EXPECT_EQ(builtin->player.controller(7), 77);
  EXPECT_EQ(builtin->player.controller(36), 2);
  delete target;
}

}  // namespace
