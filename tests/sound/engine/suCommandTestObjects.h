#pragma once
// Test objects for the workstation's commands: a sound window's object
// that records the calls it gets, and an object that counts its deaths.

#include <string>
#include <vector>

#include "suWsObject.h"

// A sound window's object that records what the commands call on it.
struct suRecordingObject : suWsObject {
  std::vector<std::string> calls;
  void note(const char* name, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0) {
    calls.push_back(std::string(name) + ":" + std::to_string((long long)a) + "," + std::to_string((long long)b) +
                    "," + std::to_string((long long)c));
  }
  bool setValue(intptr_t v) override { note("setValue", v); return true; }
  bool setMemberValue(intptr_t v) override { note("setMember", v); return true; }
  bool setSecondMemberValue(intptr_t v) override { note("setSecondMember", v); return true; }
  bool refresh() override { note("refresh"); return true; }
  bool release() override { note("release"); return true; }
  bool callFixed(int arg) override { note("callFixed", arg); return true; }
  bool takeValue(intptr_t v) override { note("takeValue", v); return true; }
  bool resetSettings() override { note("resetSettings"); return true; }
  bool applyStored() override { note("applyStored"); return true; }
  bool apply3(intptr_t a, intptr_t b, intptr_t c) override { note("apply3", a, b, c); return true; }
  bool set2(intptr_t a, intptr_t b) override { note("set2", a, b); return true; }
};

// An object handed over for destruction that says when it dies.
struct suDoomed {
  explicit suDoomed(int* deaths) : count(deaths) {}
  ~suDoomed() { ++*count; }
  int* count;
};

