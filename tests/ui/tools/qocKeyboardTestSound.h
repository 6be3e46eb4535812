#pragma once
// A part sound setting that records what is played on it, one text per call
// ("on 60 100 2", "off 60 0", "set 13 800", "send 13 800 1", "open",
// "close"), and answers parameter queries from a small table of ranges.
// With a port it answers a device reference as a MIDI module's setting
// does. Calls may come from several threads: the record is locked.

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "qocModuleInstRef.h"
#include "qocPartSound.h"

class qocKeyboardTestSound : public qocPartSound {
public:
  struct Range {
    int minimum;
    int maximum;
    int defaultValue;
    int value;
  };

  qocKeyboardTestSound() { kind = 1; }

  // The parameter kind offers minimum .. maximum, now at value.
  void offer(int kindValue, int minimum, int maximum, int value) {
    ranges[kindValue] = Range{minimum, maximum, value, value};
  }
  // Every parameter 0..127, at 0 (pedals, wheels, knobs alike).
  void offerAll(int minimum = 0, int maximum = 127) {
    for (int k = 1; k <= 40; ++k) offer(k, minimum, maximum, 0);
  }
  void givePort(const char* device, int port, int channelValue) {
    hasPort = true;
    ref.name = device;
    ref.port = port;
    ref.channel = channelValue;
  }

  bool noteOnVariation(int note, int velocity, int variation) override {
    return add("on " + std::to_string(note) + " " + std::to_string(velocity) + " " +
               std::to_string(variation));
  }
  bool noteOff(int note, int velocity) override {
    return add("off " + std::to_string(note) + " " + std::to_string(velocity));
  }
  int variationIndex() const override { return noteContext; }
  bool hasParam(int k) const override { return ranges.count(k) != 0; }
  int paramMin(int k) const override { return has(k) ? ranges.at(k).minimum : 0; }
  int paramMax(int k) const override { return has(k) ? ranges.at(k).maximum : 0; }
  int paramDefault(int k) const override { return has(k) ? ranges.at(k).defaultValue : 0; }
  int paramValue(int k) const override { return has(k) ? ranges.at(k).value : 0; }
  bool setParamValue(int k, int v) override {
    if (has(k)) ranges[k].value = v;
    return add("set " + std::to_string(k) + " " + std::to_string(v));
  }
  bool sendParamRaw(int k, int v, bool flush) override {
    return add("send " + std::to_string(k) + " " + std::to_string(v) + " " + (flush ? "1" : "0"));
  }
  bool openPreview() override { return add("open"); }
  bool closePreview() override { return add("close"); }
  qocModuleInstRef* moduleInstRefAddress() override { return hasPort ? &ref : nullptr; }

  std::vector<std::string> taken() {
    std::lock_guard<std::mutex> hold(lock);
    std::vector<std::string> out;
    out.swap(calls);
    return out;
  }

  int noteContext = 0;
  bool hasPort = false;
  qocModuleInstRef ref;
  std::map<int, Range> ranges;

private:
  bool has(int k) const { return ranges.count(k) != 0; }
  bool add(const std::string& call) {
    std::lock_guard<std::mutex> hold(lock);
    calls.push_back(call);
    return true;
  }
  std::mutex lock;
  std::vector<std::string> calls;
};
