/*
 * Builds score text items from their item text and checks what they show, store and save. A
 * keyword followed by key=value pairs, parted by tabs, goes through the factory, and the resulting
 * item is then read back, drawn, written to bytes, cloned or asked for its property rows. Two
 * values run through these paths: the words, and a style number (0 normal, 1 small, 2 dyn) that
 * picks the letters when drawing and ends up in the record. The articulation switch adds an
 * instrument selection of flag, type and name, and its record exists in three versions that must
 * all stay readable. Each test makes its own items, so none depends on the order in which they
 * run.
 */
#include "qocItemText.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "qoByteBuffer.h"
#include "qoCellKinds.h"
#include "qoMemReader.h"
#include "qocItemArt.h"
#include "qocItemArtSoft.h"
#include "qocItemArtVib.h"
#include "qocItemBreath.h"
#include "qocItemFactory.h"
#include "qocItemLetterRecorder.h"
#include "qocItemMute.h"
#include "qocItemParamList.h"
#include "qocItemSfz.h"
#include "qocItemTLegatis.h"
#include "qocItemTLegato.h"
#include "qocItemTrem.h"
#include "qocPropChoice.h"
#include "qocPropInstrument.h"
#include "qocPropText.h"

namespace {

// Copies the bytes out, so that two records compare by content and the result does not depend on
// the buffer's lifetime.
std::vector<unsigned char> bytesOfItemText(const qoByteBuffer& out) {
  return std::vector<unsigned char>(out.data, out.data + out.size);
}

// The caller owns the item, and it outlives the factory, which is gone on return. The result can
// be null, so the tests check it or the outcome of a cast before use.
std::unique_ptr<qocItem> makeTextItem(const char* itemText) {
  qocItemFactory factory;
  return std::unique_ptr<qocItem>(factory.createFromText(itemText));
}

// What each keyword of the performance words and marks makes: the class
// (by type code), the text and the playback value of parameter 3 with its
// switch (the classes without one read 0).
TEST(qocItemText, KeywordsMakeTheirClassTextAndValues) {
  const struct {
    const char* keyword;
    int typeCode;
    const char* text;  // through the key "text"
    int value3;
    int switch3;
  } cases[] = {
      {"text", 36, "", 0, 0},
      {"vib", 42, "vibrato", 0, 0},
      {"vib.non", 42, "non vibrato", 0, 0},
      {"sord.con", 41, "con sord.", 0, 0},
      {"sord.senza", 41, "senza sord.", 0, 0},
      {"u.c", 41, "u.c.", 0, 0},
      {"t.c", 41, "t.c.", 0, 0},
      {"art", 43, "", 1, 0},  // the selection type 1, switched off
      {"t.legato", 37, "legato", 100, 1},
      {"t.stacc.m", 37, "m.stacc.", 75, 1},
      {"t.stacc", 37, "stacc.", 50, 1},
      {"t.stacc.s", 37, "stacc.s.", 25, 1},
      {"t.legatis", 38, "legatis.", 128, 1},
      {"mute", 39, "mute", 0, 1},
      {"sfz", 45, "", 0, 0},     // no key given: no word yet
      {"breath", 48, "", 0, 0},
      {"trem", 29, "", 1, 0},    // parameter 3 is the selection type
  };
  // The keyword is streamed into every check, because a failure inside the loop would otherwise
  // not tell which row it came from.
  for (const auto& c : cases) {
    std::unique_ptr<qocItem> item = makeTextItem(c.keyword);
    ASSERT_NE(item, nullptr) << c.keyword;
    EXPECT_EQ(item->typeCode, c.typeCode) << c.keyword;
    EXPECT_STREQ(item->getProperty("text").text(), c.text) << c.keyword;
    // Value and switch are separate facts and need a check each: mute has its switch on with the
    // value 0, while art has the value 1 with its switch off.
    EXPECT_EQ(item->param(3), c.value3) << c.keyword;
    EXPECT_EQ(item->paramSwitch(3), c.switch3) << c.keyword;
  }
  // The classes behind the codes.
  EXPECT_NE(dynamic_cast<qocItemArtVib*>(makeTextItem("vib").get()), nullptr);
  // The temporary item lives until the end of the full expression, so the cast pointer may be
  // compared here but must not be kept in a variable.
  EXPECT_NE(dynamic_cast<qocItemArtSoft*>(makeTextItem("u.c").get()), nullptr);
  // A cast also succeeds for a class derived from the one named, so these lines complement the
  // type codes checked above and do not replace them.
  EXPECT_NE(dynamic_cast<qocItemArt*>(makeTextItem("art").get()), nullptr);
  EXPECT_NE(dynamic_cast<qocItemTLegato*>(makeTextItem("t.stacc").get()), nullptr);
  EXPECT_NE(dynamic_cast<qocItemTLegatis*>(makeTextItem("t.legatis").get()), nullptr);
  EXPECT_NE(dynamic_cast<qocItemMute*>(makeTextItem("mute").get()), nullptr);
  EXPECT_NE(dynamic_cast<qocItemSfz*>(makeTextItem("sfz").get()), nullptr);
  EXPECT_NE(dynamic_cast<qocItemBreath*>(makeTextItem("breath").get()), nullptr);
  EXPECT_NE(dynamic_cast<qocItemTrem*>(makeTextItem("trem").get()), nullptr);
  // Every text kind except the articulation switch is a text item.
  for (const char* keyword : {"vib", "sord.con", "art", "t.legato", "t.legatis", "mute"}) {
    EXPECT_NE(dynamic_cast<qocItemText*>(makeTextItem(keyword).get()), nullptr) << keyword;
  }
}

// What a free-compatible save keeps (false) and leaves out (true).
TEST(qocItemText, FreeCompatibleSavesKeepOnlyTheFourWords) {
  // The class decides first and the word second. Plain text and the t.legato class are kept for
  // the words legato, stacc., m.stacc. and stacc.s., compared without trimming, so a trailing
  // space already counts as another word. The mute item is kept even as dolce, while vib, t.c, art
  // and t.legatis are left out even as legato.
  const struct {
    const char* itemText;
    bool leftOut;
  } cases[] = {
      {"text\ttext=legato", false},
      {"text\ttext=Legato", true},  // exact words only
      {"text\ttext=stacc.", false},
      {"text\ttext=m.stacc.", false},
      {"text\ttext=stacc.s.", false},
      {"text\ttext=stacc", true},
      {"text\ttext=legato ", true},
      {"text", true},  // empty
      {"text\ttext=dolce", true},
      {"t.legato", false},
      {"t.stacc.m", false},
      {"t.stacc", false},
      {"t.stacc.s", false},
      {"t.stacc\ttext=staccato", true},  // the same class with another word
      {"t.legatis", true},
      {"t.legatis\ttext=legato", true},
      {"mute", false},
      {"mute\ttext=dolce", false},
      {"vib", true},
      {"vib.non", true},
      {"vib\ttext=legato", true},  // never, whatever the word
      {"sord.con", true},
      {"sord.senza", true},
      {"u.c", true},
      {"t.c\ttext=legato", true},
      {"art\ttext=legato", true},
      {"sfz\ttext=sfz", true},
      {"breath", true},
      {"trem", true},
  };
  for (const auto& c : cases) {
    std::unique_ptr<qocItem> item = makeTextItem(c.itemText);
    ASSERT_NE(item, nullptr) << c.itemText;
    EXPECT_EQ(item->isFreeIncompatible(), c.leftOut) << c.itemText;
  }
}

// The style reaches the drawing only as the number of the first letter glyph: 94 for normal and
// 122 for small. The digits start at 150 in either style.
TEST(qocItemText, DrawsItsWordsInTheLettersOfItsStyle) {
  const struct {
    const char* itemText;
    const char* shown;
    int firstLetter;
  } cases[] = {
      {"text", "text", 94},  // empty: the word "text"
      {"text\ttext=dolce", "dolce", 94},
      {"text\ttext=dolce\tfont=small", "dolce", 122},
      {"text\ttext=dolce\tfont=dyn", "dolce", 94},  // drawn as normal letters
      {"vib", "vibrato", 94},
      {"sord.senza\tfont=small", "senza sord.", 122},
      {"t.stacc", "stacc.", 94},
      {"t.legatis", "legatis.", 94},
      {"mute", "mute", 94},
      {"mute\ttext=", "text", 94},
  };
  qocTestMusicFont font;
  for (const auto& c : cases) {
    std::unique_ptr<qocItem> item = makeTextItem(c.itemText);
    ASSERT_NE(item, nullptr) << c.itemText;
    qocLetterRecorder drawing;
    drawing.addGlyph(0, 0, &font, 5, 4, 4, 0);  // emptied by draw
    EXPECT_EQ(item->draw(drawing, 10, 20, &font), 0);
    // The whole list of calls is compared, so a second call fails the row just as a missing or
    // different one does.
    EXPECT_EQ(drawing.calls,
              (std::vector<qocDrawCall>{lettersCall(10, 20, c.shown, c.firstLetter, 150, 1, 11)}))
        << c.itemText;
  }
}

// Uses a plain drawing in place of the recorder, so the letters are really turned into glyph
// codes. A letter's code is the base plus its place in the alphabet counted from 0: t is 94 + 19 =
// 113, e is 94 + 4 = 98 and x is 94 + 23 = 117.
TEST(qocItemText, LettersBecomeGlyphsOfTheLetterBase) {
  qocTestMusicFont font;
  qocItemText item;
  imgData drawing;
  item.draw(drawing, 0, 0, &font);
  // t e x t from 94.
  EXPECT_EQ(glyphCodesOf(drawing), (std::vector<int>{113, 98, 117, 113}));
  // In small letters the base is 122: M gives 122 + 12 = 134, f gives 122 + 5 = 127, the full stop
  // 122 + 27 = 149 and the digit 150 + 2 = 152. The drawing is used a second time, so the result
  // also shows that the codes of the first draw are gone.
  item.setProperty("text", "Mf.2");
  item.setProperty("font", "small");
  item.draw(drawing, 0, 0, &font);
  // Capitals share the glyphs, "." is base + 27, digits from 150.
  EXPECT_EQ(glyphCodesOf(drawing), (std::vector<int>{134, 127, 149, 152}));
}

// The order of precedence is style, own text, selection. Style 2 suppresses everything, even an
// own text; otherwise the item's text is shown, and only without one the word main or the
// variation's name. The switch plays no part: art alone is switched off and still draws main.
TEST(qocItemText, ArticulationSwitchShowsItsSelectionWithoutText) {
  const struct {
    const char* itemText;
    const char* shown;  // nullptr: nothing drawn
    int firstLetter;
  } cases[] = {
      {"art", "main", 94},
      {"art\tmain=", "main", 94},
      {"art\tvar=", "normal", 94},  // "var" alone names the variation "normal"
      {"art\tvar=strings", "strings", 94},
      {"art\tvar=strings\tfont=small", "strings", 122},
      {"art\ttext=pizz.\tvar=strings", "pizz.", 94},  // its own text wins
      {"art\tfont=dyn", nullptr, 0},                   // style 2 draws nothing
      {"art\ttext=pizz.\tfont=dyn", nullptr, 0},
  };
  qocTestMusicFont font;
  for (const auto& c : cases) {
    std::unique_ptr<qocItem> item = makeTextItem(c.itemText);
    ASSERT_NE(item, nullptr) << c.itemText;
    qocLetterRecorder drawing;
    item->draw(drawing, 3, 4, &font);
    // Stays empty for a row without a shown word, so such a row passes only when no call at all
    // was made.
    std::vector<qocDrawCall> expected;
    if (c.shown) expected.push_back(lettersCall(3, 4, c.shown, c.firstLetter, 150, 1, 11));
    EXPECT_EQ(drawing.calls, expected) << c.itemText;
  }
  // A variation without a name (set through its parameters) shows "var".
  qocItemArt art;
  // Type 2 makes the selection a variation but leaves its name empty. The key cannot produce this
  // state, because var= without a value fills in the name normal.
  art.setParam(3, 2);
  qocLetterRecorder drawing;
  art.draw(drawing, 0, 0, &font);
  EXPECT_EQ(drawing.calls, (std::vector<qocDrawCall>{lettersCall(0, 0, "var", 94, 150, 1, 11)}));
  // A style the choice does not offer draws nothing either.
  art.setParam(2, 5);
  // The recorder still held the call of the draw before, so the empty list also proves that a draw
  // which shows nothing clears the earlier content.
  art.draw(drawing, 0, 0, &font);
  EXPECT_TRUE(drawing.calls.empty());
}

TEST(qocItemText, FontKeySetsTheStyleAndReadsBack) {
  const struct {
    const char* value;
    int style;         // from style 1
    const char* read;
  } cases[] = {
      {"normal", 0, "normal"}, {"small", 1, "small"}, {"dyn", 2, "dyn"},
      {"Small", 1, "small"},   // unknown values leave it
      {"", 1, "small"},        {"bold", 1, "small"},
  };
  for (const auto& c : cases) {
    qocItemText item;
    // Starting from small makes an ignored value visible: if the item began as normal, keeping the
    // style and resetting it to 0 would look the same.
    item.setParam(2, 1);
    // The answer is true even for a value that changes nothing, such as bold, so it cannot be used
    // to detect a bad value.
    EXPECT_TRUE(item.setProperty("font", c.value));
    EXPECT_EQ(item.style, c.style) << c.value;
    EXPECT_STREQ(item.getProperty("font").text(), c.read) << c.value;
  }
  qocItemText item;
  // The parameter accepts a number that no font word stands for, and the key then reads back as
  // empty text instead of a nearby word.
  item.setParam(2, 7);
  EXPECT_STREQ(item.getProperty("font").text(), "");
  // Base keys still work; "ix" is not read back.
  item.setPropertiesFromText("text=a\tix=12\tiy=-3\talign=left\ttext=b");
  // The pairs are applied from left to right, so the later text=b replaces text=a.
  EXPECT_STREQ(item.text.text(), "b");
  EXPECT_EQ(item.startPos, 12);
  EXPECT_EQ(item.startRow, -3);
  EXPECT_STREQ(item.getProperty("align").text(), "left");
  EXPECT_STREQ(item.getProperty("ix").text(), "");
}

// main= and var= both switch the selection on and set its type, 1 for the main instrument and 2
// for a variation. The exact text main acts as a selection too and is not stored as text: after
// var=x it puts the type back to 1 and clears the name. Main with a capital is ordinary text.
TEST(qocItemText, ArticulationSwitchKeysSetTheSelection) {
  const struct {
    const char* itemText;
    int flag, type;
    const char* name;
    const char* text;
  } cases[] = {
      {"art", 0, 1, "", ""},
      {"art\tmain=", 1, 1, "", ""},
      {"art\tmain=strings", 1, 1, "strings", ""},  // type 1 with the name
      {"art\tvar=", 1, 2, "normal", ""},
      {"art\tvar=ｿﾛ", 1, 2, "ｿﾛ", ""},
      {"art\ttext=main", 1, 1, "", ""},  // the text stays
      {"art\tvar=x\ttext=main", 1, 1, "", ""},
      {"art\ttext=pizz.", 0, 1, "", "pizz."},
      {"art\ttext=Main", 0, 1, "", "Main"},
      {"art\tfont=small\tiy=2", 0, 1, "", ""},
  };
  for (const auto& c : cases) {
    std::unique_ptr<qocItem> item = makeTextItem(c.itemText);
    qocItemArt* art = dynamic_cast<qocItemArt*>(item.get());
    ASSERT_NE(art, nullptr) << c.itemText;
    EXPECT_EQ(art->instrument.flag, c.flag) << c.itemText;
    EXPECT_EQ(art->paramSwitch(3), c.flag) << c.itemText;
    EXPECT_EQ(art->param(3), c.type) << c.itemText;
    EXPECT_STREQ(art->paramText(3).text(), c.name) << c.itemText;
    EXPECT_STREQ(art->getProperty("text").text(), c.text) << c.itemText;
    // The answer is the address of the item's own member, not of a copy, so it is valid only as
    // long as the item.
    EXPECT_EQ(art->textRecord(), &art->instrument);
  }
}

// A plain record is a leading 0, the text's length, its bytes and the style: dolce in small
// letters is 0, 5, five letters, 1. For pizz. with var=ab the switch writes version 2, length 5
// and the text, then the selection as 0, flag 1, type 2, length 2 and ab, and last the style 0.
TEST(qocItemText, RecordsRoundTripByteForByte) {
  const struct {
    const char* itemText;
    std::vector<unsigned char> record;
  } cases[] = {
      {"text\ttext=dolce\tfont=small", {0, 5, 'd', 'o', 'l', 'c', 'e', 1}},
      {"text\tfont=dyn", {0, 0, 2}},
      {"vib", {0, 7, 'v', 'i', 'b', 'r', 'a', 't', 'o', 0}},
      {"t.c\tfont=small", {0, 4, 't', '.', 'c', '.', 1}},
      // The articulation switch: text, then the selection (version 0, flag,
      // type, name), then the style.
      {"art\ttext=pizz.\tvar=ab", {2, 5, 'p', 'i', 'z', 'z', '.', 0, 1, 2, 2, 'a', 'b', 0}},
      {"art", {2, 0, 0, 0, 1, 0, 0}},
      {"art\tfont=small", {2, 0, 0, 0, 1, 0, 1}},
      {"art\ttext=arco\tmain=\tfont=dyn", {2, 4, 'a', 'r', 'c', 'o', 0, 1, 1, 0, 2}},
  };
  for (const auto& c : cases) {
    std::unique_ptr<qocItem> item = makeTextItem(c.itemText);
    ASSERT_NE(item, nullptr) << c.itemText;
    qoByteBuffer out;
    ASSERT_TRUE(item->writeBinary(out)) << c.itemText;
    EXPECT_EQ(bytesOfItemText(out), c.record) << c.itemText;
    qocItemFactory factory;
    // The record holds no type code, so whoever reads it must already know the code and make the
    // right class first.
    std::unique_ptr<qocItem> back(factory.createByCode(item->typeCode));
    ASSERT_NE(back, nullptr);
    qoMemReader in(out.data, out.size);
    ASSERT_TRUE(back->readBinary(in)) << c.itemText;
    // Reading must use up exactly the bytes written; stopping early or late would misplace
    // whatever follows in a longer stream.
    EXPECT_EQ(in.position, (int)out.size) << c.itemText;
    qoByteBuffer again;
    back->writeBinary(again);
    // Writing the second item again shows that the reader restored everything the record holds,
    // without comparing field by field.
    EXPECT_EQ(bytesOfItemText(again), c.record) << c.itemText;
  }
}

// The range of the style is enforced at the record, on writing and on reading, and not when the
// parameter is set.
TEST(qocItemText, StyleOutsideTheChoiceIsWrittenAsNormal) {
  qocItemArtSoft item;
  item.text = "u.c.";
  EXPECT_TRUE(item.setParam(2, 5));
  EXPECT_EQ(item.param(2), 5);  // kept as set until saved
  qoByteBuffer out;
  item.writeBinary(out);
  EXPECT_EQ(bytesOfItemText(out), (std::vector<unsigned char>{0, 4, 'u', '.', 'c', '.', 0}));
  // A stored style byte outside 1 and 2 reads as 0.
  const unsigned char stored[] = {0, 1, 'a', 0xFF};
  qocItemText back;
  // Begins at 1 so that the 0 found afterwards must come from reading the byte 0xFF.
  back.style = 1;
  qoMemReader in(stored, sizeof stored);
  ASSERT_TRUE(back.readBinary(in));
  EXPECT_EQ(back.style, 0);
  EXPECT_STREQ(back.text.text(), "a");
}

// In this version the text is followed by two signed bytes, the switch and a variation number. A
// number other than 0 becomes a name, so 3 gives var3 and 0xFE, which is -2, gives var-2. With the
// switch at 0 the number is dropped: 0 and 5 give the main instrument without a name.
TEST(qocItemText, ArticulationSwitchOfVersionZeroReadsTheOlderSelection) {
  const struct {
    std::vector<unsigned char> record;
    int flag, type;
    const char* name;
  } cases[] = {
      {{0, 1, 'x', 1, 3}, 1, 2, "var3"},  // switch and variation number
      {{0, 1, 'x', 1, 0}, 1, 1, ""},      // number 0: the main instrument
      {{0, 1, 'x', 0, 5}, 0, 1, ""},
      {{0, 1, 'x', 0xFF, 0xFE}, -1, 2, "var-2"},
  };
  for (const auto& c : cases) {
    qocItemArt art;
    // Set to something other than normal beforehand, since a default of 0 could not show whether
    // reading had touched the style.
    art.style = 1;
    qoMemReader in(c.record.data(), (int)c.record.size());
    ASSERT_TRUE(art.readBinary(in));
    EXPECT_EQ(in.position, (int)c.record.size());
    EXPECT_STREQ(art.text.text(), "x");
    EXPECT_EQ(art.instrument.flag, c.flag);
    EXPECT_EQ(art.instrument.type, c.type);
    EXPECT_STREQ(art.instrument.name.text(), c.name);
    EXPECT_EQ(art.style, 1);  // not stored: reading leaves it
    // Written again in the current form.
    qoByteBuffer out;
    art.writeBinary(out);
    // Reading takes the old form but saving converts it: the first byte is now 2, the version that
    // also carries the style.
    EXPECT_EQ(out.data[0], 2);
  }
}

TEST(qocItemText, ArticulationSwitchKeepsItsStyleThroughASave) {
  // A record of version 1 (as earlier builds wrote it) has no style and
  // leaves the item's; written again it gains the style byte.
  const std::vector<unsigned char> version1 = {1, 1, 'x', 0, 1, 2, 1, 'v'};
  qocItemArt art;
  art.style = 1;
  qoMemReader in(version1.data(), (int)version1.size());
  ASSERT_TRUE(art.readBinary(in));
  // All eight bytes are used and no ninth is asked for. A reader that expected a style in version
  // 1 would fail here or take a byte of the next record.
  EXPECT_EQ(in.position, (int)version1.size());
  EXPECT_EQ(art.style, 1);
  EXPECT_STREQ(art.instrument.name.text(), "v");
  for (int style = 0; style <= 2; ++style) {
    qocItemArt written;
    written.text = "pizz.";
    written.setParam(2, style);
    qoByteBuffer out;
    ASSERT_TRUE(written.writeBinary(out));
    qocItemArt back;
    // The reading item starts with a style different from the expected one (1 when 0 is expected,
    // otherwise 0), so each match must come from the record.
    back.style = style == 0 ? 1 : 0;
    qoMemReader again(out.data, out.size);
    ASSERT_TRUE(back.readBinary(again));
    EXPECT_EQ(back.param(2), style);
    qoByteBuffer second;
    back.writeBinary(second);
    EXPECT_EQ(bytesOfItemText(second), bytesOfItemText(out)) << style;
  }
}

// A reader has to take in the whole record before it stores anything. In the record 0, 2, a, b the
// text is complete and only the style is missing, so storing field by field would already have
// replaced the old text. The last row depends on its version byte: the same bytes led by 1 would
// be a complete record, since version 1 has no style.
TEST(qocItemText, RecordCutShortIsRefusedAndChangesNothing) {
  const struct {
    const char* keyword;
    std::vector<unsigned char> record;
  } cases[] = {
      {"text", {0, 3, 'a', 'b'}},
      {"text", {0, 2, 'a', 'b'}},  // the style byte missing
      {"vib", {}},
      {"art", {1, 1, 'a', 0, 1}},  // the selection cut short
      {"art", {0, 1, 'a', 1}},     // the older selection cut short
      {"art", {2, 1, 'a', 0, 1, 2, 0}},  // the style byte missing
  };
  for (const auto& c : cases) {
    std::unique_ptr<qocItem> item = makeTextItem(c.keyword);
    ASSERT_NE(item, nullptr);
    // Text, switch and style are given values that differ from those of a fresh item, so a partial
    // read or a reset shows up below.
    item->setProperty("text", "old");
    item->setParamSwitch(3, 1);
    item->setParam(2, 1);
    qoMemReader in(c.record.data(), (int)c.record.size());
    EXPECT_FALSE(item->readBinary(in)) << c.keyword;
    EXPECT_STREQ(item->getProperty("text").text(), "old") << c.keyword;
    EXPECT_EQ(item->param(2), 1) << c.keyword;
    // Of the kinds in this table only the articulation switch (code 43) has a switch on parameter
    // 3; the others read 0 whatever was set.
    if (item->typeCode == 43) {
      EXPECT_EQ(item->paramSwitch(3), 1);
    }
  }
}

// Turns the list into a vector, so that a single comparison covers both the count and the order.
std::vector<int> numbersOf(const qoPtrList<int>& list) {
  std::vector<int> numbers;
  for (int i = 0; i < list.count(); ++i) numbers.push_back(list.get(i));
  return numbers;
}

TEST(qocItemText, PropertyRowsAndGroups) {
  const struct {
    const char* keyword;
    std::vector<int> plain, grouped, groups;
  } cases[] = {
      {"text", {1, 2}, {1, 2}, {1}},
      {"vib", {1, 2}, {}, {}},  // no grouped pages, still the plain rows
      {"sord.con", {1, 2}, {}, {}},
      {"art", {1, 2, 3}, {1, 2, 3}, {1}},
  };
  for (const auto& c : cases) {
    std::unique_ptr<qocItem> item = makeTextItem(c.keyword);
    qoPtrList<int> plain, grouped, groups;
    // Only rows that expect an empty list get the stray 99. A method that returned without
    // clearing the list would leave it there and fail.
    if (c.grouped.empty()) grouped.append(99);  // emptied, not only left alone
    item->listProperties(plain);
    item->listGroupedProperties(grouped);
    item->listPropertyGroups(groups);
    EXPECT_EQ(numbersOf(plain), c.plain) << c.keyword;
    EXPECT_EQ(numbersOf(grouped), c.grouped) << c.keyword;
    EXPECT_EQ(numbersOf(groups), c.groups) << c.keyword;
  }

  qocItemArt art;
  EXPECT_EQ(art.placementGroup(), 9);
  for (int number : {1, 2, 3}) EXPECT_EQ(art.propertyGroup(number), 1);
  // Group 0 is the answer for a number the item has no row for: 4 on the switch, and already 3 on
  // plain text.
  EXPECT_EQ(art.propertyGroup(4), 0);
  qocItemText text;
  EXPECT_EQ(text.propertyGroup(3), 0);

  // Declared before the rows, so the rows are destroyed first, while the panel they were made in
  // still exists.
  qocItemParamList panel;
  int nextId = 100;
  std::unique_ptr<qocPropField> row1(art.makePropertyField(panel, nextId, 1));
  std::unique_ptr<qocPropField> row2(art.makePropertyField(panel, nextId, 2));
  std::unique_ptr<qocPropField> row3(art.makePropertyField(panel, nextId, 3));
  ASSERT_NE(dynamic_cast<qocPropText*>(row1.get()), nullptr);
  qocPropChoice* choice = dynamic_cast<qocPropChoice*>(row2.get());
  ASSERT_NE(choice, nullptr);
  ASSERT_NE(choice->cell, nullptr);
  // The row offers only normal and small. Style 2 is valid in the item and its record but is
  // reached through font=dyn or the parameter, not from this row.
  ASSERT_EQ(choice->cell->entryCount(), 2);
  EXPECT_STREQ(choice->cell->values.get(0).text(), "0");
  EXPECT_STREQ(choice->cell->labels.get(0).text(), "標準");
  EXPECT_STREQ(choice->cell->values.get(1).text(), "1");
  EXPECT_STREQ(choice->cell->labels.get(1).text(), "小さい文字");
  EXPECT_NE(dynamic_cast<qocPropInstrument*>(row3.get()), nullptr);
  // A number without a row gives null and not an empty field, so callers must check before using
  // the result.
  EXPECT_EQ(art.makePropertyField(panel, nextId, 4), nullptr);
  EXPECT_EQ(text.makePropertyField(panel, nextId, 3), nullptr);
}

// The setters answer true even for a parameter the item does not have, and store nothing: after
// setting parameter 3 to 9 it still reads 0.
TEST(qocItemText, ParametersAndCopies) {
  qocItemText item;
  EXPECT_TRUE(item.setParamText(1, "cantabile"));
  EXPECT_TRUE(item.setParamText(3, "x"));
  EXPECT_TRUE(item.setParam(3, 9));
  EXPECT_STREQ(item.paramText(1).text(), "cantabile");
  EXPECT_STREQ(item.paramText(3).text(), "");
  EXPECT_EQ(item.param(3), 0);
  // Plain text has no instrument selection, so code that handles any text item must expect null
  // here.
  EXPECT_EQ(item.textRecord(), nullptr);

  qocItemArt art;
  art.setPropertiesFromText("text=arco\tvar=ｿﾛ\tfont=small\tiy=4");
  std::unique_ptr<qocItem> copy(art.clone());
  qocItemArt* c = dynamic_cast<qocItemArt*>(copy.get());
  ASSERT_NE(c, nullptr);
  // A clone copies the content but not the identity: it gets a serial of its own, while text,
  // style, row and selection match the source.
  EXPECT_NE(c->serial, art.serial);
  EXPECT_STREQ(c->text.text(), "arco");
  EXPECT_EQ(c->style, 1);
  EXPECT_EQ(c->startRow, 4);
  EXPECT_TRUE(c->instrument.equals(art.instrument));

  for (const char* keyword : {"vib", "u.c"}) {
    std::unique_ptr<qocItem> original = makeTextItem(keyword);
    // Small is not the default, so the twin's style of 1 below proves that it was copied and not
    // just set up afresh.
    original->setProperty("font", "small");
    std::unique_ptr<qocItem> twin(original->clone());
    ASSERT_NE(twin, nullptr);
    EXPECT_EQ(twin->typeCode, original->typeCode);
    EXPECT_STREQ(twin->getProperty("text").text(), original->getProperty("text").text());
    EXPECT_EQ(twin->param(2), 1);
  }
}

}  // namespace
