#include "qocSmfSetup.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "qoFileSafeWriter.h"
#include "qoStr.h"
#include "qoTrace.h"

static const char* const kSmfSetupTag = "qocSmfSetup";

qocSmfSetup::qocSmfSetup() {
  reset();
}

qocSmfSetup::~qocSmfSetup() {}

bool qocSmfSetup::reset() {
  useSetup = 1;
  useSetupEx = 1;
  timeBase = 96;
  // Fractions of a quarter note, whatever the time base.
  ticksReset = timeBase * 48 / 96;
  ticksLong = timeBase * 2 / 96;
  ticksShort = timeBase / 96;
  ticksPc = timeBase * 12 / 96;
  syncBody = 1;
  endSec = 4;
  format = 2;
  spacingTempo = 120.0;
  return true;
}

bool qocSmfSetup::copyFrom(const qocSmfSetup& other) {
  useSetup = other.useSetup;
  useSetupEx = other.useSetupEx;
  ticksReset = other.ticksReset;
  ticksLong = other.ticksLong;
  ticksShort = other.ticksShort;
  ticksPc = other.ticksPc;
  syncBody = other.syncBody;
  endSec = other.endSec;
  format = other.format;
  timeBase = other.timeBase;
  return true;
}

bool qocSmfSetup::write(qoStr path) {
  // CR LF line ends, as the text files of earlier versions have them.
  char text[512];
  int length = std::snprintf(text, sizeof text,
                             "use.setup\t%d\r\nuse.setup.ex\t%d\r\nticks.reset\t%d\r\n"
                             "ticks.long\t%d\r\nticks.short\t%d\r\nticks.pc\t%d\r\n"
                             "sync.body\t%d\r\nend.sec\t%d\r\nformat\t%d\r\ntime.base\t%d\r\n",
                             useSetup ? 1 : 0, useSetupEx ? 1 : 0, ticksReset, ticksLong, ticksShort,
                             ticksPc, syncBody ? 1 : 0, endSec, format, timeBase);
  qoFileSafeWriter writer;
  if (length < 0 || length >= (int)sizeof text || !writer.begin(path)) {
    traceLog("E:%s:%d\n", kSmfSetupTag, 67);
    return false;
  }
  // A full disk or a failed replace leaves the settings saved before.
  if (!writer.write(text, length) || !writer.commit()) {
    traceLog("E:%s:%d\n", kSmfSetupTag, 68);
    return false;
  }
  return true;
}

bool qocSmfSetup::read(qoStr path) {
  reset();
  FILE* file = std::fopen(path.text(), "r");
  if (!file) return true;
  char line[1024];
  while (std::fgets(line, sizeof line, file)) {
    line[std::strcspn(line, "\r\n")] = '\0';
    char* tab = std::strchr(line, '\t');
    const char* value = "";
    if (tab) {
      *tab = '\0';
      value = tab + 1;
    }
    int number = std::atoi(value);
    if (std::strcmp(line, "use.setup") == 0) {
      useSetup = (unsigned char)number;
    } else if (std::strcmp(line, "use.setup.ex") == 0) {
      useSetupEx = (unsigned char)number;
    } else if (std::strcmp(line, "sync.body") == 0) {
      syncBody = (unsigned char)number;
    } else if (std::strcmp(line, "end.sec") == 0) {
      endSec = number;
    } else if (std::strcmp(line, "format") == 0) {
      // An edited file may name a layout that does not exist: it would
      // lay out no track while the header events address track 0.
      format = number >= 0 && number <= 2 ? number : 2;
    }
  }
  std::fclose(file);
  return true;
}

int qocSmfSetup::messageSpacing(qoStr waitText, int kind) const {
  if (waitText.length() > 0) {
    double ms = std::atoi(waitText.text());
    // A negative wait would put the next message before this one.
    if (ms < 0.0) ms = 0.0;
    return (int)(ms * (timeBase * spacingTempo) / 60000.0);
  }
  switch (kind) {
    case 1: return ticksReset;
    case 2: return ticksLong;
    case 3: return ticksPc;
    case 4: return ticksShort;
    default: return 0;
  }
}

int qocSmfSetup::layout() const {
  return format >= 0 && format <= 2 ? format : 2;
}
