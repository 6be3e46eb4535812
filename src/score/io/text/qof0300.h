#pragma once
// Reader of the text score format 3.0: every section named with ".30",
// system effects given parameter by parameter, channels counted from 1,
// named parts, bar-line marks in the frame section and item lines tagged
// with the format of their layout. Drum handling is that of 2.5, but a
// "drum.30" section without entries adds no default instruments.
// Records of the channel, part, frame and drum sections that cannot be
// made end their section with "E:qof0300:n" in the trace log.

#include "qof0250.h"
#include "qofSystemEffectParams.h"

class qof0300 : public qof0250 {
public:
  qof0300();

  // Channel numbers from 1; a line whose first field reads 0 is skipped.
  bool readChannelSection(FILE* file, qofData& store) override;
  // Channel, part type and name; the first entry of type 0 is the
  // conductor's own and is skipped.
  bool readPartSection(FILE* file, qofData& store) override;
  // Group, bar flag, length as written, start and end mark.
  bool readFrameSection(FILE* file, qofData& store) override;
  // Each entry begins with the format tag of its layout (30, 49, 60).
  bool readItemSection(FILE* file, qofData& store) override;
  // Moves the position and the row by the 3.0 table.
  void adjustItemRow(qofDataRec148& item, int code) override;
  // size: the entry's layout version (300, 409, 600; 200 is decoded by the
  // 2.0 table). Codes of 3.0 are decoded here, others by the 2.5 reader.
  bool readItemLine(qofDataRec148& item, const char* rest, int size, qofData& store, int* companion) override;
  // The effect parameters as they stand after the effect sections.
  bool buildSystemEffects(qoFsMem& messages) override;
  ~qof0300() override;
  bool readFile(qoStr path, qofData& store) override;
  // Note, staff position, type and name, from the second field on.
  bool readDrumSection(FILE* file, qofData& store) override;

  // The parameter index of the keyword in its group, or -1.
  virtual int reverbParamIndex(qoStr keyword);
  virtual int chorusParamIndex(qoStr keyword);
  virtual int delayParamIndex(qoStr keyword);
  virtual int eqParamIndex(qoStr keyword);
  virtual bool readReverbSection(FILE* file, qofData& store);
  virtual bool readChorusSection(FILE* file, qofData& store);
  virtual bool readDelaySection(FILE* file, qofData& store);
  // The curve byte of a range property: first < second gives
  // 100 - percentage * 2, otherwise percentage * 2 - 100.
  virtual int rangeCurve(int first, int second, int percentage);

protected:
  // One effect section: keyword and number lines of the group; "name"
  // lines and unknown keywords are passed over.
  bool readEffectParams(FILE* file, int group);

  qofSystemEffectParams effects;
};
