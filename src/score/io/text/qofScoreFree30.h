#pragma once
// Writer of the free-compatible text format 3.0 (first line "QOMVA 3.0
// FREE 3.0"), which the free edition reads from 3.8 on: the ".30"
// sections with channels counted from 1, parts with their type and name,
// bars with their marks and lengths as they are, item lines tagged 30 with
// the 3.0 codes, plain time signatures. Keeps the 2.5 writer's drum lines
// and companion merging. Fixed property values stand in for the items'
// own where the format asks for one (legato family, accents, fermata,
// mute).

#include "qofScoreFree25.h"

class qofScoreFree30 : public qofScoreFree25 {
public:
  qofScoreFree30();
  ~qofScoreFree30() override;

  bool writeScore(std::string& out, qocScore* score) override;
  bool writeChannelSection(std::string& out, muiSlotMidi* source) override;
  bool writePartSection(std::string& out, qocScore* score) override;
  bool writeFrameSection(std::string& out, qocScore* score) override;
  bool writeItemHead(std::string& out, int position, int row, int group, int barInGroup, int part,
                     int itemIndex) override;
  int itemCode(int itemIndex) override;
  bool writeNote(std::string& out, qocItem* item, int group, int barInGroup, int part) override;
  bool writeTempo(std::string& out, qocItem* item, int group, int barInGroup, int part) override;
  bool writeAccent(std::string& out, qocItem* item, int group, int barInGroup, int part) override;
  bool writeLegato(std::string& out, qocItem* item, int group, int barInGroup, int part) override;
  bool writeDC(std::string& out, qocItem* item, int group, int barInGroup, int part) override;
  bool writeTo(std::string& out, qocItem* item, int group, int barInGroup, int part) override;
  bool writeCoda(std::string& out, qocItem* item, int group, int barInGroup, int part) override;
  bool writeSegno(std::string& out, qocItem* item, int group, int barInGroup, int part) override;
  bool writeDS(std::string& out, qocItem* item, int group, int barInGroup, int part) override;
  bool writeVolta(std::string& out, qocItem* item, int group, int barInGroup, int part) override;
  bool writeX(std::string& out, qocItem* item, int group, int barInGroup, int part) override;
  // A type code outside 6..67 (merged marks included) is not written.
  bool writeItem(std::string& out, qocItem* item, int group, int barInGroup, int part) override;
  using qofScoreFree25::writeDrumSection;
  virtual bool writeDrumSection(std::string& out, qocScore* score);
  // 2/2, 2/4, 3/4, 4/4, 6/8, 9/8 and 12/8 only.
  virtual bool isPlainTimeSignature(int denominator, int numerator);
  // 0 for the conductor (index 0), 2 for channel 9, else 1.
  virtual int partType(int partIndex, int channel);
  virtual bool writeTimeSignature(std::string& out, qocItem* item, int group, int barInGroup, int part);
  virtual bool writeFermata(std::string& out, qocItem* item, int group, int barInGroup, int part);
  virtual bool writeItemWithPair(std::string& out, int position, int row, int group, int barInGroup, int part,
                                 int itemIndex, int first, int second);
  virtual bool writeMute(std::string& out, qocItem* item, int group, int barInGroup, int part);

private:
  // One line with the item's flag bits of mask as its argument, when any is
  // set.
  bool writeMaskedItem(std::string& out, qocItem* item, int group, int barInGroup, int part, int itemIndex,
                       unsigned int bits);
};
