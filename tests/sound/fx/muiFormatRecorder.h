#pragma once
// Test helper: a host that records the workstation's format notices it is
// given ("out <rate> <frames>", "in <rate> <frames>"), over any host class
// (the sound side's base muiMain or the application's controller).
#include <string>
#include <vector>

template <class Host>
class muiFormatRecorder : public Host {
public:
  bool onOutputFormatChanged(double rate, int frames) override {
    notices.push_back("out " + std::to_string((int)rate) + " " + std::to_string(frames));
    return true;
  }
  bool onInputFormatChanged(double rate, int frames) override {
    notices.push_back("in " + std::to_string((int)rate) + " " + std::to_string(frames));
    return true;
  }
  std::vector<std::string> notices;
};
