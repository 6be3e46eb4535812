#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "../../../base/core/qoTraceCapture.h"
#include "qof0600TestFile.h"
#include "qofPlugStateRec.h"

// Plug-in state presets and their encoded block. The blocks are written by
// an encoder of this test, made from the format's rules rather than taken
// from the program's codec: bytes 0..78 as one character (+48), larger bytes
// as a pair of characters 32..47 (high, then low four bits), lines after an
// empty first field, a "size" and a "check" (16-bit byte sum) header.

namespace plugins60Test {

std::string le32(unsigned v) {
  return byteString({(int)(v & 0xFF), (int)((v >> 8) & 0xFF), (int)((v >> 16) & 0xFF), (int)((v >> 24) & 0xFF)});
}

std::string leDouble(double d) {
  unsigned long long bits;
  memcpy(&bits, &d, sizeof bits);
  return le32((unsigned)(bits & 0xFFFFFFFFu)) + le32((unsigned)(bits >> 32));
}

std::string printable(const std::string& bytes) {
  std::string text;
  for (unsigned char b : bytes) {
    if (b <= 78) {
      text += (char)(b + 48);
    } else {
      text += (char)(32 + (b >> 4));
      text += (char)(32 + (b & 15));
    }
  }
  return text;
}

int byteSum(const std::string& bytes) {
  unsigned sum = 0;
  for (unsigned char b : bytes) sum += b;
  return (int)(sum & 0xFFFF);
}

// The header and the data lines of a block, width characters a line (an
// odd width splits pairs across lines), ended by the preset's "}".
std::string blockLines(const std::string& chars, int size, int check, int width = 7) {
  std::string text = "size\t" + std::to_string(size) + "\ncheck\t" + std::to_string(check) + "\n\t\n";
  for (size_t i = 0; i < chars.size(); i += width) text += "\t" + chars.substr(i, width) + "\n";
  return text + "}\n";
}

std::string encodedBlock(const std::string& bytes, int width = 7) {
  return blockLines(printable(bytes), (int)bytes.size(), byteSum(bytes), width);
}

// A "vst" preset for port 1, channel 2, plug-in 0, with the block lines
// after the line that starts them.
std::string vstPreset(const std::string& block) {
  return "preset.audio.60\n{\nprs.type\tvst\nslot\t1\nport\t1\nch\t2\nno\t0\nunique.id\tQoSy\n\n" + block;
}

// A second preset after the first shows that the read went on.
const char* const kLaterPreset = "preset.audio.60\n{\nprs.type\tvst\nport\t7\n}\n";

qofPlugStateRec* stateAt(qofData& store, int i) {
  return static_cast<qofPlugStateRec*>(store.lists[qofData::kPlugStateList].at(i));
}

struct BlockCase {
  const char* name;
  std::string block;  // the lines after the preset's block start
  bool kept;          // the block's state was taken
  int stateNumber;
  const char* stateText;
  std::string data;
  std::vector<double> values;
  const char* logged;  // the refusal's trace line, or none
};

TEST(qof0600Plugins, EncodedBlocks) {
  const std::string flags0 = le32(0);
  const std::string allParts = le32(1 | 2 | 4) + le32(1234) + std::string("Warm Pad") + '\0' + le32(3) +
                               byteString({200, 7, 79});
  const std::string shortData = le32(4) + le32(2) + byteString({1, 2, 3});
  const std::string listAfterData = le32(4 | 16) + le32(0);
  const std::string countPastEnd = le32(16) + le32(1000) + leDouble(1.5);
  const std::string fourOk = le32(4) + le32(2);
  const BlockCase cases[] = {
      {"flags 0, size 4, check 0", encodedBlock(flags0), true, 0, "", "", {}, nullptr},
      {"value, text and data", encodedBlock(allParts), true, 1234, "Warm Pad", byteString({200, 7, 79}), {}, nullptr},
      {"pairs split across lines", encodedBlock(allParts, 1), true, 1234, "Warm Pad", byteString({200, 7, 79}), {},
       nullptr},
      {"value list", encodedBlock(le32(16) + le32(2) + leDouble(0.5) + leDouble(-2.0)), true, 0, "", "", {0.5, -2.0},
       nullptr},
      {"keyed value list", encodedBlock(le32(32) + le32(1) + le32(99) + leDouble(0.25)), true, 0, "", "", {0.25},
       nullptr},
      // Characters 48, 49, 126 give 0, 1, 78; 47 47 gives 255; 33 35 gives 19.
      {"single and pair characters", blockLines(printable(le32(4) + le32(5)) + "01~//!#", 13, 4 + 5 + 0 + 1 + 78 + 255 + 19),
       true, 0, "", byteString({0, 1, 78, 255, 19}), {}, nullptr},
      // A single character between the halves of a pair is its own byte; the
      // pair ends with the next pair character.
      {"single inside a pair", blockLines(printable(fourOk) + "/1/", 10, 4 + 2 + 1 + 255), true, 0, "",
       byteString({1, 255}), {}, nullptr},
      // Fewer characters than the size: zero bytes at the end, in the sum.
      {"zero padding", blockLines(printable(le32(2) + "ab"), 12, 2 + 'a' + 'b'), true, 0, "ab", "", {}, nullptr},
      {"data length one short", encodedBlock(shortData), false, 0, "", "", {}, nullptr},
      {"checksum differs", blockLines(printable(allParts), (int)allParts.size(), byteSum(allParts) + 1), false, 0, "",
       "", {}, nullptr},
      {"character below the blank", blockLines(printable(flags0) + "\x01", 5, 1), false, 0, "", "", {}, nullptr},
      {"a tab inside the data", blockLines(printable(flags0) + "\t0", 5, 0), false, 0, "", "", {}, nullptr},
      {"size beyond the file", blockLines(printable(flags0), 2000000000, 0), false, 0, "", "", {}, "E:qof0600:1217"},
      {"data past the size", blockLines(printable(flags0) + "1", 4, 0), false, 0, "", "", {}, "E:qof0600:1219"},
      {"list count past the end", encodedBlock(countPastEnd), false, 0, "", "", {}, "E:qof0600:1214"},
      {"list after a data part", encodedBlock(listAfterData), false, 0, "", "", {}, "E:qof0600:1213"},
      {"flags cut short", blockLines(printable(byteString({0, 0})), 2, 0), false, 0, "", "", {}, "E:qof0600:1211"},
  };
  for (const BlockCase& c : cases) {
    SCOPED_TRACE(c.name);
    qoTraceCapture log;
    qofData store;
    ASSERT_TRUE(readScore60(store, "QOMVA 6.0\n" + vstPreset(c.block) + kLaterPreset));
    ASSERT_EQ(store.lists[qofData::kPlugStateList].count(), 2);
    qofPlugStateRec* state = stateAt(store, 0);
    EXPECT_EQ(state->portNumber, 1);
    EXPECT_EQ(state->channel, 2);
    EXPECT_EQ(state->plugNumber, 0);
    EXPECT_EQ(std::string(state->uniqueId.text()), "QoSy");
    EXPECT_EQ(state->stateNumber, c.stateNumber);
    EXPECT_EQ(std::string(state->stateText.text()), c.stateText);
    std::string data = state->data ? std::string((const char*)state->data, state->dataLength) : std::string();
    EXPECT_EQ(data, c.data);
    EXPECT_EQ(state->dataSum, byteSum(c.data));
    ASSERT_EQ(state->valueCount, (int)c.values.size());
    for (int i = 0; i < state->valueCount; ++i) {
      EXPECT_EQ(state->values[i], c.values[i]);
      EXPECT_EQ(state->valueIndexes[i], i);
    }
    if (!c.kept) {
      EXPECT_EQ(state->data, nullptr);
      EXPECT_EQ(state->valueCount, 0);
    }
    EXPECT_EQ(stateAt(store, 1)->portNumber, 7);
    std::vector<std::string> refusals;
    for (const std::string& line : log.messages()) {
      if (line.find("E:qof0600") != std::string::npos) refusals.push_back(line);
    }
    EXPECT_EQ(refusals, c.logged ? std::vector<std::string>{c.logged} : std::vector<std::string>{});
  }
}

// A size is held to the bytes left after the block's header, not to the
// file's whole length: a long line before the preset gives a block no
// room. With CR LF line ends the carriage returns count as left.
TEST(qof0600Plugins, SizeHeldToTheBytesLeft) {
  const std::string value = le32(1) + le32(7);  // the value part: state number 7
  const std::string head = "QOMVA 6.0\nmemo\t" + std::string(600, 'x') + "\n";
  auto block = [&](int size) { return blockLines(printable(value), size, byteSum(value)); };
  const std::string sample = block(1);
  const int left = (int)(sample.size() - (sample.find("\t\n") + 2) + strlen(kLaterPreset));
  const struct {
    int size;
    bool crlf;
    bool kept;
  } cases[] = {{left, false, true}, {left + 1, false, false}, {left, true, true}, {left + 100, true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.size) + (c.crlf ? " CR LF" : " LF"));
    std::string file = head + vstPreset(block(c.size)) + kLaterPreset;
    ASSERT_LT(left + 100, (int)file.size());
    if (c.crlf) {
      std::string crlf;
      for (char ch : file) crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
      file = crlf;
    }
    qoTraceCapture log;
    qofData store;
    ASSERT_TRUE(readScore60(store, file));
    ASSERT_EQ(store.lists[qofData::kPlugStateList].count(), 2);
    EXPECT_EQ(stateAt(store, 0)->stateNumber, c.kept ? 7 : 0);
    EXPECT_EQ(stateAt(store, 1)->portNumber, 7);
    EXPECT_EQ(log.contents().find("E:qof0600:1217") != std::string::npos, !c.kept);
  }
}

// Blocks that are not there: a "}" in the header, or no size.
TEST(qof0600Plugins, PresetsWithoutAState) {
  const char* const presets[] = {
      "preset.audio.60\n{\nprs.type\tvst\nport\t1\nch\t2\nno\t0\n}\n",
      "preset.audio.60\n{\nprs.type\tvst\nport\t1\nch\t2\nno\t0\n\nsize\t4\n}\n",
      "preset.audio.60\n{\nprs.type\tvst\nport\t1\nch\t2\nno\t0\n\ncheck\t0\n\t\n\t0000\n}\n",
  };
  for (const char* preset : presets) {
    SCOPED_TRACE(preset);
    qofData store;
    ASSERT_TRUE(readScore60(store, std::string("QOMVA 6.0\n") + preset + "title\tAfter\n"));
    ASSERT_EQ(store.lists[qofData::kPlugStateList].count(), 1);
    qofPlugStateRec* state = stateAt(store, 0);
    EXPECT_EQ(state->portNumber, 1);
    EXPECT_EQ(state->channel, 2);
    EXPECT_EQ(state->plugNumber, 0);
    EXPECT_EQ(state->data, nullptr);
    EXPECT_EQ(state->stateText.length(), 0);
  }
}

TEST(qof0600Plugins, BlockSum) {
  qof0600 reader;
  const unsigned char bytes[] = {255, 255, 1};
  EXPECT_EQ(reader.blockSum(bytes, 3), 511);
  EXPECT_EQ(reader.blockSum(bytes, 0), 0);
  std::vector<unsigned char> many(300, 255);  // 76500 wraps to 10964
  EXPECT_EQ(reader.blockSum(many.data(), (int)many.size()), 76500 % 65536);
}

}  // namespace plugins60Test
