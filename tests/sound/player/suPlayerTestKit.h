#pragma once
// Test pieces of the player's tests: an instrument whose voices add known
// values (while playing their level, while releasing half of it), a voice
// that records what it was told, and a render context with three
// distinguishable key-frequency tables.

#include <string>
#include <vector>

#include "qoChoiceList.h"
#include "suInstFile.h"
#include "suRenderContext.h"
#include "suTemperament.h"
#include "suVoice.h"
#include "suVoiceEngine.h"

// What happened to the test voices, kept outside them so that a test can
// read it after they were deleted.
struct suVoiceLog {
  int made = 0;
  int deleted = 0;
  std::vector<std::string> calls;  // "start 60", "fade 60 100", ...
};

class suKnownVoice : public suVoice {
public:
  suKnownVoice(double amplitude, suVoiceLog* logTo) : amplitude(amplitude), log(logTo) { ++log->made; }
  ~suKnownVoice() override { ++log->deleted; }

  bool isSounding() const override { return !finished; }
  bool start() override { return note("start"); }
  bool release() override {
    releasing = true;
    return note("release");
  }
  bool fade(double ms) override {
    releasing = true;
    fadeMs = ms;
    return note("fade", (int)ms);
  }
  bool render(double* block, int n) override {
    for (int i = 0; i < n; ++i) block[i] += amplitude;
    return true;
  }
  bool renderRelease(double* block, int n) override {
    for (int i = 0; i < n; ++i) block[i] += amplitude / 2;
    return true;
  }
  bool takeInt(int32_t p, int32_t value) override { return note("int", p, value); }
  bool takeReal(int32_t p, double value) override {
    reals.push_back({p, value});
    return true;
  }
  bool retune() override { return note("retune"); }
  double loudness() const override { return releasing ? amplitude / 2 : amplitude; }

  bool note(const char* what, int a = -1, int b = -1) {
    std::string line = std::string(what) + " " + std::to_string(key);
    if (a != -1) line += " " + std::to_string(a);
    if (b != -1) line += " " + std::to_string(b);
    log->calls.push_back(line);
    return true;
  }

  double amplitude;
  suVoiceLog* log;
  bool finished = false;
  bool releasing = false;
  double fadeMs = 0.0;
  std::vector<std::pair<int, double>> reals;
};

// Variations by name; a voice of the level (0 .. 1) for each note of a
// variation it has, none while silent or at level 0. A variation may name a
// stop key, which the player is asked to stop first.
class suKnownInstrument : public suInstFile {
public:
  explicit suKnownInstrument(std::vector<std::string> names = {"normal"}) : variations(std::move(names)) {}

  int contentCount() const override { return (int)variations.size(); }
  qoStr contentName(int index) const override {
    return index >= 0 && index < contentCount() ? qoStr(variations[index].c_str()) : qoStr("normal");
  }
  int contentIndex(const qoStr& name) const override {
    for (int i = 0; i < contentCount(); ++i) {
      if (variations[i] == name.text()) return i;
    }
    return -1;
  }
  bool fillContentChoices(qoChoiceList& choices) const override {
    choices.clear();
    for (int i = 0; i < contentCount(); ++i) choices.add(qoStr(variations[i].c_str()), qoStr(i), 0);
    return true;
  }
  suToneVoice* startVoice(suVoiceEngine* engine, const suTemperament* temperament, int32_t a, int32_t key,
                          int index, double level) override {
    requests.push_back({a, key, index, level});
    lastTemperament = temperament;
    if (muted || !(level > 0.0) || index < 0 || index >= contentCount() || !engine) return nullptr;
    if (stopKey >= 0) engine->useCode(stopKey);
    suKnownVoice* voice = new suKnownVoice(level, &log);
    voice->rootKey = key;
    return voice;
  }

  struct Request {
    int a, key, index;
    double level;
  };
  std::vector<std::string> variations;
  std::vector<Request> requests;
  const suTemperament* lastTemperament = nullptr;
  int stopKey = -1;
  suVoiceLog log;
};

class suKnownContext : public suRenderContext {
public:
  const suTemperament* keyFrequencies(int32_t number) override {
    asked.push_back(number);
    return number == 1 ? &tables[0] : number == 2 ? &tables[1] : &tables[2];
  }
  suTemperament tables[3];
  std::vector<int> asked;
};
